// The way from a parsed diagram to its scene: each kind's layout (regular spacing for the
// kinds that take one) handed straight to the kind's converter, then the diagram's own
// title placed on the canvas when no label shows it yet. Also the lint report of a text.
#include <type_traits>
#include <variant>

#include "base/text.h"
#include "coralith/geometry/diagram_scene.h"
#include "coralith/geometry/layout_linter.h"
#include "coralith/layout/diagram_layout_engine.h"
#include "coralith/parse/mermaid_parser.h"

namespace coralith {

namespace {

// The kinds whose layouts take a spacing besides the measurer.
template <typename Record>
constexpr bool takesSpacing =
    std::is_same_v<Record, Flowchart> || std::is_same_v<Record, ClassDiagram> ||
    std::is_same_v<Record, ERDiagram> || std::is_same_v<Record, ArchitectureDiagram>;

DiagramScene lowerBody(const MermaidDiagram& diagram, const TextMeasurer& measure) {
    const DiagramSpacing& spacing = DiagramSpacing::regular;
    return std::visit(
        [&](const auto& record) {
            using Record = std::decay_t<decltype(record)>;
            if constexpr (std::is_same_v<Record, StateDiagram>) {
                // The whole diagram is the outermost scope.
                auto scope = DiagramLayoutEngine::layoutStateScope(record, 0, measure, spacing);
                const StateLayout layout{scope.size, std::move(scope.nodes),
                                         std::move(scope.containers), std::move(scope.edges)};
                return DiagramScene::from(layout, measure);
            } else if constexpr (takesSpacing<Record>) {
                return DiagramScene::from(DiagramLayoutEngine::layout(record, measure, spacing),
                                          measure);
            } else {
                return DiagramScene::from(DiagramLayoutEngine::layout(record, measure), measure);
            }
        },
        diagram.value());
}

// Labels starting above this line are taken to be the drawn title.
constexpr double kTitleBand = 26;

}  // namespace

DiagramScene DiagramScene::lower(const MermaidDiagram& diagram, const TextMeasurer& measure) {
    DiagramScene scene = lowerBody(diagram, measure);
    const std::optional<std::string> title = diagram.titleText();
    if (!title || title->empty())
        return scene;
    for (const auto& label : scene.labels) {
        if (label.text == *title && label.frame.minY() < kTitleBand)
            return scene;
    }
    const double w = measure(*title, 12.5).width;
    scene.labels.push_back({*title, {scene.size.width / 2 - w / 2, 7, w, 14}, std::nullopt, false});
    return scene;
}

DiagramScene DiagramScene::lower(const MermaidDiagram& diagram, const DiagramMetadata& metadata,
                                 const TextMeasurer& measure) {
    DiagramScene scene = lower(diagram, measure);
    if (metadata.isEmpty())
        return scene;
    scene.title = metadata.title;
    scene.accessibilityTitle = metadata.accessibilityTitle;
    scene.accessibilityDescription = metadata.accessibilityDescription;
    return scene;
}

std::optional<std::string> DiagramScene::lintReport(std::string_view source,
                                                    const TextMeasurer& measure) {
    // The parser refuses texts over its limit as well; checking first spares the
    // metadata pass over a huge text.
    if (base::text::graphemeCount(source) > MermaidParser::maxTextSize)
        return std::nullopt;
    const auto diagram = MermaidParser::parse(source);
    if (!diagram)
        return std::nullopt;
    return DiagramLayoutLinter::report(lower(*diagram, measure));
}

}  // namespace coralith
