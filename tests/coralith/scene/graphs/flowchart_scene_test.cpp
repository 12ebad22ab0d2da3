#include <gtest/gtest.h>

#include "coralith/parse/mermaid_parser.h"
#include "coralith/scene/graphs/flowchart_scene.h"
#include "coralith/scene/scene_dispatch.h"
#include "coralith/scene/svg_renderer.h"
#include "tests/coralith/scene/svg_files.h"

namespace coralith {
namespace {

using Shape = Flowchart::NodeShape;

const DiagramColor kBlack(0, 0, 0, 1);
const RenderTheme kTheme(kBlack, DiagramColor(0, 0.4, 1, 1), DiagramColor(1, 1, 1, 1),
                         DiagramColor(0.8, 0.8, 0.8, 1), DiagramColor(0.3, 0.3, 0.3, 1));

Size measureByLength(std::string_view text, double fontSize) {
    return {static_cast<double>(text.size()) * fontSize * 0.6, fontSize * 1.2};
}

std::string svgOf(const FlowchartLayout& layout) {
    return SVGRenderer::svg(renderScene(layout, kTheme, measureByLength));
}

TEST(FlowchartSceneTest, ArrowEndsArePulledBackAndLabelsSitOnTheWholeRoute) {
    FlowchartLayout layout;
    layout.size = {20, 20};
    layout.edges.emplace_back(Point{0, 0}, Point{10, 0}, std::nullopt, "yes", false, true, false);
    layout.edges.emplace_back(Point{0, 5}, Point{10, 5}, std::nullopt, std::nullopt, true, false,
                              true);
    layout.edges.emplace_back(Point{3, 3}, Point{3, 3}, Route{{3, 3}}, "", false, true, false);
    layout.edges.emplace_back(Point{1, 1}, Point{1, 1}, std::nullopt, std::nullopt, false, true,
                              false);
    const std::string svg = svgOf(layout);
    for (const char* expected : {
             "<polyline points=\"0,0 7,0\" fill=\"none\" stroke=\"rgba(0, 0, 0, 0.35)\" "
             "stroke-width=\"1\"/>\n<polygon points=\"7,0 -0.829,3.31 -0.829,-3.31\" ",
             "<polyline points=\"0,5 10,5\" fill=\"none\" stroke=\"rgba(0, 0, 0, 0.35)\" "
             "stroke-width=\"1\" stroke-dasharray=\"4 3\"/>\n<polygon points=\"0,5 ",
             "<polyline points=\"3,3\" ",
             "<polyline points=\"1,1 1,1\" ",
             "<text x=\"5\" y=\"0\" font-size=\"10.5\" font-weight=\"400\" ",
         }) {
        EXPECT_NE(svg.find(expected), std::string::npos) << expected << "\n---\n" << svg;
    }
    EXPECT_EQ(layout.edges[0].points.back(), (Point{10, 0}));
}

TEST(FlowchartSceneTest, BoxesOuterFirstWithWashByDepth) {
    FlowchartLayout layout;
    layout.size = {200, 200};
    layout.containers = {{"a", "A", {10, 10, 50, 50}, 1},
                         {"b", "", {0, 0, 200, 200}, 0},
                         {"c", "C", {100, 10, 50, 50}, 1},
                         {"d", "D", {100, 100, 50, 50}, 5}};
    const RenderScene scene = renderScene(layout, kTheme, measureByLength);
    ASSERT_EQ(scene.elements.size(), 7u);  // the untitled box has no text
    const auto frameWidth = [&](std::size_t i) {
        return std::get<RenderScene::RoundedRect>(
                   std::get<RenderScene::Shape>(scene.elements[i]).path)
            .rect;
    };
    EXPECT_EQ(frameWidth(0).width, 200);  // depth 0 first, then the depth-1 boxes in order
    EXPECT_EQ(frameWidth(1).x, 10);
    EXPECT_EQ(frameWidth(3).x, 100);
    EXPECT_NEAR(std::get<RenderScene::Shape>(scene.elements[0]).fill->alpha, 0.04, 1e-12);
    EXPECT_NEAR(std::get<RenderScene::Shape>(scene.elements[1]).fill->alpha, 0.07, 1e-12);
    EXPECT_NEAR(std::get<RenderScene::Shape>(scene.elements[5]).fill->alpha, 0.13, 1e-12);
    const auto& title = std::get<RenderScene::Text>(scene.elements[2]);
    EXPECT_EQ(title.string, "A");
    EXPECT_EQ(title.center, (Point{35, 21}));
    EXPECT_EQ(title.weight, RenderScene::FontWeight::semibold);
}

TEST(FlowchartSceneTest, EveryShapeHasItsOutlineAndLabel) {
    const std::pair<Shape, std::size_t> counts[] = {
        {Shape::rectangle, 2},  {Shape::rounded, 2}, {Shape::stadium, 2},    {Shape::diamond, 2},
        {Shape::circle, 2},     {Shape::hexagon, 2}, {Shape::subroutine, 4}, {Shape::cylinder, 3},
        {Shape::stateStart, 1}, {Shape::stateEnd, 2}};
    for (const auto& [shape, count] : counts) {
        FlowchartLayout layout;
        layout.nodes = {{"n", "", shape, {0, 0, 100, 40}}};
        EXPECT_EQ(renderScene(layout, kTheme, measureByLength).elements.size(), count)
            << static_cast<int>(shape);
    }
    FlowchartLayout layout;
    layout.nodes = {{"c", "db", Shape::cylinder, {0, 0, 60, 40}},
                    {"h", "h", Shape::hexagon, {0, 100, 100, 20}},
                    {"s", "s", Shape::stadium, {0, 200, 80, 30}}};
    const std::string svg = svgOf(layout);
    for (const char* expected :
         {"<path d=\"M 0 5.6 L 0 34.4 Q 30 45.6 60 34.4 L 60 5.6 Q 30 -5.6 0 5.6 Z\"",
          "<path d=\"M 0 5.6 Q 30 16.8 60 5.6\" fill=\"none\"",
          "<text x=\"30\" y=\"22.8\" font-size=\"12\" font-weight=\"500\"",
          "<polygon points=\"0,110 10,100 90,100 100,110 90,120 10,120\"",
          "<rect x=\"0\" y=\"200\" width=\"80\" height=\"30\" rx=\"15\" ry=\"15\" "
          "fill=\"rgba(0, 102, 255, 0.06)\""}) {
        EXPECT_NE(svg.find(expected), std::string::npos) << expected << "\n---\n" << svg;
    }
}

TEST(FlowchartSceneTest, DispatcherLaysOutFlowcharts) {
    const auto chart = MermaidParser::parse(
        "flowchart TD\n  A[Início] --> B{Escolha}\n  B -->|sim| C([Fim <ok>])\n"
        "  B -.-> D[(Dados)]\n  subgraph S [Grupo]\n    D\n  end\n");
    ASSERT_TRUE(chart);
    const auto scene = renderScene(*chart, kTheme, measureByLength, DiagramSpacing::regular);
    ASSERT_TRUE(scene);
    EXPECT_FALSE(scene->elements.empty());
    const std::string svg = SVGRenderer::svg(*scene);
    EXPECT_NE(svg.find("Fim &lt;ok&gt;"), std::string::npos);
    EXPECT_TRUE(testing::saveAndCheckSvg("flowchart", svg));
}

}  // namespace
}  // namespace coralith
