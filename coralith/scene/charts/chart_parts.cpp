#include "coralith/scene/charts/chart_parts.h"

#include "coralith/layout/charts/chart_layouts.h"
#include "coralith/scene/anchored_elements.h"
#include "coralith/scene/scene_elements.h"

namespace coralith::chart_parts {

void appendTitle(std::vector<RenderScene::Element>& out, const std::optional<std::string>& title,
                 Point center, const RenderTheme& theme) {
    if (title && !title->empty()) {
        out.push_back(scene_elements::text(*title, center, 12.5, RenderScene::FontWeight::semibold,
                                           theme.ink));
    }
}

void appendSectionBand(std::vector<RenderScene::Element>& out, const std::string& name,
                       const Rect& frame, int colorIndex, const RenderTheme& theme,
                       const TextMeasurer& measure) {
    out.push_back(RenderScene::Shape{RenderScene::RoundedRect{frame, 6},
                                     theme.categoricalColor(colorIndex).withAlpha(0.1),
                                     std::nullopt});
    scene_elements::appendStartingAt(
        out, name, TimelineLayout::sectionHeadingStart(frame), TimelineLayout::sectionHeadingSize,
        RenderScene::FontWeight::semibold, theme.tertiaryText, measure);
}

}  // namespace coralith::chart_parts
