#include <gtest/gtest.h>

#include "coralith/parse/mermaid_parser.h"
#include "coralith/scene/graphs/sequence_scene.h"
#include "coralith/scene/scene_dispatch.h"
#include "coralith/scene/svg_renderer.h"
#include "tests/coralith/scene/svg_files.h"

namespace coralith {
namespace {

using ArrowHead = SequenceDiagram::Message::ArrowHead;

const DiagramColor kAccent(0, 0.4, 1, 1);
const RenderTheme kTheme(DiagramColor(0, 0, 0, 1), kAccent, DiagramColor(1, 1, 1, 1),
                         DiagramColor(0.8, 0.8, 0.8, 1), DiagramColor(0.3, 0.3, 0.3, 1));

Size measureByLength(std::string_view text, double fontSize) {
    return {static_cast<double>(text.size()) * fontSize * 0.5, fontSize * 1.2};
}

RenderScene sceneOf(const SequenceLayout& layout, const RenderTheme& theme = kTheme) {
    return renderScene(layout, theme, measureByLength);
}

template <class T>
std::vector<T> only(const RenderScene& scene) {
    std::vector<T> out;
    for (const auto& e : scene.elements) {
        if (const auto* t = std::get_if<T>(&e))
            out.push_back(*t);
    }
    return out;
}

SequenceLayout::Arrow arrow(double fromX, double toX, double y, std::string text, ArrowHead head,
                            bool self = false) {
    SequenceLayout::Arrow a;
    a.fromX = fromX;
    a.toX = toX;
    a.y = y;
    a.text = std::move(text);
    a.head = head;
    a.isSelfMessage = self;
    return a;
}

TEST(SequenceSceneTest, MessageLabelsStackUpwardAndSelfLabelsStayWhole) {
    SequenceLayout layout;
    layout.arrows = {arrow(0, 100, 100, "a<br>b<br/>c", ArrowHead::filled)};
    auto texts = only<RenderScene::Text>(sceneOf(layout));
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].center, (Point{50, 66}));
    EXPECT_EQ(texts[1].center, (Point{50, 78}));
    EXPECT_EQ(texts[2].center, (Point{50, 90}));

    layout.arrows = {arrow(10, 40, 20, "x<br>y", ArrowHead::both, true)};
    const RenderScene self = sceneOf(layout);
    texts = only<RenderScene::Text>(self);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].string, "x\ny");  // its lines, as the text shows them
    EXPECT_EQ(texts[0].center, (Point{40 + 8 + 6 * 10.5 * 0.5 / 2, 26}));
    EXPECT_EQ(only<RenderScene::Shape>(self).size(), 1u);  // one triangle for `both`

    layout.arrows = {arrow(0, 100, 10, "", ArrowHead::both)};
    EXPECT_EQ(only<RenderScene::Shape>(sceneOf(layout)).size(), 2u);
}

TEST(SequenceSceneTest, HeadsOfEveryKind) {
    SequenceLayout layout;
    layout.arrows = {arrow(100, 0, 10, "", ArrowHead::cross)};
    const auto cross = only<RenderScene::Shape>(sceneOf(layout));
    ASSERT_EQ(cross.size(), 1u);
    const auto& verbs = std::get<RenderScene::Path>(cross[0].path).verbs;
    EXPECT_EQ(std::get<RenderScene::Move>(verbs[0]).point, (Point{3 - 4.5, 10 - 4.5}));
    EXPECT_EQ(cross[0].stroke->width, 1.6);

    layout.arrows = {arrow(0, 100, 10, "", ArrowHead::none)};
    EXPECT_TRUE(only<RenderScene::Shape>(sceneOf(layout)).empty());
    layout.arrows = {arrow(0, 100, 10, "", ArrowHead::open)};
    EXPECT_EQ(only<RenderScene::Shape>(sceneOf(layout))[0].stroke->width, 1.4);
}

TEST(SequenceSceneTest, BandsFramesBarsHeadsAndNotesWithoutArrows) {
    SequenceLayout layout;
    layout.size = {300, 200};
    layout.lifelineBottom = 180;
    layout.boxBands = {{"Grupo", {0, 0, 100, 200}, 0}};
    layout.frames = {{"rect", "ignored", {0, 0, 50, 50}, {{10, "x"}}},
                     {"alt", "", {0, 60, 200, 80}, {{100, std::nullopt}, {120, "senão"}}}};
    layout.bars = {{50, 2, 40, 43}};
    SequenceLayout::Head actor("Ana", {20, 0, 40, 40}, true, "actor");
    SequenceLayout::Head db("Banco", {120, 0, 40, 40}, false, "database");
    db.lifelineEndY = 150;
    db.showsDestroyCross = true;
    SequenceLayout::Head odd("?", {200, 0, 40, 40}, false, "unknown");
    layout.heads = {actor, db, odd};
    layout.notes = {{"n1<br>n2", {200, 100, 60, 40}}};
    const RenderScene scene = sceneOf(layout);
    const std::string svg = SVGRenderer::svg(scene);
    for (const char* expected :
         {// the band in the accent, as the palette is empty
          "<rect x=\"0\" y=\"0\" width=\"100\" height=\"200\" fill=\"rgba(0, 102, 255, 0.08)\" "
          "stroke=\"rgba(204, 204, 204, 1)\"",
          // the "rect" frame: its wash only
          "<rect x=\"0\" y=\"0\" width=\"50\" height=\"50\" fill=\"rgba(0, 102, 255, 0.06)\"/>\n"
          "<rect x=\"0\" y=\"60\"",
          // a bar of depth 2, at least 6 tall
          "<rect x=\"54\" y=\"40\" width=\"8\" height=\"6\" rx=\"2\" ry=\"2\"", "[senão]</text>",
          // the stick figure's label below the frame
          "<text x=\"40\" y=\"47\" font-size=\"10.5\" font-weight=\"500\"",
          // the destroyed lifeline ends at its own y with a cross
          "<polyline points=\"140,40 140,150\"",
          "<path d=\"M 134 144 L 146 156 M 134 156 L 146 144\"", "n2</text>"}) {
        EXPECT_NE(svg.find(expected), std::string::npos) << expected << "\n---\n" << svg;
    }
    EXPECT_EQ(svg.find("ignored"), std::string::npos);
    EXPECT_EQ(svg.find("[]"), std::string::npos);
    const auto texts = only<RenderScene::Text>(scene);
    const auto n1 =
        std::find_if(texts.begin(), texts.end(), [](const auto& t) { return t.string == "n1"; });
    ASSERT_NE(n1, texts.end());
    EXPECT_EQ(n1->center, (Point{230, 113.5}));
}

TEST(SequenceSceneTest, DispatcherDrawsParsedSequences) {
    const auto diagram = MermaidParser::parse(
        "sequenceDiagram\n  autonumber\n  participant A\n  actor B\n  A->>B: olá\n"
        "  B-->>A: ok\n  Note over A,B: nota\n");
    ASSERT_TRUE(diagram);
    const auto scene = renderScene(*diagram, kTheme, measureByLength, DiagramSpacing::regular);
    ASSERT_TRUE(scene);
    const std::string svg = SVGRenderer::svg(*scene);
    EXPECT_NE(svg.find(">olá</text>"), std::string::npos);
    EXPECT_NE(svg.find(">1</text>"), std::string::npos);
    EXPECT_TRUE(testing::saveAndCheckSvg("sequence", svg));
}

// A box whose source names a colour is washed in it; one without keeps its palette colour.
TEST(SequenceSceneTest, BoxBandsTakeTheColourTheirSourceNames) {
    const auto diagram = MermaidParser::parse(
        "sequenceDiagram\n  box gray Grupo\n    participant A as Cliente\n  end\n"
        "  box Servi\u00E7os\n    participant B as API\n  end\n  A->>B: pedido\n");
    ASSERT_TRUE(diagram);
    const auto scene = renderScene(*diagram, kTheme, measureByLength, DiagramSpacing::regular);
    ASSERT_TRUE(scene);
    const std::string svg = SVGRenderer::svg(*scene);
    EXPECT_NE(svg.find("fill=\"rgba(128, 128, 128, 0.35)\""), std::string::npos) << svg;
    EXPECT_NE(svg.find("fill=\"rgba(0, 102, 255, 0.08)\""), std::string::npos) << svg;
    EXPECT_NE(svg.find(">Grupo</text>"), std::string::npos);
    EXPECT_EQ(svg.find("gray"), std::string::npos);
    EXPECT_TRUE(testing::saveAndCheckSvg("sequence_box_colours", svg));
}

}  // namespace
}  // namespace coralith
