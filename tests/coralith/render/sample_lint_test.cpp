// The geometry checker over every kind's realistic sample, measured with the fonts the
// pictures are drawn in: a finding is a fault a reader would see (a label over a label, an
// edge through a box, a crossing too many), so every sample keeps the checker at zero.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "coralith/geometry/diagram_scene.h"
#include "coralith/geometry/layout_linter.h"
#include "coralith/parse/mermaid_parser.h"
#include "coralith/render/diagram_text.h"
#include "render_fixtures.h"

namespace coralith {
namespace {

// Wider than the drawing font, as a longer translation or a wider face would set the texts.
Size wideMetrics(std::string_view text, double) {
    return {7.0 * static_cast<double>(std::max<std::size_t>(text.size(), 1)), 14};
}

TEST(SampleLintTest, EveryKindsSampleIsClean) {
    for (const auto& [name, measure] :
         {std::pair<std::string, TextMeasurer>{"drawing font", DiagramRenderer::textMeasurer()},
          std::pair<std::string, TextMeasurer>{"wide texts", wideMetrics}}) {
        for (const auto& sample : testing::kKindSamples) {
            const auto diagram = MermaidParser::parse(sample.text);
            ASSERT_TRUE(diagram) << sample.sceneName;
            const DiagramScene scene = DiagramScene::lower(*diagram, measure);
            EXPECT_TRUE(DiagramLayoutLinter::lint(scene).empty())
                << name << ": " << DiagramLayoutLinter::report(scene);
        }
    }
}

}  // namespace
}  // namespace coralith
