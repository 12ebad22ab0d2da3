// From a diagram to its scene: the title label, the metadata, and the lint report of a text.
#include <gtest/gtest.h>

#include "base/text.h"
#include "coralith/geometry/diagram_scene.h"
#include "coralith/geometry/layout_linter.h"
#include "coralith/layout/diagram_layout_engine.h"
#include "coralith/parse/mermaid_parser.h"
#include "scene_test_support.h"

namespace coralith {
namespace {

using testing::labelTexts;
using testing::tenPerByte;

MermaidDiagram parsed(std::string_view text) {
    auto diagram = MermaidParser::parse(text);
    EXPECT_TRUE(diagram) << text;
    return diagram ? *diagram : MermaidDiagram(Flowchart{});
}

TEST(SceneLowering, KindsWithoutTitleKeepTheConvertersLabels) {
    const MermaidDiagram chart = parsed("flowchart TD\nA -->|go| B\nsubgraph S\nC\nend\n");
    const DiagramScene lowered = DiagramScene::lower(chart, tenPerByte);
    const auto layout = DiagramLayoutEngine::layout(std::get<Flowchart>(chart.value()), tenPerByte,
                                                    DiagramSpacing::regular);
    EXPECT_EQ(lowered, DiagramScene::from(layout, tenPerByte));
    EXPECT_EQ(labelTexts(lowered), (std::vector<std::string>{"go", "S"}));

    const MermaidDiagram states =
        parsed("stateDiagram-v2\n[*] --> Idle\nstate Busy {\n  a --> b\n}\n");
    EXPECT_EQ(DiagramScene::lower(states, tenPerByte).name, "state");
}

TEST(SceneLowering, TitleLabelIsAddedUnlessAlreadyNearTheTop) {
    // The Gantt converter draws no title: the lowering adds it, measured at 12.5 points.
    const MermaidDiagram gantt =
        parsed("gantt\ntitle Plan\ndateFormat YYYY-MM-DD\nsection A\nTask :a1, 2024-01-01, 3d\n");
    const DiagramScene scene = DiagramScene::lower(gantt, tenPerByte);
    const double w = 4 * 12.5 / 1.05;
    EXPECT_EQ(scene.labels.back(),
              (DiagramScene::Label{
                  "Plan", {scene.size.width / 2 - w / 2, 7, w, 14}, std::nullopt, false}));
    EXPECT_FALSE(scene.title || scene.accessibilityTitle || scene.accessibilityDescription);
}

TEST(SceneLowering, PieTitleThroughTheLayout) {
    const MermaidDiagram pie = parsed("pie title Pets\n\"Dogs\" : 3\n\"Cats\" : 2\n");
    const DiagramScene scene = DiagramScene::lower(pie, tenPerByte);
    const DiagramScene converted = DiagramScene::from(
        DiagramLayoutEngine::layout(std::get<PieChart>(pie.value()), tenPerByte), tenPerByte);
    // The converter's own title label starts above 26: it stands for the title.
    ASSERT_EQ(converted.labels.at(0).text, "Pets");
    ASSERT_LT(converted.labels.at(0).frame.minY(), 26);
    EXPECT_EQ(scene.labels, converted.labels);

    // A label with the title's text lower down does not: a Gantt chart titled "1 jan" has a
    // tick labelled "1 jan" at its foot, and still gets the title at the top.
    const DiagramScene ticks = DiagramScene::lower(
        parsed("gantt\ntitle 1 jan\ndateFormat YYYY-MM-DD\nsection A\nTask :a1, 2024-01-01, 3d\n"),
        tenPerByte);
    ASSERT_GE(ticks.labels.size(), 2u);
    EXPECT_EQ(ticks.labels.front().text, "1 jan");
    EXPECT_GE(ticks.labels.front().frame.minY(), 26);
    EXPECT_EQ(ticks.labels.back().text, "1 jan");
    EXPECT_EQ(ticks.labels.back().frame.y, 7);

    // A present empty title adds nothing.
    const MermaidDiagram untitled(PieChart{"", {{"Dogs", 1}}});
    const DiagramScene plain = DiagramScene::lower(untitled, tenPerByte);
    EXPECT_EQ(plain.labels,
              DiagramScene::from(
                  DiagramLayoutEngine::layout(std::get<PieChart>(untitled.value()), tenPerByte),
                  tenPerByte)
                  .labels);
}

TEST(SceneLowering, MetadataFillsTheTitleTextsOnly) {
    const MermaidDiagram chart = parsed("flowchart LR\nA --> B\n");
    DiagramMetadata metadata;
    metadata.accessibilityDescription = "two boxes";
    const DiagramScene described = DiagramScene::lower(chart, metadata, tenPerByte);
    EXPECT_FALSE(described.title);
    EXPECT_FALSE(described.accessibilityTitle);
    EXPECT_EQ(described.accessibilityDescription, "two boxes");
    EXPECT_EQ(described.labels, DiagramScene::lower(chart, tenPerByte).labels);

    metadata = {"Front", "Acc", std::nullopt};
    const DiagramScene titled = DiagramScene::lower(chart, metadata, tenPerByte);
    EXPECT_EQ(titled.title, "Front");
    EXPECT_EQ(titled.accessibilityTitle, "Acc");
    EXPECT_TRUE(titled.labels.empty());  // a metadata title never becomes a label

    EXPECT_EQ(DiagramScene::lower(chart, DiagramMetadata{}, tenPerByte),
              DiagramScene::lower(chart, tenPerByte));
}

TEST(SceneLowering, LintReportOfText) {
    const auto report = DiagramScene::lintReport("flowchart TD\nA --> B\n", tenPerByte);
    ASSERT_TRUE(report);
    EXPECT_TRUE(base::text::startsWith(*report, "flowchart: ")) << *report;

    EXPECT_FALSE(DiagramScene::lintReport("not a diagram\nA --> B\n", tenPerByte));
    EXPECT_FALSE(DiagramScene::lintReport("", tenPerByte));

    // 50,000 user-perceived characters pass, one more does not; "é" as two code points
    // counts once.
    std::string text = "flowchart TD\nA --> B\n%% ";
    const std::size_t head = base::text::graphemeCount(text);
    for (std::size_t i = head; i < 50000; ++i)
        text += "e\u0301";
    EXPECT_TRUE(DiagramScene::lintReport(text, tenPerByte));
    text += "x";
    EXPECT_FALSE(DiagramScene::lintReport(text, tenPerByte));

    // The front matter's title is dropped with the rest of the metadata.
    const auto withFrontMatter =
        DiagramScene::lintReport("---\ntitle: Hidden\n---\nflowchart TD\nA --> B\n", tenPerByte);
    ASSERT_TRUE(withFrontMatter);
    EXPECT_EQ(*withFrontMatter, *report);
}

}  // namespace
}  // namespace coralith
