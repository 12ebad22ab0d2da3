#include "coralith/layout/diagram_layout_engine.h"

#include <gtest/gtest.h>

#include "tests/coralith/layout/fixed_metrics.h"

namespace coralith {
namespace {

GitGraph::Commit commit(std::string id, std::string branch, std::vector<std::int64_t> parents,
                        bool explicitID = false) {
    return {std::move(id),      std::move(branch),  std::nullopt,
            parents.size() > 1, std::move(parents), explicitID};
}

TEST(GitGraphLayout, OneLaneOfThreeCommits) {
    GitGraph graph{{commit("a", "main", {}), commit("b", "main", {0}), commit("c", "main", {1, 7})},
                   {"main"}};
    const GitGraphLayout result = DiagramLayoutEngine::layout(graph, testing::fixedMetrics());
    ASSERT_EQ(result.commits.size(), 3u);
    EXPECT_EQ(result.commits[0].center, (Point{77, 28}));
    EXPECT_EQ(result.commits[1].center, (Point{123, 28}));
    EXPECT_EQ(result.commits[2].center, (Point{169, 28}));
    EXPECT_FALSE(result.commits[0].label);
    ASSERT_EQ(result.edges.size(), 2u);  // the parent beyond the list draws nothing
    EXPECT_EQ(result.edges[1].from, (Point{123, 28}));
    EXPECT_EQ(result.size, (Size{206, 71}));
    EXPECT_EQ(result.laneLabels[0].point, (Point{14, 28}));
}

TEST(GitGraphLayout, BranchOffAndMergeCorners) {
    GitGraph graph{{commit("a", "main", {}), commit("b", "dev", {0}), commit("c", "main", {0}),
                    commit("d", "main", {2, 1})},
                   {"main", "dev"}};
    const GitGraphLayout result = DiagramLayoutEngine::layout(graph, testing::fixedMetrics());
    // a → b: no dev commit lies between, so the leg stands at the parent.
    EXPECT_EQ(result.edges[0].to, (Point{77, 74}));
    // b → d: c lies on main between them, so the run goes along dev first.
    ASSERT_EQ(result.edges.size(), 6u);
    EXPECT_EQ(result.edges[4].from, (Point{123, 74}));
    EXPECT_EQ(result.edges[4].to, (Point{215, 74}));
    EXPECT_EQ(result.edges[5].to, (Point{215, 28}));
    EXPECT_EQ(result.edges[5].colorIndex, 0);
    EXPECT_EQ(result.size.height, 46 + 28 + 43);
}

TEST(GitGraphLayout, LabelledCommitsSpreadAndDodgeLegs) {
    const TextMeasurer metrics = testing::fixedMetrics({{"v1", {100, 14}}, {"v2", {100, 14}}});
    GitGraph lane{{commit("v1", "main", {}, true), commit("v2", "main", {0}, true)}, {"main"}};
    const GitGraphLayout spread = DiagramLayoutEngine::layout(lane, metrics);
    EXPECT_EQ(spread.commits[1].center.x - spread.commits[0].center.x, 112);
    EXPECT_EQ(spread.commits[0].labelCenter, (Point{77, 44}));

    GitGraph branching{{commit("v1", "main", {}, true), commit("x", "dev", {0})}, {"main", "dev"}};
    EXPECT_EQ(DiagramLayoutEngine::layout(branching, metrics).commits[0].labelCenter,
              (Point{77, 12}));  // the leg leaves downwards: the label moves above
    branching.commits[0].tag = "t";
    // With a tag it stays below, moved back along the lane away from the lane change drawn
    // onward from the leg (the surface grows to the left to hold it).
    const GitGraphLayout tagged = DiagramLayoutEngine::layout(branching, metrics);
    const Point dot = tagged.commits[0].center;
    EXPECT_EQ(tagged.commits[0].labelCenter, (Point{dot.x - 50 - 10, dot.y + 16}));
    EXPECT_GE(tagged.commits[0].labelCenter->x - 50, 0);
}

// A label moved along its lane, off the leg leaving its dot, stops short of the dots beside
// it: under another dot it would read as that commit's label.
TEST(GitGraphLayout, MovedLabelsKeepClearOfTheDotsBesideThem) {
    const TextMeasurer metrics = testing::fixedMetrics({{"v1", {100, 14}}, {"v2", {100, 14}}});
    // v1 has a tag and a leg leaving onward and down: its label goes back towards a.
    GitGraph back{
        {commit("a", "main", {}), commit("v1", "main", {0}, true), commit("x", "dev", {1})},
        {"main", "dev"}};
    back.commits[1].tag = "t";
    const GitGraphLayout moved = DiagramLayoutEngine::layout(back, metrics);
    ASSERT_TRUE(moved.commits[1].labelCenter);
    EXPECT_LT(moved.commits[1].labelCenter->x, moved.commits[1].center.x);
    EXPECT_GE(moved.commits[1].labelCenter->x - 50, moved.commits[0].center.x + 6.5 + 12);

    // v2, a merge whose leg comes up from dev at it, has its label moved on towards e.
    GitGraph on{{commit("a", "main", {}), commit("b", "dev", {0}), commit("c", "main", {0}),
                 commit("v2", "main", {2, 1}, true), commit("e", "main", {3})},
                {"main", "dev"}};
    on.commits[3].tag = "t";
    const GitGraphLayout onward = DiagramLayoutEngine::layout(on, metrics);
    ASSERT_TRUE(onward.commits[3].labelCenter);
    EXPECT_GT(onward.commits[3].labelCenter->x, onward.commits[3].center.x);
    EXPECT_LE(onward.commits[3].labelCenter->x + 50, onward.commits[4].center.x - 6.5 - 12);
}

// A top-to-bottom graph: one column per branch headed by its name, commits 46 apart down
// the page, a label right of its dot and a tag badge left of it, each column wide enough
// for them. Bottom-to-top is the same picture upside down.
TEST(GitGraphLayout, VerticalGraphsStandUpright) {
    GitGraph graph{{commit("a", "main", {}), commit("feat", "dev", {0}, true),
                    commit("c", "main", {0}), commit("d", "main", {2, 1})},
                   {"main", "dev"},
                   Flowchart::Direction::topDown};
    graph.commits[2].tag = "v1";
    const GitGraphLayout down = DiagramLayoutEngine::layout(graph, testing::fixedMetrics());
    EXPECT_TRUE(down.vertical);
    const std::vector<Point> centres{{46, 51}, {92, 97}, {46, 143}, {46, 189}};
    for (std::size_t i = 0; i < centres.size(); ++i)
        EXPECT_EQ(down.commits[i].center, centres[i]) << i;
    EXPECT_EQ(down.commits[1].labelCenter, (Point{92 + 12 + 14, 97}));
    EXPECT_EQ(gitTagBadge(down, down.commits[2].center, 14), (Rect{14, 136.5, 22, 13}));
    // The branch-off leaves main sideways at a, then runs down dev.
    ASSERT_EQ(down.edges.size(), 6u);
    EXPECT_EQ(down.edges[0].from, (Point{46, 51}));
    EXPECT_EQ(down.edges[0].to, (Point{92, 51}));
    EXPECT_EQ(down.edges[1].to, (Point{92, 97}));
    ASSERT_EQ(down.laneLabels.size(), 2u);
    EXPECT_EQ(down.laneLabels[0].point, (Point{32, 14}));
    EXPECT_EQ(down.laneLabels[1].point, (Point{81.5, 14}));
    EXPECT_EQ(down.size, (Size{146, 226}));

    graph.direction = Flowchart::Direction::bottomTop;
    const GitGraphLayout up = DiagramLayoutEngine::layout(graph, testing::fixedMetrics());
    ASSERT_EQ(up.size, down.size);
    for (std::size_t i = 0; i < centres.size(); ++i)
        EXPECT_EQ(up.commits[i].center, (Point{centres[i].x, 226 - centres[i].y})) << i;
    EXPECT_EQ(up.laneLabels[0].point, (Point{32, 212}));
    EXPECT_EQ(up.edges[0].to, (Point{92, 175}));
}

}  // namespace
}  // namespace coralith
