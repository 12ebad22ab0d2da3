#include <gtest/gtest.h>

#include <variant>

#include "coralith/layout/charts/sankey_layout.h"
#include "coralith/layout/diagram_layout_engine.h"
#include "coralith/parse/mermaid_parser.h"
#include "tests/coralith/layout/fixed_metrics.h"
#include "tests/coralith/layout/small_stack.h"

namespace coralith {
namespace {

using DiagramLayoutEngine::layout;

SankeyDiagram sankey(std::vector<std::string> nodes, std::vector<SankeyDiagram::Link> links) {
    return {std::move(nodes), std::move(links)};
}

// The column of a bar: bars start at 16 + Lw + 6 and are 230 apart.
int columnOf(const SankeyLayout& result, std::size_t node, double leftLabels) {
    return static_cast<int>((result.nodes[node].rect.x - 22 - leftLabels) / 230 + 0.5);
}

TEST(SankeyLayout, NoNodes) {
    const SankeyLayout result = layout(SankeyDiagram{}, testing::fixedMetrics());
    EXPECT_EQ(result.size, (Size{120, 80}));
    EXPECT_TRUE(result.nodes.empty());
    EXPECT_TRUE(result.links.empty());
}

TEST(SankeyLayout, SingleLink) {
    const SankeyLayout result =
        layout(sankey({"A", "Bee"}, {{"A", "Bee", 10}}), testing::fixedMetrics());
    ASSERT_EQ(result.nodes.size(), 2u);
    // ky = 520 / 10 = 52: both bars 520 high, at the top bound.
    EXPECT_EQ(result.nodes[0].rect, (Rect{16 + 7 + 6, 16, 16, 520}));
    EXPECT_EQ(result.nodes[1].rect, (Rect{29 + 230, 16, 16, 520}));
    EXPECT_EQ(result.nodes[0].labelCenter, (Point{29 - 6 - 3.5, 276}));  // left of column 0
    EXPECT_EQ(result.nodes[1].labelCenter, (Point{275 + 6 + 10.5, 276}));
    ASSERT_EQ(result.links.size(), 1u);
    EXPECT_EQ(result.links[0].route, (Route{{45, 276}, {259, 276}}));
    EXPECT_EQ(result.links[0].sourceBottom, (Point{45, 536}));
    EXPECT_EQ(result.size, (Size{230 + 7 + 21 + 60, 552}));
}

TEST(SankeyLayout, CyclesAndSelfLinksPickColumns) {
    // A lone self-link: reaching A again counts 0, plus 1; column 0 stays empty.
    const SankeyLayout self = layout(sankey({"A"}, {{"A", "A", 5}}), testing::fixedMetrics());
    EXPECT_EQ(self.nodes[0].rect.x, 16 + 0 + 6 + 230);
    EXPECT_EQ(self.links[0].route.size(), 2u);
    EXPECT_EQ(self.links[0].route.front().x, self.nodes[0].rect.maxX());
    EXPECT_EQ(self.links[0].route.back().x, self.nodes[0].rect.minX());

    const SankeyLayout cycle =
        layout(sankey({"A", "B"}, {{"A", "B", 3}, {"B", "A", 2}}), testing::fixedMetrics());
    EXPECT_EQ(columnOf(cycle, 0, 0), 2);
    EXPECT_EQ(columnOf(cycle, 1, 0), 1);
    EXPECT_EQ(cycle.links[0].route.size(), 2u);  // back towards column 1
}

TEST(SankeyLayout, SinksMoveToTheLastColumnAndLongLinksDetour) {
    const SankeyLayout result =
        layout(sankey({"A", "B", "C", "D"}, {{"A", "B", 4}, {"A", "C", 4}, {"C", "D", 4}}),
               testing::fixedMetrics());
    EXPECT_EQ(columnOf(result, 0, 7), 0);
    EXPECT_EQ(columnOf(result, 2, 7), 1);
    EXPECT_EQ(columnOf(result, 1, 7), 2);  // B has no outgoing link
    EXPECT_EQ(columnOf(result, 3, 7), 2);
    const Route& longRoute = result.links[0].route;  // A to B skips a column
    ASSERT_EQ(longRoute.size(), 4u);
    EXPECT_EQ(longRoute[1].y, 10);
    EXPECT_EQ(longRoute[2].y, 10);
    EXPECT_EQ(result.links[1].route.size(), 2u);
}

TEST(SankeyLayout, RibbonsFillTheTopOfABusierBar) {
    const SankeyLayout result =
        layout(sankey({"A", "B", "C"}, {{"A", "B", 10}, {"B", "C", 4}}), testing::fixedMetrics());
    const Rect& b = result.nodes[1].rect;
    const SankeyLayout::Link& out = result.links[1];
    EXPECT_DOUBLE_EQ(b.height, 52 * 10);
    EXPECT_DOUBLE_EQ(out.sourceTop.y, b.y);
    EXPECT_DOUBLE_EQ(out.sourceBottom.y - out.sourceTop.y, 52 * 4);
}

TEST(SankeyLayout, UnknownNamesTinyValuesAndScaleBounds) {
    const SankeyLayout result =
        layout(sankey({"A", "B", "C"}, {{"A", "ghost", 5}, {"A", "B", 1000}, {"A", "C", 1e-9}}),
               testing::fixedMetrics());
    ASSERT_EQ(result.links.size(), 2u);
    EXPECT_EQ(result.nodes[2].rect.height, 6);            // a tiny value still gets 6 points
    EXPECT_DOUBLE_EQ(result.nodes[1].rect.height, 1200);  // ky raised to 1.2
    EXPECT_LT(result.links[1].sourceBottom.y - result.links[1].sourceTop.y, 1e-6);
    EXPECT_EQ(result.size.height, 1200 + 12 + 6 + 32);
    // Values too large for the least scale to keep the busiest column within the surface's
    // 3800 points are drawn at a smaller scale: the tall bar takes the room the margins leave
    // less a gap and a least bar for each of its column's two bars, and nothing reaches
    // past the surface.
    const SankeyLayout huge =
        layout(sankey({"A", "B", "C"}, {{"A", "B", 1e12}, {"A", "C", 1}}), testing::fixedMetrics());
    EXPECT_NEAR(huge.nodes[1].rect.height, 3800 - 32 - 2 * (12 + 6) + 12, 1e-3);
    EXPECT_LE(huge.size.height, 3800);
    for (const auto& node : huge.nodes)
        EXPECT_LE(node.rect.maxY(), huge.size.height) << node.label;
}

TEST(SankeyLayout, DegenerateValuesStayFinite) {
    const SankeyLayout result =
        layout(sankey({"A", "B"}, {{"A", "B", std::numeric_limits<double>::infinity()},
                                   {"A", "B", std::numeric_limits<double>::quiet_NaN()}}),
               testing::fixedMetrics());
    for (const auto& node : result.nodes)
        EXPECT_TRUE(std::isfinite(node.rect.y) && std::isfinite(node.rect.height));
    for (const auto& link : result.links)
        for (const Point& p : link.route)
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

// Two-character names from an 81-character alphabet keep 5,000 links under the text limit.
std::string chainName(int index) {
    static const std::string alphabet =
        "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz!#$&*+-./:;<=>?@^_~";
    const auto size = static_cast<int>(alphabet.size());
    return {alphabet[static_cast<std::size_t>(index / size)],
            alphabet[static_cast<std::size_t>(index % size)]};
}

TEST(SankeyLayout, LongChainOnASmallStack) {
    std::string text = "sankey\n";
    for (int i = 0; i < 5000; ++i)
        text += chainName(i) + "," + chainName(i + 1) + ",1\n";
    ASSERT_LT(text.size(), 50000u);
    testing::runOnSmallStack([&] {
        const auto diagram = MermaidParser::parse(text);
        ASSERT_TRUE(diagram.has_value());
        const SankeyLayout result =
            layout(std::get<SankeyDiagram>(*diagram), testing::fixedMetrics());
        ASSERT_EQ(result.nodes.size(), 5001u);
        EXPECT_EQ(result.nodes.back().rect.x - result.nodes.front().rect.x, 230.0 * 5000);
        EXPECT_EQ(result.size.width, 3800);
    });
}

}  // namespace
}  // namespace coralith
