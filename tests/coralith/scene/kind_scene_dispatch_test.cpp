// The chart, hierarchy and method kinds through the one scene entry: from source text to a
// scene and SVG text, in a light and a dark theme, with pictures left for review.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "base/text.h"
#include "coralith/layout/diagram_layout_engine.h"
#include "coralith/parse/mermaid_parser.h"
#include "coralith/scene/scene_dispatch.h"
#include "coralith/scene/svg_renderer.h"
#include "tests/coralith/scene/kind_scene_fixtures.h"
#include "tests/coralith/scene/svg_files.h"
#include "tests/support/test_output.h"

namespace coralith {
namespace {

using namespace coralith::testing;

// A plausible proportional font: 0.56 em a character, 1.25 em a line.
Size plausibleMetrics(std::string_view text, double fontSize) {
    return {static_cast<double>(base::text::graphemeCount(text)) * fontSize * 0.56,
            fontSize * 1.25};
}

// The parser's fuzz seeds: one realistic diagram of each kind.
std::string seed(const std::string& name) {
    const auto corpus =
        std::filesystem::path(lumora::testing::fixturePath("")).parent_path().parent_path() /
        "fuzz" / "corpus";
    std::ifstream in(corpus / (name + ".mmd"));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

MermaidDiagram parsed(const std::string& name) {
    const auto diagram = MermaidParser::parse(seed(name));
    EXPECT_TRUE(diagram) << name;
    return diagram.value_or(MermaidDiagram(PieChart{}));
}

// The seed of each kind, and whether its scene builder measures text beyond its layout.
const struct Kind {
    const char* seed;
    bool builderMeasures;
} kKinds[] = {
    {"pie", true},       {"xychart", true},   {"quadrant", true},  {"radar", true},
    {"sankey", false},   {"packet", false},   {"gantt", true},     {"timeline", true},
    {"journey", true},   {"mindmap", false},  {"tree_view", true}, {"treemap", true},
    {"kanban", true},    {"git_graph", true}, {"cynefin", false},  {"event_modeling", true},
    {"ishikawa", false}, {"venn", false},     {"wardley", true}};

TEST(KindSceneDispatchTest, EveryKindGivesAWellFormedSceneInLightAndDarkThemes) {
    for (const Kind& kind : kKinds) {
        const MermaidDiagram diagram = parsed(kind.seed);
        for (const auto& [suffix, theme] :
             {std::pair{"light", lightTheme()}, std::pair{"dark", darkTheme()}}) {
            const auto scene =
                renderScene(diagram, theme, plausibleMetrics, DiagramSpacing::regular);
            ASSERT_TRUE(scene) << kind.seed;
            EXPECT_FALSE(scene->elements.empty()) << kind.seed;
            EXPECT_EQ(scene->background, theme.canvas);
            EXPECT_TRUE(scene->toJson()) << kind.seed;
            EXPECT_TRUE(
                saveAndCheckSvg(std::string(kind.seed) + "-" + suffix, SVGRenderer::svg(*scene)))
                << kind.seed;
        }
    }
}

TEST(KindSceneDispatchTest, SpacingChangesNoneOfTheseKinds) {
    const DiagramSpacing wide(1.35, 90.0, 120.0, 48.0);
    for (const Kind& kind : kKinds) {
        const MermaidDiagram diagram = parsed(kind.seed);
        const auto regular =
            renderScene(diagram, lightTheme(), plausibleMetrics, DiagramSpacing::regular);
        const auto spaced = renderScene(diagram, lightTheme(), plausibleMetrics, wide);
        ASSERT_TRUE(regular && spaced);
        EXPECT_EQ(SVGRenderer::svg(*regular), SVGRenderer::svg(*spaced)) << kind.seed;
    }
}

// A measurer that counts its calls and notes any that comes once `closed` is set.
struct CountingMeasurer {
    struct Log {
        int calls = 0;
        bool closed = false;
        bool calledWhenClosed = false;
    };
    std::shared_ptr<Log> log = std::make_shared<Log>();
    TextMeasurer measure = [log = log](std::string_view text, double size) {
        log->calledWhenClosed = log->calledWhenClosed || log->closed;
        ++log->calls;
        return plausibleMetrics(text, size);
    };
};

TEST(KindSceneDispatchTest, MeasureIsCalledOnlyDuringTheCallAndByTheBuildersThatMeasure) {
    for (const Kind& kind : kKinds) {
        const MermaidDiagram diagram = parsed(kind.seed);
        CountingMeasurer scene;
        ASSERT_TRUE(renderScene(diagram, lightTheme(), scene.measure, DiagramSpacing::regular));
        scene.log->closed = true;
        CountingMeasurer layoutOnly;
        std::visit(
            [&](const auto& record) {
                if constexpr (requires {
                                  DiagramLayoutEngine::layout(record, layoutOnly.measure);
                              }) {
                    (void)DiagramLayoutEngine::layout(record, layoutOnly.measure);
                }
            },
            diagram.value());
        // The entry then measures each text of the scene once to hold it on the surface.
        const auto built =
            renderScene(diagram, lightTheme(), plausibleMetrics, DiagramSpacing::regular);
        int texts = 0;
        for (const auto& element : built->elements)
            if (const auto* text = std::get_if<RenderScene::Text>(&element))
                texts += text->string.empty() ? 0 : 1;
        const int layoutCalls = layoutOnly.log->calls;
        const int builderCalls = scene.log->calls - texts;
        EXPECT_GE(builderCalls, layoutCalls) << kind.seed;
        EXPECT_EQ(builderCalls > layoutCalls, kind.builderMeasures) << kind.seed;
        // Building another scene must not reach the first call's measurer.
        CountingMeasurer other;
        (void)renderScene(diagram, lightTheme(), other.measure, DiagramSpacing::regular);
        EXPECT_FALSE(scene.log->calledWhenClosed) << kind.seed;
    }
}

}  // namespace
}  // namespace coralith
