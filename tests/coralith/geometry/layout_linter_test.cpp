// The linter's rules at their thresholds, the kinds they apply to, and the report text.
#include "coralith/geometry/layout_linter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "scene_test_support.h"

namespace coralith {
namespace {

using Severity = LayoutViolation::Severity;
using Node = DiagramScene::Node;
using Edge = DiagramScene::Edge;
using Label = DiagramScene::Label;

DiagramScene sceneNamed(std::string name, Size size = {1000, 1000}) {
    return {std::move(name), size, {}, {}, {}, std::nullopt, std::nullopt, std::nullopt};
}

std::vector<std::string> details(const DiagramScene& scene, std::string_view kind = {}) {
    std::vector<std::string> out;
    for (const auto& v : DiagramLayoutLinter::lint(scene)) {
        if (kind.empty() || v.kind == kind)
            out.push_back(v.detail);
    }
    return out;
}

using Details = std::vector<std::string>;

TEST(LayoutLinter, EmptySceneIsClean) {
    EXPECT_EQ(DiagramLayoutLinter::report(sceneNamed("flowchart")),
              "flowchart: 0 nodes, 0 edges, 0 labels\n  \u2713 clean");
}

TEST(LayoutLinter, ReportOfAnEdgeThroughANode) {
    DiagramScene scene = sceneNamed("flowchart", {300, 100});
    scene.nodes = {{"A", {0, 0, 60, 60}, false},
                   {"B", {100, 0, 60, 60}, false},
                   {"C", {200, 0, 60, 60}, false}};
    scene.edges = {{{{60, 30}, {100, 30}}, std::nullopt}, {{{200, 50}, {117, 50}}, std::nullopt}};
    EXPECT_EQ(DiagramLayoutLinter::report(scene),
              "flowchart: 3 nodes, 2 edges, 0 labels  (1 errors, 0 warnings)\n"
              "  \u2717 [edge-occludes-node] edge #1 passes through node \"B\" (40pt inside)");
}

TEST(LayoutLinter, OcclusionThresholdGrowsWithTheNode) {
    const struct {
        Rect node;
        double inside;
        bool reported;
    } cases[] = {
        {{0, 0, 40, 40}, 18, false},  // shrunk 34 × 34: threshold max(18, 17)
        {{0, 0, 40, 40}, 18.5, true}, {{0, 0, 100, 100}, 47, false}, {{0, 0, 100, 100}, 47.5, true},
        {{0, 0, 6, 400}, 200, false},  // shrunk box empty: never occluded
    };
    for (const auto& c : cases) {
        DiagramScene scene = sceneNamed("class");
        scene.nodes = {{"N", c.node, false}};
        // Enters the shrunk box at its left edge and runs `inside` points into it.
        const double y = c.node.midY();
        scene.edges = {{{{-50, y}, {3 + c.inside, y}}, "x"}};
        const auto found = details(scene, "edge-occludes-node");
        EXPECT_EQ(found.size(), c.reported ? 1u : 0u) << c.node.width << " " << c.inside;
        if (c.reported && !found.empty()) {
            EXPECT_EQ(found[0], "edge #0 (\"x\") passes through node \"N\" (" +
                                    std::to_string(static_cast<int>(c.inside)) + "pt inside)");
        }
    }
}

TEST(LayoutLinter, RouteRulesApplyOnlyToFlowchartsAndStates) {
    DiagramScene scene = sceneNamed("flowchart");
    scene.nodes = {{"A", {0, 0, 40, 40}, false}};
    scene.edges = {{{}, std::nullopt},
                   {{{500, 500}}, std::nullopt},
                   {{{500, 500}, {500.5, 500.5}}, "s"},
                   {{{20, 40}, {20, 45.9}}, std::nullopt},  // both ends near A
                   {{{20, 40}, {46, 20}}, std::nullopt}};   // exactly 6 right of A: out
    const Details expected = {"edge #0 has no polyline", "edge #1 is degenerate (zero-length stub)",
                              "edge #2 (\"s\") is degenerate (zero-length stub)",
                              "edge #4 end detached from every node"};
    EXPECT_EQ(details(scene, "edge-endpoint-detached"), expected);
    scene.name = "state";
    EXPECT_EQ(details(scene, "edge-endpoint-detached"), expected);
    for (const char* other : {"Flowchart", "sequence", "pie"}) {
        scene.name = other;
        EXPECT_TRUE(details(scene, "edge-endpoint-detached").empty()) << other;
    }
}

TEST(LayoutLinter, DoubledRunsAreReportedOncePerPair) {
    for (const double overlap : {8.0, 8.5}) {
        DiagramScene scene = sceneNamed("flowchart");
        scene.nodes = {{"A", {0, 0, 1000, 1000}, true}};
        // Two segments of edge 0 overlap edge 1 on the same line.
        scene.edges = {{{{100, 100}, {150, 100}, {200, 100.3}}, std::nullopt},
                       {{{150 - overlap, 100.4}, {150 + overlap, 100.4}}, std::nullopt},
                       {{{300, 100}, {300, 200}}, std::nullopt},
                       {{{300.9, 150}, {300.9, 150 + overlap}}, std::nullopt}};
        const auto found = details(scene, "edges-doubled");
        if (overlap == 8.0) {
            EXPECT_TRUE(found.empty());
        } else {
            EXPECT_EQ(found, (Details{"edges #0 and #1 run doubled on a shared line (overlapping "
                                      "connectors)",
                                      "edges #2 and #3 run doubled on a shared line (overlapping "
                                      "connectors)"}));
        }
    }
}

TEST(LayoutLinter, NodeOverlapAndCanvas) {
    DiagramScene scene = sceneNamed("er", {100, 100});
    scene.nodes = {{"A", {10, 10, 40, 40}, false},
                   {"B", {47, 47, 20, 20}, false},      // 3 × 3 into A
                   {"inner", {15, 15, 10, 10}, false},  // inside A: fine
                   {"C", {48, 10, 10, 10}, false},      // 2 wide overlap: fine
                   {"box", {0, 0, 60, 60}, true},       // containers never overlap
                   {"edge", {-1, 0, 101, 101}, true},   // out by 1: fine
                   {"out", {-1.5, 0, 10, 10}, true}};
    scene.labels = {{"far", {95, 95, 6.5, 6}, std::nullopt, false}};
    EXPECT_EQ(details(scene, "nodes-overlap"), (Details{"\"A\" and \"B\" overlap by 3\u00d73pt"}));
    EXPECT_EQ(details(scene, "off-canvas"), (Details{"node \"out\" extends outside the canvas",
                                                     "label \"far\" extends outside the canvas"}));
}

TEST(LayoutLinter, LabelsAgainstLabelsNodesAndEdges) {
    DiagramScene scene = sceneNamed("block");
    scene.nodes = {{"N", {100, 100, 40, 40}, false}};
    scene.labels = {{"a", {0, 0, 20, 14}, std::nullopt, false},
                    {"b", {18, 11, 20, 14}, std::nullopt, false},  // 2 × 3 = 6 over a
                    {"c", {100, 100, 10, 10}, std::nullopt, false},
                    {"backed", {300, 300, 40, 14}, 0, true},
                    {"bare", {400, 300, 40, 14}, std::nullopt, false}};
    // Edge 0 owns the backed label; edge 1 runs 7 points through the shrunk boxes of both.
    scene.edges = {
        {{{290, 307}, {350, 307}}, std::nullopt},
        {{{331, 307}, {345, 307}, {345, 200}, {401, 200}, {401, 307}, {409, 307}}, std::nullopt}};
    EXPECT_EQ(details(scene, "labels-overlap"), (Details{"labels \"a\" and \"b\" overlap"}));
    EXPECT_EQ(details(scene, "label-over-node"), (Details{"label \"c\" sits on node \"N\""}));
    const auto all = DiagramLayoutLinter::lint(scene);
    std::vector<LayoutViolation> crossings;
    for (const auto& v : all) {
        if (v.kind == "edge-under-label" || v.kind == "edge-cuts-label")
            crossings.push_back(v);
    }
    EXPECT_EQ(crossings,
              (std::vector<LayoutViolation>{{Severity::warning, "edge-under-label",
                                             "edge #1 passes under backed label \"backed\" (7pt)"},
                                            {Severity::error, "edge-cuts-label",
                                             "edge #1 cuts through label \"bare\" (7pt inside)"}}));
}

TEST(LayoutLinter, StubOfAnEdgeLabelCountsTheArrowheadInFlowchartsOnly) {
    DiagramScene scene = sceneNamed("flowchart");
    scene.nodes = {{"A", {-40, 80, 40, 40}, false}, {"B", {50, 80, 40, 40}, false}};
    scene.edges = {{{{0, 100}, {50, 100}}, "go"}};
    scene.labels = {{"go", {15, 93, 20, 14}, 0, true}};
    EXPECT_EQ(details(scene, "label-crowds-edge"),
              (Details{"label \"go\" leaves a 3pt stub (min 10) on edge #0"}));
    scene.name = "state";
    EXPECT_TRUE(details(scene, "label-crowds-edge").empty());
    // Wider than its edge: the stub is negative and printed as 0.
    scene.labels[0].frame = {-10, 93, 70, 14};
    EXPECT_EQ(details(scene, "label-crowds-edge"),
              (Details{"label \"go\" leaves a 0pt stub (min 10) on edge #0"}));
    // An anchor outside the edge list is skipped.
    scene.labels[0].anchorEdge = 5;
    EXPECT_TRUE(details(scene, "label-crowds-edge").empty());
}

TEST(LayoutLinter, EdgeLabelsKeepOffBendsCrossingsNodesAndArrowheads) {
    DiagramScene scene = sceneNamed("state");
    scene.nodes = {{"N", {200, 0, 40, 40}, false}};
    scene.edges = {{{{0, 50}, {100, 50}, {100, 150}}, std::nullopt},
                   {{{50, 0}, {50, 100}}, std::nullopt},
                   {{{100, 0}, {100, 50}}, std::nullopt}};  // ends on edge 0's bend: no crossing
    scene.labels = {{"bend", {90, 40, 20, 14}, 0, true},
                    {"cross", {40, 45, 20, 10}, 1, true},
                    {"near", {201, 10, 20, 14}, 0, true}};
    const Details expected = {
        "label \"bend\" sits on a bend of edge #0 at (100,50)",
        "label \"bend\" crowds the arrowhead of edge #2 at (100,50)",
        "label \"cross\" sits on an edge crossing at (50,50)",
        "label \"near\" sits on node \"N\"",
    };
    EXPECT_EQ(details(scene, "label-on-fixture"), expected);
}

TEST(LayoutLinter, CrossingBudget) {
    // Vertical edges crossed by horizontal ones; everything else far apart.
    const auto scene = [](int edges, int crossingPairs) {
        DiagramScene s = sceneNamed("class");
        for (int i = 0; i < crossingPairs; ++i) {
            const double x = 100.0 * i;
            s.edges.push_back({{{x, 0}, {x, 40}}, std::nullopt});
            s.edges.push_back({{{x - 10, 20}, {x + 10, 20}}, std::nullopt});
        }
        while (static_cast<int>(s.edges.size()) < edges) {
            const double y = 500 + 10.0 * static_cast<double>(s.edges.size());
            s.edges.push_back({{{0, y}, {5, y}}, std::nullopt});
        }
        return s;
    };
    EXPECT_EQ(details(scene(6, 3), "edge-crossings"), (Details{"3 edge crossings (budget 2)"}));
    EXPECT_TRUE(details(scene(9, 3), "edge-crossings").empty());
    EXPECT_EQ(details(scene(9, 4), "edge-crossings"), (Details{"4 edge crossings (budget 3)"}));
    // Five edges, three pairs crossing: one vertical crossed by three horizontals.
    DiagramScene five = sceneNamed("class");
    five.edges = {{{{0, 0}, {0, 100}}, std::nullopt},
                  {{{-10, 10}, {10, 10}}, std::nullopt},
                  {{{-10, 20}, {10, 20}}, std::nullopt},
                  {{{-10, 30}, {10, 30}}, std::nullopt},
                  {{{0, 100}, {50, 100}}, std::nullopt}};  // touches edge 0: no crossing
    EXPECT_EQ(details(five, "edge-crossings"), (Details{"3 edge crossings (budget 2)"}));
}

TEST(LayoutLinter, PlotAreaAndDuplicates) {
    DiagramScene scene = sceneNamed("xychart", {100, 100});
    scene.nodes = {{"plot", {10, 10, 80, 80}, true},
                   {"bar", {20, 20, 10, 60}, true},
                   {"dup", {-50, 0, 10, 10}, false},
                   {"dup", {-50, 0, 10, 10}, false}};
    scene.edges = {{{{20, 20}, {91, 50}}, std::nullopt}, {{{20, 20}, {93, 50}}, std::nullopt}};
    // The duplicate leaves lie outside the plot, so there is no plot area yet.
    EXPECT_TRUE(details(scene, "mark-escapes-plot").empty());
    EXPECT_EQ(details(scene, "off-canvas"), (Details{"node \"dup\" extends outside the canvas"}));
    scene.nodes.resize(2);
    EXPECT_EQ(details(scene, "mark-escapes-plot"), (Details{"edge #1 runs outside the plot area"}));
}

TEST(LayoutLinter, NonFiniteGeometryPrintsWholeNumbers) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    DiagramScene scene = sceneNamed("flowchart", {inf, nan});
    scene.nodes = {{"A", {0, 0, 40, 40}, false}, {"B", {nan, 0, inf, 10}, false}};
    scene.edges = {{{{-inf, 20}, {inf, 20}}, std::nullopt},
                   {{{nan, nan}, {20, 40}, {inf, 40}}, std::nullopt}};
    scene.labels = {{"L", {inf, -inf, 10, 10}, 1, false}, {"M", {nan, 0, 0, 0}, 0, true}};
    const std::string report = DiagramLayoutLinter::report(scene);
    EXPECT_EQ(report.find("nan"), std::string::npos) << report;
    EXPECT_EQ(report.find("inf"), std::string::npos) << report;
    EXPECT_NE(report.find("9223372036854775807"), std::string::npos) << report;
}

TEST(LayoutLinter, SegmentHelpers) {
    using DiagramLayoutLinter::pointSegmentDistance;
    using DiagramLayoutLinter::segmentCrossPoint;
    EXPECT_EQ(segmentCrossPoint({0, 0}, {10, 10}, {0, 10}, {10, 0}), (Point{5, 5}));
    EXPECT_FALSE(segmentCrossPoint({0, 0}, {10, 0}, {5, 0}, {5, 10}));  // at an end of one
    EXPECT_FALSE(segmentCrossPoint({0, 0}, {10, 0}, {0, 1}, {10, 1}));  // parallel
    EXPECT_DOUBLE_EQ(pointSegmentDistance({5, 5}, {0, 0}, {10, 0}), 5);
    EXPECT_DOUBLE_EQ(pointSegmentDistance({13, 4}, {0, 0}, {10, 0}), 5);
    EXPECT_DOUBLE_EQ(pointSegmentDistance({3, 4}, {0, 0}, {0, 0}), 5);
    EXPECT_EQ(severityFromText("warning"), Severity::warning);
    EXPECT_FALSE(severityFromText("Error"));
}

}  // namespace
}  // namespace coralith
