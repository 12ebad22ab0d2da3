#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

#include "coralith/layout/diagram_layout_engine.h"
#include "coralith/layout/graphs/swimlane_layout.h"
#include "tests/coralith/layout/fixed_metrics.h"

namespace coralith {
namespace {

using DiagramLayoutEngine::layout;
using Shape = Flowchart::NodeShape;

SwimlaneDiagram swimlane(std::vector<std::string> lanes,
                         std::vector<std::pair<std::string, std::string>> nodes,
                         std::vector<std::pair<std::string, std::string>> edges) {
    SwimlaneDiagram diagram;
    for (auto& lane : lanes)
        diagram.lanes.push_back({lane, lane});
    for (auto& [id, lane] : nodes)
        diagram.nodes.push_back({id, id, Shape::rectangle, lane});
    for (auto& [from, to] : edges)
        diagram.edges.push_back({from, to, std::string("go"), false});
    return diagram;
}

TEST(SwimlaneLayout, OneLaneStraightEdge) {
    const SwimlaneLayout result =
        layout(swimlane({"L"}, {{"A", "L"}, {"B", "L"}}, {{"A", "B"}}), testing::fixedMetrics());
    ASSERT_EQ(result.lanes.size(), 1u);
    EXPECT_EQ(result.lanes[0].band, (Rect{14, 14, 204, 64}));
    ASSERT_EQ(result.nodes.size(), 2u);
    EXPECT_EQ(result.nodes[0].frame, (Rect{61.5, 30, 29, 32}));
    EXPECT_EQ(result.nodes[1].frame, (Rect{171.5, 30, 29, 32}));
    ASSERT_EQ(result.edges.size(), 1u);
    EXPECT_EQ(result.edges[0].points, (Route{{90.5, 46}, {171.5, 46}}));
    EXPECT_EQ(result.edges[0].labelCenter, (Point{131, 37}));
    EXPECT_EQ(result.size, (Size{232, 92}));
}

TEST(SwimlaneLayout, CrossLaneEdgeBends) {
    const SwimlaneLayout result = layout(
        swimlane({"L1", "L2"}, {{"A", "L1"}, {"B", "L2"}}, {{"A", "B"}}), testing::fixedMetrics());
    EXPECT_EQ(result.lanes[1].band.y, 82);
    EXPECT_EQ(result.nodes[1].frame.y, 98);
    EXPECT_EQ(result.edges[0].points, (Route{{90.5, 46}, {131, 46}, {131, 114}, {171.5, 114}}));
    EXPECT_EQ(result.edges[0].labelCenter, (Point{131, 80}));
    EXPECT_EQ(result.size, (Size{232, 160}));
}

TEST(SwimlaneLayout, ReturnRoutesRunBelow) {
    const SwimlaneLayout cycle =
        layout(swimlane({"L"}, {{"A", "L"}, {"B", "L"}}, {{"A", "B"}, {"B", "A"}, {"A", "A"}}),
               testing::fixedMetrics());
    ASSERT_EQ(cycle.edges.size(), 3u);
    EXPECT_EQ(cycle.edges[1].points, (Route{{186, 62}, {186, 76}, {76, 76}, {76, 62}}));
    EXPECT_EQ(cycle.edges[1].labelCenter, (Point{186, 76}));
    EXPECT_EQ(cycle.edges[2].points, (Route{{76, 62}, {76, 76}, {76, 76}, {76, 62}}));
}

TEST(SwimlaneLayout, StackingWidthsAndStrayNodes) {
    SwimlaneDiagram diagram =
        swimlane({"L", "empty", "L"}, {{"A", "L"}, {"B", "L"}, {"C", "L"}, {"X", "lane0"}},
                 {{"A", "B"}, {"A", "C"}, {"X", "A"}});
    diagram.nodes[3].label = std::string(100, 'x');
    diagram.nodes[3].shape = Shape::diamond;
    diagram.edges[0].label = std::nullopt;
    const SwimlaneLayout result = layout(diagram, testing::fixedMetrics());
    EXPECT_EQ(result.lanes[0].band.height, 110);  // B above C in one column
    EXPECT_EQ(result.lanes[1].band.height, 64);   // a lane no node names
    // X has no lane, so it is not placed, yet it is layered (A and B move a column right)
    // and widens column 0 to 700 + 34.
    EXPECT_EQ(result.lanes[0].band.width, 44 + 734 + 46 + 64 + 46 + 64 - 14);
    // A lane id listed twice: both get bands, the nodes sit in the later one, twice.
    ASSERT_EQ(result.nodes.size(), 6u);
    EXPECT_EQ(result.nodes[0].frame, result.nodes[3].frame);
    EXPECT_EQ(result.nodes[0].frame.y, result.lanes[2].band.y + 16);
    EXPECT_EQ(result.nodes[2].frame.y - result.nodes[1].frame.y, 46);
    EXPECT_EQ(result.edges.size(), 2u);  // X's edge is left out
    EXPECT_FALSE(result.edges[0].labelCenter.has_value());
}

// Whether some segment of `route` runs through `frame` or along its outline over more than a
// point; meeting the outline where a route leaves or reaches a box does not count.
bool runsThrough(const Route& route, const Rect& frame) {
    const Rect r = frame.outset(0.5, 0.5);
    for (std::size_t k = 0; k + 1 < route.size(); ++k) {
        const Point a = route[k];
        const Point b = route[k + 1];
        const double left = std::max(std::min(a.x, b.x), r.minX());
        const double right = std::min(std::max(a.x, b.x), r.maxX());
        const double top = std::max(std::min(a.y, b.y), r.minY());
        const double bottom = std::min(std::max(a.y, b.y), r.maxY());
        if (left <= right && top <= bottom && std::max(right - left, bottom - top) > 1)
            return true;
    }
    return false;
}

// Whether some segment of `route` reaches `frame` at all, its outline included.
bool reaches(const Route& route, const Rect& frame) {
    const Rect r = frame.outset(0.5, 0.5);
    for (std::size_t k = 0; k + 1 < route.size(); ++k)
        if (std::max(route[k].x, route[k + 1].x) >= r.minX() &&
            std::min(route[k].x, route[k + 1].x) <= r.maxX() &&
            std::max(route[k].y, route[k + 1].y) >= r.minY() &&
            std::min(route[k].y, route[k + 1].y) <= r.maxY())
            return true;
    return false;
}

bool onSurface(Point p, Size size) {
    return p.x >= 0 && p.y >= 0 && p.x <= size.width && p.y <= size.height;
}

// Whether two rectangles share some area.
bool overlap(const Rect& a, const Rect& b) {
    return std::min(a.maxX(), b.maxX()) > std::max(a.minX(), b.minX()) &&
           std::min(a.maxY(), b.maxY()) > std::max(a.minY(), b.minY());
}

// An edge label's plate as it is drawn: the text at 10.5 points with 3 points around it.
Rect plateOf(const SwimlaneLayout::Edge& edge) {
    const Size text = testing::fixedMetrics()(*edge.label, 10.5);
    return Rect::centeredAt(*edge.labelCenter, {text.width + 6, text.height + 6});
}

// Boxes met by the edges of a laid-out chart, by the kind of route the edge first had:
// straight or bent forward routes, and return routes (back, within a column, or loops). A
// box the edge does not join may not even be touched; its own ends may not be run through
// or along. A label's plate may cover no box; those of loops, and plates over plates, are
// counted apart.
struct Crossings {
    int straight = 0;
    int bent = 0;
    int returning = 0;
    int ownEnds = 0;         // runs through the edge's own source or target
    int labelOverBox = 0;    // a label plate over some box, its edge's own ends included
    int loopOverBox = 0;     // the same for the label of a loop
    int labelOverLabel = 0;  // two label plates over each other
    std::string offLine;     // a label away from its route or off the surface, or a route off it

    void count(const SwimlaneDiagram& diagram, const SwimlaneLayout& result) {
        std::map<std::string, Rect> frameOf;
        for (const auto& node : result.nodes)
            frameOf[node.id] = node.frame;
        std::size_t e = 0;
        for (const auto& edge : diagram.edges) {
            if (!frameOf.contains(edge.from) || !frameOf.contains(edge.to))
                continue;
            const Rect& s = frameOf[edge.from];
            const Rect& t = frameOf[edge.to];
            const SwimlaneLayout::Edge& placed = result.edges[e++];
            int& kind = s.maxX() > t.minX()                   ? returning
                        : std::abs(s.midY() - t.midY()) < 0.5 ? straight
                                                              : bent;
            for (const auto& node : result.nodes) {
                if (node.id == edge.from || node.id == edge.to)
                    ownEnds += runsThrough(placed.points, node.frame) ? 1 : 0;
                else
                    kind += reaches(placed.points, node.frame) ? 1 : 0;
            }
            for (const Point& p : placed.points)
                if (!onSurface(p, result.size))
                    offLine += edge.from + ">" + edge.to + " route; ";
            if (!placed.labelCenter)
                continue;
            const Rect plate = plateOf(placed);
            if (!reaches(placed.points, plate.outset(5, 5)) ||
                !onSurface({plate.minX(), plate.minY()}, result.size) ||
                !onSurface({plate.maxX(), plate.maxY()}, result.size))
                offLine += edge.from + ">" + edge.to + " label; ";
            for (const auto& node : result.nodes)
                (edge.from == edge.to ? loopOverBox : labelOverBox) +=
                    overlap(plate, node.frame) ? 1 : 0;
            for (std::size_t other = 0; other + 1 < e; ++other)
                if (result.edges[other].labelCenter)
                    labelOverLabel += overlap(plate, plateOf(result.edges[other])) ? 1 : 0;
        }
    }
    std::string summary() const {
        return "straight " + std::to_string(straight) + ", bent " + std::to_string(bent) +
               ", return " + std::to_string(returning) + ", own ends " + std::to_string(ownEnds) +
               ", label over box " + std::to_string(labelOverBox);
    }
};

TEST(SwimlaneLayout, RoutesPassNoBoxTheyDoNotJoin) {
    const std::vector<std::pair<std::string, std::string>> nodes{
        {"apply", "Applicant"}, {"sign", "Applicant"}, {"screen", "Reviewer"},
        {"decide", "Reviewer"}, {"create", "System"},  {"notify", "System"}};
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> edges;
    } cases[] = {
        // Halfway from create to sign is notify's column: create's run would cross notify.
        {"shortcut past notify",
         {{"decide", "create"}, {"create", "notify"}, {"notify", "sign"}, {"create", "sign"}}},
        {"the whole flow with its return",
         {{"apply", "screen"},
          {"screen", "decide"},
          {"decide", "create"},
          {"create", "notify"},
          {"notify", "sign"},
          {"decide", "apply"}}},
        {"shortcuts into sign",
         {{"screen", "decide"}, {"decide", "create"}, {"screen", "sign"}, {"create", "sign"}}},
        // sign stands under apply: the return rising into apply's bottom would cross it.
        {"return past the step under its target",
         {{"apply", "screen"}, {"sign", "screen"}, {"screen", "decide"}, {"decide", "apply"}}},
        // screen stands in apply's column one lane lower: the return would rise through it.
        {"return past a step of the lane between",
         {{"apply", "create"}, {"screen", "create"}, {"create", "apply"}}},
    };
    for (const auto& c : cases) {
        SwimlaneDiagram diagram = swimlane({"Applicant", "Reviewer", "System"}, nodes, c.edges);
        // Set at the middle of its bend, this long label would cover a step beside it.
        if (c.edges[0] == std::pair<std::string, std::string>{"apply", "screen"})
            diagram.edges[0].label = "Application received";
        const SwimlaneLayout result = layout(diagram, testing::fixedMetrics());
        ASSERT_EQ(result.edges.size(), c.edges.size()) << c.name;
        Crossings crossings;
        crossings.count(diagram, result);
        EXPECT_EQ(crossings.summary(), "straight 0, bent 0, return 0, own ends 0, label over box 0")
            << c.name;
        EXPECT_EQ(crossings.offLine, "") << c.name;
    }
}

// Three lanes of random steps (some diamonds, labels of many lengths) joined by random
// flows, mostly forward, with returns and loops among them.
SwimlaneDiagram randomThreeLanes(unsigned seed) {
    std::mt19937 random(seed);
    const auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    SwimlaneDiagram diagram;
    for (const char* lane : {"Applicant", "Reviewer", "System"})
        diagram.lanes.push_back({lane, lane});
    const int nodes = pick(3, 10);
    for (int i = 0; i < nodes; ++i)
        diagram.nodes.push_back({testing::numbered("n", i), std::string(pick(1, 16), 'x'),
                                 pick(0, 4) == 0 ? Shape::diamond : Shape::rectangle,
                                 diagram.lanes[pick(0, 2)].id});
    const int edges = pick(nodes - 1, 2 * nodes);
    for (int k = 0; k < edges; ++k) {
        int from = pick(0, nodes - 1);
        int to = pick(0, nodes - 1);
        if (from > to && pick(0, 3) > 0)
            std::swap(from, to);
        diagram.edges.push_back({testing::numbered("n", from), testing::numbered("n", to),
                                 pick(0, 2) == 0 ? std::nullopt : std::optional<std::string>("go"),
                                 pick(0, 5) == 0});
    }
    return diagram;
}

TEST(SwimlaneLayout, GeneratedThreeLaneChartsRouteAroundEveryBox) {
    Crossings crossings;
    for (unsigned seed = 0; seed < 3000; ++seed) {
        const SwimlaneDiagram diagram = randomThreeLanes(seed);
        crossings.count(diagram, layout(diagram, testing::fixedMetrics()));
    }
    EXPECT_EQ(crossings.summary(), "straight 0, bent 0, return 0, own ends 0, label over box 0");
    EXPECT_EQ(crossings.offLine, "");
    // A loop squeezed between two steps of a column (14 points apart) has no room for its
    // label beside it, nor have all the labels of edges that share one route: these are the
    // few left (from 906 and 2899 with every label at the middle of its route).
    EXPECT_LE(crossings.loopOverBox, 521);
    EXPECT_LE(crossings.labelOverLabel, 128);
}

TEST(SwimlaneLayout, NoNodesAndNoLanes) {
    const SwimlaneLayout none = layout(SwimlaneDiagram{}, testing::fixedMetrics());
    EXPECT_EQ(none.size, (Size{122, 24}));
}

}  // namespace
}  // namespace coralith
