#include "coralith/scene/anchored_elements.h"
#include "coralith/scene/hierarchies/hierarchy_scenes.h"
#include "coralith/scene/scene_elements.h"

namespace coralith {
namespace {

using scene_elements::pen;

// A folder (tab over body) or a page with its top-right corner folded; always two shapes.
void appendGlyph(std::vector<RenderScene::Element>& out, const TreeViewLayout::Row& row,
                 const RenderTheme& theme) {
    const Rect& g = row.glyphFrame;
    if (row.isDirectory) {
        const DiagramColor wash = theme.accent.withAlpha(0.28);
        out.push_back(RenderScene::Shape{
            RenderScene::RoundedRect{{g.minX(), g.minY() + 1, g.width * 0.45, 3}, 1}, wash,
            pen(theme.accent)});
        out.push_back(RenderScene::Shape{
            RenderScene::RoundedRect{{g.minX(), g.minY() + 3, g.width, g.height - 4}, 2}, wash,
            pen(theme.accent)});
        return;
    }
    RenderScene::Path page{{RenderScene::Move{{g.minX() + 1, g.minY()}},
                            RenderScene::Line{{g.maxX() - 4, g.minY()}},
                            RenderScene::Line{{g.maxX() - 1, g.minY() + 4}},
                            RenderScene::Line{{g.maxX() - 1, g.maxY()}},
                            RenderScene::Line{{g.minX() + 1, g.maxY()}}, RenderScene::Close{}}};
    RenderScene::Path fold{{RenderScene::Move{{g.maxX() - 4, g.minY()}},
                            RenderScene::Line{{g.maxX() - 4, g.minY() + 4}},
                            RenderScene::Line{{g.maxX() - 1, g.minY() + 4}}}};
    out.push_back(RenderScene::Shape{std::move(page), theme.canvas, pen(theme.secondaryText)});
    out.push_back(RenderScene::Shape{std::move(fold), std::nullopt, pen(theme.secondaryText)});
}

}  // namespace

RenderScene renderScene(const TreeViewLayout& layout, const RenderTheme& theme,
                        const TextMeasurer& measure) {
    using Weight = RenderScene::FontWeight;
    RenderScene scene{layout.size, theme.canvas, {}};
    auto& out = scene.elements;
    out.reserve(layout.connectors.size() + 4 * layout.rows.size());
    for (const auto& connector : layout.connectors) {
        if (connector.size() >= 2) {
            out.push_back(scene_elements::line(connector, pen(theme.hairline)));
        }
    }
    for (const auto& row : layout.rows) {
        appendGlyph(out, row, theme);
        out.push_back(scene_elements::text(
            row.label, scene_elements::startingAt(row.textOrigin, row.label, 12, measure), 12,
            row.isDirectory ? Weight::semibold : Weight::regular, theme.ink));
        if (row.description && row.descriptionOrigin) {
            out.push_back(scene_elements::text(
                *row.description,
                scene_elements::startingAt(*row.descriptionOrigin, *row.description, 10.5, measure),
                10.5, Weight::regular, theme.tertiaryText));
        }
    }
    return scene;
}

}  // namespace coralith
