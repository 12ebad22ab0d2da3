#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "coralith/layout/diagram_layout_engine.h"
#include "coralith/layout/graphs/architecture_layout.h"
#include "coralith/layout/graphs/architecture_routing.h"
#include "tests/coralith/layout/fixed_metrics.h"

namespace coralith {
namespace {

using DiagramLayoutEngine::layout;
using Arch = ArchitectureDiagram;
using Side = Arch::Side;

Arch::Service service(std::string id, std::optional<std::string> group = std::nullopt,
                      bool junction = false) {
    return {id, "server", junction ? "" : id, std::move(group), junction};
}

Arch grouped(int count, std::string group = "g") {
    Arch diagram;
    diagram.groups = {{group, "cloud", group}};
    for (int i = 0; i < count; ++i)
        diagram.services.push_back(service(testing::numbered("s", i), group));
    return diagram;
}

TEST(ArchitectureLayout, EmptyAndOneService) {
    const auto measure = testing::fixedMetrics({{"svc", {40, 14}}});
    const ArchitectureLayout empty = layout(Arch{}, measure, DiagramSpacing::regular);
    EXPECT_EQ(empty.size, (Size{140, 100}));
    EXPECT_TRUE(empty.services.empty());

    Arch one;
    one.services = {service("svc")};
    const ArchitectureLayout result = layout(one, measure, DiagramSpacing::regular);
    ASSERT_EQ(result.services.size(), 1u);
    EXPECT_EQ(result.services[0].frame, (Rect{16, 38, 68, 54}));
    EXPECT_EQ(result.services[0].colorIndex, 0);  // the number of groups
    EXPECT_EQ(result.size, (Size{140, 108}));
    // Given margin and gap are used as they are; a layer gap changes nothing.
    const ArchitectureLayout given = layout(one, measure, DiagramSpacing{2.0, 10.0, 500.0, 5.0});
    EXPECT_EQ(given.services[0].frame, (Rect{5, 27, 68, 54}));
}

TEST(ArchitectureLayout, GroupGridsAndServiceSizes) {
    Arch diagram = grouped(5);
    diagram.services[4].isJunction = true;
    diagram.services[4].label = "";
    diagram.services[1].label = std::string(30, 'w');  // 210 + 22: held at 168
    const ArchitectureLayout result =
        layout(diagram, testing::fixedMetrics(), DiagramSpacing::regular);
    ASSERT_EQ(result.services.size(), 5u);
    const double cell = 168;
    const double left = 16 + 16;      // margin and padding
    const double top = 16 + 16 + 22;  // margin, padding and title band
    EXPECT_EQ(result.services[1].frame, (Rect{left + cell + 30, top, 168, 54}));
    EXPECT_EQ(result.services[3].frame.y, top + 54 + 30);  // row 1, column 0
    // The junction sits 16 × 16 in the middle of its cell (row 1, column 1).
    EXPECT_EQ(result.services[4].frame, (Rect{left + cell + 30 + 76, top + 84 + 19, 16, 16}));
    EXPECT_EQ(result.groups[0].frame, (Rect{16, 16, 32 + 3 * 168 + 60, 32 + 22 + 138}));
    EXPECT_EQ(result.groups[0].titleOrigin, (Point{32, 30}));
    EXPECT_EQ(result.services[0].colorIndex, 0);
}

// A box is as wide as the icon's name written under its label needs, up to the widest box.
TEST(ArchitectureLayout, ServicesHoldTheNameOfTheirIcon) {
    Arch diagram;
    diagram.services = {{"t", "logos:opentelemetry", "Tempo", std::nullopt, false},
                        {"w", std::string(40, 'i'), "Wide", std::nullopt, false}};
    const ArchitectureLayout result =
        layout(diagram, testing::fixedMetrics(), DiagramSpacing::regular);
    ASSERT_EQ(result.services.size(), 2u);
    EXPECT_EQ(result.services[0].frame.width, 19 * 7 + 14);
    EXPECT_EQ(result.services[1].frame.width, 168);
}

// A name wider than the widest box goes over two lines in it, broken between words, the
// lines one under the other about the middle the name would take on one line; a name that
// two lines of the widest box cannot hold widens its box until they do.
TEST(ArchitectureLayout, LongNamesWrapInsideTheirBoxes) {
    Arch diagram;
    diagram.services = {
        {"g", "logos:grafana", "aaaa bbbb cccc dddd eeee ffff gggg hhhh", std::nullopt, false},
        {"s", "", "Short", std::nullopt, false},
        service("j", std::nullopt, true),
        {"l", "", "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll", std::nullopt,
         false}};
    const ArchitectureLayout result =
        layout(diagram, testing::fixedMetrics(), DiagramSpacing::regular);
    ASSERT_EQ(result.services.size(), 4u);
    const auto& wide = result.services[0];
    EXPECT_EQ(wide.frame.width, 168);
    EXPECT_EQ(wide.labelLines,
              (std::vector<std::string>{"aaaa bbbb cccc dddd", "eeee ffff gggg hhhh"}));
    EXPECT_EQ(result.services[1].labelLines, std::vector<std::string>{"Short"});
    EXPECT_TRUE(result.services[2].labelLines.empty());
    // 146 points hold 20 characters: three lines; 210 hold the two lines of six words.
    EXPECT_EQ(result.services[3].frame.width, 210 + 22);
    EXPECT_EQ(result.services[3].labelLines,
              (std::vector<std::string>{"aaaa bbbb cccc dddd eeee ffff",
                                        "gggg hhhh iiii jjjj kkkk llll"}));
    using DiagramLayoutEngine::architecture::labelLineCenters;
    EXPECT_EQ(labelLineCenters(wide),
              (std::vector<Point>{{wide.frame.midX(), wide.frame.midY() - 12},
                                  {wide.frame.midX(), wide.frame.midY() + 2}}));
    const auto& small = result.services[1];
    EXPECT_EQ(labelLineCenters(small), std::vector<Point>{small.frame.center()});
}

// A group is wide enough for its title row: the icon's name, the gap and the label.
TEST(ArchitectureLayout, GroupsHoldTheirTitleRow) {
    Arch diagram;
    diagram.groups = {{"db", "logos:postgresql", "Azure DB for PostgreSQL flexible server"}};
    diagram.services = {service("a", "db"), service("b", "db")};
    for (const bool withSides : {false, true}) {
        diagram.edges = withSides
                            ? std::vector<Arch::Edge>{{"a", Side::right, "b", Side::left, false}}
                            : std::vector<Arch::Edge>{};
        const auto measure = testing::fixedMetrics();
        const ArchitectureLayout result = layout(diagram, measure, DiagramSpacing::regular);
        ASSERT_EQ(result.groups.size(), 1u);
        const Rect title = DiagramLayoutEngine::architecture::titleFrame(result.groups[0], measure);
        EXPECT_LE(title.maxX() + 16, result.groups[0].frame.maxX()) << withSides;
    }
}

TEST(ArchitectureLayout, GroupsFlowAndWrap) {
    Arch diagram;
    const std::string label(248 / 7 + 1, 'x');  // 252 wide: groups of 2 × 16 + 272 = 304
    for (const char* id : {"a", "b", "c"})
        diagram.groups.push_back({id, "", label});
    diagram.groups[1].id = "b";
    const auto measure = testing::fixedMetrics({{label, {248, 14}}});
    const ArchitectureLayout result = layout(diagram, measure, DiagramSpacing::regular);
    ASSERT_EQ(result.groups.size(), 3u);
    EXPECT_EQ(result.groups[0].frame.x, 16);
    EXPECT_EQ(result.groups[1].frame.x, 346);
    EXPECT_EQ(result.groups[2].frame.x, 16);  // 676 + 300 passes 16 + 780
    EXPECT_EQ(result.groups[2].frame.y, 16 + 30 + 54);
}

TEST(ArchitectureLayout, EdgesLeaveFacingSidesAndAvoidBoxes) {
    Arch diagram = grouped(9);
    diagram.edges = {{"s0", std::nullopt, "s3", std::nullopt, true},
                     {"s0", std::nullopt, "s6", std::nullopt, false},
                     {"s4", std::nullopt, "s4", std::nullopt, false},
                     {"s0", Side::left, "s2", Side::right, false},
                     {"s0", std::nullopt, "ghost", std::nullopt, false}};
    const ArchitectureLayout result =
        layout(diagram, testing::fixedMetrics(), DiagramSpacing::regular);
    ASSERT_EQ(result.edges.size(), 4u);
    const Rect s0 = result.services[0].frame;
    const Rect s3 = result.services[3].frame;
    // Straight below: bottom side to top side, one straight segment.
    EXPECT_EQ(result.edges[0].points, (Route{{s0.midX(), s0.maxY()}, {s3.midX(), s3.minY()}}));
    EXPECT_TRUE(result.edges[0].arrow);
    // s3 stands between s0 and s6: the route passes it 9 points outside its box.
    const Route& around = result.edges[1].points;
    EXPECT_GT(around.size(), 2u);
    const bool passesBeside = std::any_of(around.begin(), around.end(), [&](Point p) {
        return p.x == s3.minX() - 9 || p.x == s3.maxX() + 9;
    });
    EXPECT_TRUE(passesBeside);
    // A self-edge meets its right side at two points, one in the middle and one below it: a
    // loop beside the box.
    const Rect s4 = result.services[4].frame;
    const Route& loop = result.edges[2].points;
    ASSERT_GE(loop.size(), 4u);
    EXPECT_EQ(loop.front().x, s4.maxX());
    EXPECT_EQ(loop.back().x, s4.maxX());
    EXPECT_EQ(std::min(loop.front().y, loop.back().y), s4.midY());
    EXPECT_GT(std::max(loop.front().y, loop.back().y), s4.midY());
    EXPECT_LT(std::max(loop.front().y, loop.back().y), s4.maxY());
    EXPECT_EQ(result.edges[3].points.front(), (Point{s0.minX(), s0.midY()}));
    EXPECT_EQ(result.edges[3].points.back().x, result.services[2].frame.maxX());
}

TEST(ArchitectureLayout, EdgeSidesPlaceServicesSoTheirEdgesRunStraight) {
    Arch diagram;
    diagram.groups = {{"top", "", "Top"}, {"low", "", "Low"}};
    diagram.services = {service("a", "top"), service("b", "low"), service("c", "low"),
                        service("d")};
    diagram.edges = {{"a", Side::bottom, "b", Side::top, true},
                     {"b", Side::right, "c", Side::left, true},
                     {"c", Side::right, "d", Side::left, false}};
    const ArchitectureLayout result =
        layout(diagram, testing::fixedMetrics(), DiagramSpacing::regular);
    ASSERT_EQ(result.services.size(), 4u);
    const auto frame = [&](std::size_t i) { return result.services[i].frame; };
    EXPECT_EQ(frame(1).midX(), frame(0).midX());  // b below a
    EXPECT_GT(frame(1).minY(), frame(0).maxY());
    EXPECT_EQ(frame(2).midY(), frame(1).midY());  // c right of b, d right of c
    EXPECT_GT(frame(2).minX(), frame(1).maxX());
    EXPECT_EQ(frame(3).midY(), frame(2).midY());
    EXPECT_GT(frame(3).minX(), frame(2).maxX());
    for (const auto& edge : result.edges)
        EXPECT_EQ(edge.points.size(), 2u);  // one straight segment each
    // Each group's frame holds its own services and no other.
    const auto holds = [](const Rect& outer, const Rect& inner) {
        return outer.minX() <= inner.minX() && inner.maxX() <= outer.maxX() &&
               outer.minY() <= inner.minY() && inner.maxY() <= outer.maxY();
    };
    ASSERT_EQ(result.groups.size(), 2u);
    EXPECT_TRUE(holds(result.groups[0].frame, frame(0)));
    EXPECT_TRUE(holds(result.groups[1].frame, frame(1)));
    EXPECT_TRUE(holds(result.groups[1].frame, frame(2)));
    EXPECT_FALSE(holds(result.groups[1].frame, frame(3)));
    EXPECT_LT(result.groups[0].frame.maxY(), result.groups[1].frame.minY());
    EXPECT_GE(result.size.width, frame(3).maxX() + 16);

    // A service no sided edge places leaves the whole diagram to the flow of group grids.
    diagram.edges.pop_back();
    const ArchitectureLayout flowed =
        layout(diagram, testing::fixedMetrics(), DiagramSpacing::regular);
    EXPECT_EQ(flowed.groups[1].frame.y, flowed.groups[0].frame.y);
}

// A run pushed off another's line keeps the room the search keeps around services: it never
// comes down onto the stub in front of another edge's arrowhead. Here user > backend and
// backend > KAFKA first share the line above the two services; the junction outside the group
// leaves the services to the flow of group grids.
TEST(ArchitectureLayout, RunsPushedApartKeepOffOtherEdgesArrowheads) {
    Arch diagram;
    diagram.groups = {{"deployment", "server", "deployment"}};
    diagram.services = {service("user"),
                        service("backend", "deployment"),
                        service("KAFKA", "deployment"),
                        service("data_persistance", "deployment"),
                        service("inference", "deployment"),
                        service("bottomcenter", std::nullopt, true)};
    diagram.edges = {{"user", Side::bottom, "backend", Side::top, true},
                     {"backend", Side::bottom, "KAFKA", Side::top, true},
                     {"KAFKA", Side::bottom, "bottomcenter", Side::top, true},
                     {"bottomcenter", Side::left, "inference", Side::right, true},
                     {"bottomcenter", Side::right, "data_persistance", Side::left, true}};
    const ArchitectureLayout result =
        layout(diagram, testing::fixedMetrics(), DiagramSpacing::regular);
    ASSERT_EQ(result.edges.size(), 5u);
    // Axis-parallel pieces meet where their extents overlap on both axes.
    const auto meet = [](Point a, Point b, Point c, Point d) {
        return std::max(std::min(a.x, b.x), std::min(c.x, d.x)) <=
                   std::min(std::max(a.x, b.x), std::max(c.x, d.x)) + 0.5 &&
               std::max(std::min(a.y, b.y), std::min(c.y, d.y)) <=
                   std::min(std::max(a.y, b.y), std::max(c.y, d.y)) + 0.5;
    };
    for (std::size_t e = 0; e < result.edges.size(); ++e) {
        const Route& arrowed = result.edges[e].points;
        ASSERT_GE(arrowed.size(), 2u);
        // The 10 points in front of the arrowed end.
        const Point tip = arrowed.back();
        const Point before = arrowed[arrowed.size() - 2];
        const double length = std::hypot(before.x - tip.x, before.y - tip.y);
        const double part = std::min(1.0, 10 / length);
        const Point back{tip.x + (before.x - tip.x) * part, tip.y + (before.y - tip.y) * part};
        for (std::size_t f = 0; f < result.edges.size(); ++f) {
            const Route& other = result.edges[f].points;
            if (f == e || other.front() == arrowed.front())
                continue;  // the edges leaving one junction share its middle
            for (std::size_t k = 0; k + 1 < other.size(); ++k)
                EXPECT_FALSE(meet(other[k], other[k + 1], back, tip))
                    << "edge " << f << " meets the arrowhead of edge " << e;
        }
    }
}

// "group inner in outer": the inner group's frame, title and services stand inside the
// outer frame, beside the outer group's own services and clear of its title, whether the
// edges' sides place the services or the groups flow as grids.
TEST(ArchitectureLayout, AGroupInAGroupIsFramedInsideIt) {
    Arch diagram;
    diagram.groups = {{"api", "cloud", "API"},
                      {"public", "", "Public API", "api"},
                      {"private", "", "Private API", "api"}};
    diagram.services = {service("serv1", "public"), service("serv2", "private"),
                        service("db", "private"), service("gateway", "api")};
    const std::vector<Arch::Edge> sided = {{"serv1", Side::bottom, "serv2", Side::top, false},
                                           {"serv2", Side::left, "db", Side::right, false},
                                           {"serv1", Side::left, "gateway", Side::right, false}};
    const auto holds = [](const Rect& outer, const Rect& inner) {
        return outer.minX() < inner.minX() && inner.maxX() < outer.maxX() &&
               outer.minY() < inner.minY() && inner.maxY() < outer.maxY();
    };
    const auto meets = [](const Rect& a, const Rect& b) {
        return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() &&
               b.minY() < a.maxY();
    };
    for (const bool withSides : {true, false}) {
        diagram.edges = withSides ? sided : std::vector<Arch::Edge>{};
        const auto measure = testing::fixedMetrics();
        const ArchitectureLayout result = layout(diagram, measure, DiagramSpacing::regular);
        ASSERT_EQ(result.groups.size(), 3u);
        ASSERT_EQ(result.services.size(), 4u);
        const Rect api = result.groups[0].frame;
        const Rect pub = result.groups[1].frame;
        const Rect priv = result.groups[2].frame;
        const auto title = [&](std::size_t g) {
            return DiagramLayoutEngine::architecture::titleFrame(result.groups[g], measure);
        };
        EXPECT_TRUE(holds(api, pub)) << withSides;
        EXPECT_TRUE(holds(api, priv)) << withSides;
        EXPECT_FALSE(meets(pub, priv)) << withSides;
        EXPECT_TRUE(holds(pub, result.services[0].frame)) << withSides;
        EXPECT_TRUE(holds(priv, result.services[1].frame)) << withSides;
        EXPECT_TRUE(holds(priv, result.services[2].frame)) << withSides;
        EXPECT_TRUE(holds(api, result.services[3].frame)) << withSides;
        EXPECT_FALSE(meets(pub, result.services[3].frame)) << withSides;
        EXPECT_FALSE(meets(priv, result.services[3].frame)) << withSides;
        for (std::size_t g = 0; g < 3; ++g)
            EXPECT_TRUE(holds(result.groups[g].frame, title(g))) << withSides << " " << g;
        EXPECT_FALSE(meets(pub, title(0)) || meets(priv, title(0))) << withSides;
        EXPECT_EQ(result.groups[1].colorIndex, 1);
        EXPECT_GE(result.size.width, api.maxX() + 16);
        EXPECT_GE(result.size.height, api.maxY() + 16);
    }
    // A group that would hold itself, through another, is held by none.
    diagram.groups[0].parent = "public";
    const ArchitectureLayout looped =
        layout(diagram, testing::fixedMetrics(), DiagramSpacing::regular);
    ASSERT_EQ(looped.groups.size(), 3u);
}

TEST(ArchitectureLayout, HeapTiesFollowTheSiftRules) {
    DiagramLayoutEngine::architecture::AStarHeap heap;
    heap.push(1, 10);
    heap.push(1, 11);
    heap.push(1, 12);
    heap.push(0.5, 13);
    std::vector<std::int64_t> order;
    while (const auto item = heap.popMin())
        order.push_back(item->second);
    // 13 rises past 11 and 10 to the root: [13, 10, 12, 11]. Each pop moves the last pair
    // to the root, where an equal child never displaces it: 11, then 12, then 10.
    EXPECT_EQ(order, (std::vector<std::int64_t>{13, 11, 12, 10}));
    EXPECT_FALSE(heap.popMin().has_value());
}

}  // namespace
}  // namespace coralith
