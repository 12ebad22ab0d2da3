#include "coralith/scene/scene_elements.h"

#include "coralith/layout/label_text.h"

namespace coralith::scene_elements {

RenderScene::Text labelText(std::string_view label, Point center, double fontSize,
                            RenderScene::FontWeight weight, const DiagramColor& color,
                            std::optional<DiagramColor> backing, double rotation) {
    RenderScene::Text text{DiagramLayoutEngine::plainLabel(label),
                           center,
                           fontSize,
                           weight,
                           color,
                           backing,
                           rotation,
                           {}};
    if (DiagramLayoutEngine::markdownLabelBody(label)) {
        auto lines = DiagramLayoutEngine::styledLabelLines(label);
        if (DiagramLayoutEngine::hasEmphasis(lines))
            text.styled = std::move(lines);
    }
    return text;
}

}  // namespace coralith::scene_elements
