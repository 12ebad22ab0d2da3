// Comparing two scenes: node moves and edge reroutes against the epsilon, the summary text,
// and the lint verdict.
#include "coralith/geometry/scene_delta.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace coralith {
namespace {

DiagramScene base() {
    return {"flowchart",
            {400, 300},
            {{"A", {0, 0, 40, 40}, false},
             {"B", {100, 0, 40, 40}, false},
             {"A", {300, 300, 1, 1}, false}},
            {{{{40, 20}, {100, 20}}, "x"}, {{{20, 40}, {20, 80}}, std::nullopt}},
            {},
            std::nullopt,
            std::nullopt,
            std::nullopt};
}

std::vector<std::string> sorted(std::vector<std::string> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
}

TEST(SceneDelta, ASceneAgainstItselfIsEmpty) {
    for (const double epsilon : {0.0, 2.0}) {
        const SceneDelta delta = base().delta(base(), epsilon);
        EXPECT_TRUE(delta.isEmpty());
        EXPECT_EQ(delta.summary(), "no scene change");
    }
}

TEST(SceneDelta, MovesCountBeyondTheEpsilon) {
    const struct {
        double moveBy;
        double epsilon;
        bool moved;
    } cases[] = {{2, 2, false}, {2.1, 2, true}, {0.001, 0, true}};
    for (const auto& c : cases) {
        DiagramScene after = base();
        after.nodes[1].frame.x += c.moveBy;
        after.nodes[2].frame.x += 50;  // a repeated id: only the first node counts
        const SceneDelta delta = base().delta(after, c.epsilon);
        EXPECT_EQ(delta.movedNodes.size(), c.moved ? 1u : 0u) << c.moveBy;
        if (c.moved) {
            EXPECT_EQ(delta.movedNodes[0].id, "B");
            EXPECT_NEAR(delta.movedNodes[0].delta.x, c.moveBy, 1e-9);
        }
    }
    // A node grown around the same centre has not moved.
    DiagramScene grown = base();
    grown.nodes[0].frame = {-10, -10, 60, 60};
    EXPECT_TRUE(base().delta(grown, 0).isEmpty());
}

TEST(SceneDelta, AddedRemovedReroutedAndSummary) {
    DiagramScene after = base();
    after.nodes.pop_back();
    after.nodes[0].id = "A2";  // a rename: one added, one removed, no move
    after.nodes.push_back({"C", {0, 100, 10, 10}, false});
    after.nodes[1].frame.y += 36;
    after.edges[1].polyline.insert(after.edges[1].polyline.begin() + 1, {20, 60});  // a bend
    after.edges[0].label = "changed";                         // labels are not compared
    after.edges.push_back({{{0, 0}, {1, 1}}, std::nullopt});  // appended: not counted
    after.size.height = 320;
    const SceneDelta delta = base().delta(after, 2);
    EXPECT_EQ(sorted(delta.addedNodes), (std::vector<std::string>{"A2", "C"}));
    EXPECT_EQ(delta.removedNodes, (std::vector<std::string>{"A"}));
    EXPECT_EQ(delta.reroutedEdges, 1);
    EXPECT_EQ(delta.summary(),
              "+2 nodes \u00b7 -1 nodes \u00b7 1 nodes moved (max 36pt) \u00b7 1 edges rerouted "
              "\u00b7 canvas 400\u00d7300\u2192400\u00d7320");

    DiagramScene fewer = base();
    fewer.nodes.erase(fewer.nodes.begin() + 1);
    fewer.size.width = 399.7;
    EXPECT_EQ(base().delta(fewer, 2).summary(),
              "-1 nodes \u00b7 canvas 400\u00d7300\u2192399\u00d7300");

    // Edges inserted at the front shift every later index.
    DiagramScene shifted = base();
    shifted.edges.insert(shifted.edges.begin(), {{{5, 5}, {6, 6}}, std::nullopt});
    EXPECT_EQ(base().delta(shifted, 2).reroutedEdges, 2);
}

TEST(SceneDelta, NonFiniteSizesAndMovesPrintWholeNumbers) {
    DiagramScene after = base();
    after.size = {std::numeric_limits<double>::infinity(), std::nan("")};
    after.nodes[1].frame.x = -std::numeric_limits<double>::infinity();
    EXPECT_EQ(base().delta(after, 2).summary(),
              "1 nodes moved (max 9223372036854775807pt) \u00b7 canvas "
              "400\u00d7300\u21929223372036854775807\u00d70");
}

// Scenes whose lint gives chosen errors: each "bad" node sticks out of the canvas.
DiagramScene withOffCanvasNodes(std::vector<std::string> ids, bool crossing = false) {
    DiagramScene scene{"class", {100, 100}, {}, {}, {}, std::nullopt, std::nullopt, std::nullopt};
    for (auto& id : ids)
        scene.nodes.push_back({std::move(id), {200, 200, 10, 10}, false});
    if (crossing) {  // three crossing pairs among five edges: a warning only
        scene.edges = {{{{0, 0}, {0, 90}}, {}},
                       {{{-5, 10}, {5, 10}}, {}},
                       {{{-5, 20}, {5, 20}}, {}},
                       {{{-5, 30}, {5, 30}}, {}},
                       {{{50, 50}, {60, 50}}, {}}};
    }
    return scene;
}

TEST(LintDelta, Verdicts) {
    using DiagramLayoutLinter::delta;
    const struct {
        DiagramScene before;
        DiagramScene after;
        const char* verdict;
    } cases[] = {
        {withOffCanvasNodes({"a", "b"}), withOffCanvasNodes({}, true),
         "\u2713 fixed (2 \u2192 0 errors)"},
        {withOffCanvasNodes({}), withOffCanvasNodes({"a"}), "\u2717 regressed (+1 errors)"},
        {withOffCanvasNodes({"a"}), withOffCanvasNodes({"b"}), "\u2717 regressed (+1 errors)"},
        {withOffCanvasNodes({"a", "b", "c"}), withOffCanvasNodes({"b"}),
         "\u2193 improved (3 \u2192 1 errors)"},
        {withOffCanvasNodes({"a"}), withOffCanvasNodes({"a"}, true),
         "= no error change (1 errors)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(delta(c.before, c.after).verdict(), c.verdict);

    const LintDelta d = delta(withOffCanvasNodes({"a", "b"}), withOffCanvasNodes({"b", "c"}));
    ASSERT_EQ(d.cleared.size(), 1u);
    EXPECT_EQ(d.cleared[0].detail, "node \"a\" extends outside the canvas");
    ASSERT_EQ(d.introduced.size(), 1u);
    EXPECT_EQ(d.introduced[0].detail, "node \"c\" extends outside the canvas");
    EXPECT_EQ(d.errorsBefore, 2);
    EXPECT_EQ(d.errorsAfter, 2);
}

}  // namespace
}  // namespace coralith
