#include <gtest/gtest.h>

#include "coralith/layout/diagram_layout_engine.h"
#include "coralith/layout/graphs/state_layout.h"
#include "tests/coralith/layout/fixed_metrics.h"
#include "tests/coralith/layout/small_stack.h"

namespace coralith {
namespace {

using DiagramLayoutEngine::layout;

StateDiagram::Node state(std::string id, StateDiagram::Kind kind = StateDiagram::Kind::Case::simple,
                         std::string label = "") {
    if (label.empty())
        label = id;
    return {std::move(id), std::move(label), std::move(kind)};
}

StateDiagram scopeOf(std::vector<StateDiagram::Node> nodes,
                     std::vector<StateDiagram::Edge> edges = {}) {
    StateDiagram diagram;
    diagram.nodes = std::move(nodes);
    diagram.edges = std::move(edges);
    return diagram;
}

TEST(StateLayout, StateSizes) {
    using Case = StateDiagram::Kind::Case;
    const StateDiagram diagram =
        scopeOf({state("s"), state("w"), state("f", Case::fork), state("c", Case::choice),
                 state("b", Case::start), state("e", Case::end)});
    const auto measure = testing::fixedMetrics({{"s", {20, 15}}, {"w", {100, 15}}});
    const StateLayout result = layout(diagram, measure, DiagramSpacing::regular);
    ASSERT_EQ(result.nodes.size(), 6u);
    const Size expected[] = {{56, 33}, {128, 33}, {64, 10}, {26, 26}, {14, 14}, {18, 18}};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(result.nodes[i].frame.size(), expected[i]) << i;
    EXPECT_EQ(result.nodes[2].kind, StateLayout::NodeKind::fork);
    // Scale 1.35: margin 8.1.
    const StateLayout wide = layout(diagram, measure, DiagramSpacing::comfortable);
    EXPECT_DOUBLE_EQ(wide.nodes[0].frame.x, 8.1);
    EXPECT_DOUBLE_EQ(wide.nodes[0].frame.y, 8.1);
}

TEST(StateLayout, CompositesWrapTheirInside) {
    // One inner state 188 × 108 in a 6-point margin: an inside of 200 × 120.
    const auto measure =
        testing::fixedMetrics({{"big", {160, 90}}, {"small", {0, 10}}, {"Outer", {30, 14}}});
    const StateDiagram diagram =
        scopeOf({state("O", StateDiagram::Kind::composite(scopeOf({state("big")})), "Outer"),
                 state("P", StateDiagram::Kind::composite(scopeOf({state("small")})), "Outer")});
    const StateLayout result = layout(diagram, measure, DiagramSpacing::regular);
    ASSERT_EQ(result.containers.size(), 2u);
    EXPECT_EQ(result.containers[0].frame.size(), (Size{228, 170}));
    EXPECT_EQ(result.containers[1].frame.size(), (Size{96, 90}));  // inside 68 × 40
    EXPECT_EQ(result.containers[0].titleHeight, 22);
    const Rect outer = result.containers[0].frame;
    EXPECT_EQ(result.nodes[0].frame, (Rect{outer.x + 14 + 6, outer.y + 36 + 6, 188, 108}));
}

TEST(StateLayout, NestedCompositesMoveOnceAndTwice) {
    const StateDiagram inner = scopeOf({state("x")});
    const StateDiagram middle =
        scopeOf({state("I", StateDiagram::Kind::composite(inner)), state("y")});
    const StateDiagram diagram =
        scopeOf({state("a"), state("M", StateDiagram::Kind::composite(middle)),
                 state("E", StateDiagram::Kind::Case::composite)},
                {{"a", "M", std::string()}, {"a", "x", std::nullopt}});
    const auto measure = testing::fixedMetrics();
    const StateLayout result = layout(diagram, measure, DiagramSpacing::regular);
    ASSERT_EQ(result.containers.size(), 3u);
    EXPECT_EQ(result.containers[0].label, "M");
    EXPECT_EQ(result.containers[0].depth, 0);
    EXPECT_EQ(result.containers[1].label, "I");
    EXPECT_EQ(result.containers[1].depth, 1);
    EXPECT_EQ(result.containers[2].label, "E");  // an empty composite is still a container
    // Node order: a, then M's inside depth first (x inside I, then y).
    ASSERT_EQ(result.nodes.size(), 3u);
    EXPECT_EQ(result.nodes[1].id, "x");
    const StateScopeResult alone =
        DiagramLayoutEngine::layoutStateScope(middle, 1, measure, DiagramSpacing::regular);
    const Rect m = result.containers[0].frame;
    EXPECT_EQ(result.containers[1].frame, alone.containers[0].frame.offsetBy(m.x + 14, m.y + 36));
    EXPECT_EQ(result.nodes[1].frame, alone.nodes[0].frame.offsetBy(m.x + 14, m.y + 36));
    // The transition across scopes has no frame at its far end; the empty label stays.
    ASSERT_EQ(result.edges.size(), 1u);
    EXPECT_EQ(result.edges[0].label, std::string());
    EXPECT_FALSE(result.edges[0].labelAnchor.has_value());
}

TEST(StateLayout, DeepNestingOnASmallStack) {
    // Built and freed on this thread: the record's own destructor recurses.
    StateDiagram diagram = scopeOf({state("leaf")});
    for (int level = 0; level < 1000; ++level)
        diagram = scopeOf({state(testing::numbered("c", level),
                                 StateDiagram::Kind::composite(std::move(diagram)))});
    StateLayout result;
    testing::runOnSmallStack(
        [&] { result = layout(diagram, testing::fixedMetrics(), DiagramSpacing::regular); });
    ASSERT_EQ(result.containers.size(), 1000u);
    EXPECT_EQ(result.containers.back().depth, 999);
    ASSERT_EQ(result.nodes.size(), 1u);
    EXPECT_TRUE(std::isfinite(result.size.width) && std::isfinite(result.size.height));
}

}  // namespace
}  // namespace coralith
