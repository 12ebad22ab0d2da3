// Room across the flow for a label hemmed in by the lines beside its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "coralith/layout/layered/flowchart_layout_engine.h"
#include "coralith/layout/layered/label_placement.h"
#include "coralith/layout/layered/label_room.h"
#include "coralith/layout/layered/label_room_across.h"
#include "tests/coralith/layout/fixed_metrics.h"

namespace coralith {
namespace {

using namespace DiagramLayoutEngine;

Point turned(Point p) {
    return {p.y, p.x};
}

// Two nodes one layer apart and three lines between them five points apart, the middle one
// labelled, its label on all three; drawn top-down, or turned over its diagonal left-right.
FlowchartLayout hemmed(bool horizontal) {
    const auto at = [&](double x, double y) { return horizontal ? turned({x, y}) : Point{x, y}; };
    const auto frame = [&](double x, double y, double w, double h) {
        return horizontal ? Rect{y, x, h, w} : Rect{x, y, w, h};
    };
    FlowchartLayout laid;
    laid.size = {300, 300};
    laid.nodes.push_back({"P", "P", Flowchart::NodeShape::rectangle, frame(100, 20, 100, 30)});
    laid.nodes.push_back({"Q", "Q", Flowchart::NodeShape::rectangle, frame(100, 250, 100, 30)});
    for (const double x : {145.0, 150.0, 155.0}) {
        const bool own = x == 150;
        laid.edges.emplace_back(at(x, 50), at(x, 250), std::nullopt,
                                own ? std::optional<std::string>("label fourteen") : std::nullopt,
                                false, true, false,
                                own ? std::optional<Point>(at(150, 150)) : std::nullopt);
    }
    return laid;
}

// Whether `p` lies on the outline of `r`.
bool onOutline(Point p, const Rect& r) {
    const bool inX = p.x >= r.minX() - 0.5 && p.x <= r.maxX() + 0.5;
    const bool inY = p.y >= r.minY() - 0.5 && p.y <= r.maxY() + 0.5;
    return inX && inY &&
           (std::abs(p.x - r.minX()) < 0.5 || std::abs(p.x - r.maxX()) < 0.5 ||
            std::abs(p.y - r.minY()) < 0.5 || std::abs(p.y - r.maxY()) < 0.5);
}

// The drawing opens across the flow until the label stands clear of the lines beside its own,
// top-down and left-right alike; every line still joins its nodes, upright and level only.
TEST(LabelRoomAcross, HemmedLabelGetsRoomEitherWayRound) {
    const TextMeasurer measure = testing::fixedMetrics();
    for (const bool horizontal : {false, true}) {
        FlowchartLayout laid = hemmed(horizontal);
        ASSERT_EQ(labelsOnOtherLines(laid.edges, measure, {1}).size(), 1u) << horizontal;
        const Size before = laid.size;
        openRoomAcrossForLabels(laid, horizontal, measure, {1});
        EXPECT_TRUE(labelsOnOtherLines(laid.edges, measure, {1}).empty()) << horizontal;
        EXPECT_GT(horizontal ? laid.size.height : laid.size.width,
                  horizontal ? before.height : before.width);
        EXPECT_EQ(horizontal ? laid.size.width : laid.size.height,
                  horizontal ? before.width : before.height);
        for (const auto& edge : laid.edges) {
            EXPECT_TRUE(onOutline(edge.points.front(), laid.nodes[0].frame)) << horizontal;
            EXPECT_TRUE(onOutline(edge.points.back(), laid.nodes[1].frame)) << horizontal;
            for (std::size_t k = 1; k < edge.points.size(); ++k)
                EXPECT_TRUE(std::abs(edge.points[k].x - edge.points[k - 1].x) < 0.01 ||
                            std::abs(edge.points[k].y - edge.points[k - 1].y) < 0.01)
                    << horizontal;
        }
        // The label stands by its own line, its plate within the gap a placement leaves.
        const auto& own = laid.edges[1];
        ASSERT_TRUE(own.labelPoint);
        const Rect plate = labelPlate(*own.labelPoint, measure(*own.label, labelFontSize));
        double gap = 1e9;
        for (std::size_t k = 1; k < own.points.size(); ++k) {
            const Point a = own.points[k - 1], b = own.points[k];
            const double dx = std::max(
                {std::min(a.x, b.x) - plate.maxX(), plate.minX() - std::max(a.x, b.x), 0.0});
            const double dy = std::max(
                {std::min(a.y, b.y) - plate.maxY(), plate.minY() - std::max(a.y, b.y), 0.0});
            gap = std::min(gap, std::hypot(dx, dy));
        }
        EXPECT_LE(gap, 7) << horizontal;
    }
}

}  // namespace
}  // namespace coralith
