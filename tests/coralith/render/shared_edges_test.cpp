#include <gtest/gtest.h>

#include <QPainter>

#include "coralith/render/diagram_text.h"
#include "coralith/render/shared_edges.h"
#include "render_fixtures.h"

namespace coralith {
namespace {

using namespace DiagramRenderer;

TEST(SharedEdgesTest, CornersTakeHalfTheShorterLegUpToFive) {
    EXPECT_DOUBLE_EQ(cornerRadius({0, 0}, {4, 0}, {4, 100}), 2);
    EXPECT_DOUBLE_EQ(cornerRadius({0, 0}, {40, 0}, {40, 100}), 5);
    QPainterPath straight;
    appendRoundedPolyline({{0, 0}, {100, 0}}, straight);
    EXPECT_EQ(straight.elementCount(), 2);
    QPainterPath single;
    appendRoundedPolyline({{5, 5}}, single);
    EXPECT_TRUE(single.isEmpty());
    // The corner starts 5 points before the bend and ends 5 points after it.
    QPainterPath bent;
    appendRoundedPolyline({{0, 0}, {40, 0}, {40, 100}}, bent);
    EXPECT_EQ(bent.elementAt(1).x, 35);
    EXPECT_EQ(QPointF(bent.elementAt(4)), QPointF(40, 5));
}

TEST(SharedEdgesTest, HexagonInset) {
    const QPainterPath wide = hexagonPath({0, 0, 100, 40});
    EXPECT_EQ(wide.elementAt(1).x, 20);
    const QPainterPath narrow = hexagonPath({0, 0, 50, 40});
    EXPECT_EQ(narrow.elementAt(1).x, 11);
}

TEST(SharedEdgesTest, LabelPlacement) {
    std::vector<Rect> placed;
    const Point onLine = labelAnchor({{0, 50}, {200, 50}}, "ok", {300, 300}, {}, placed);
    EXPECT_EQ(onLine, (Point{100, 50}));
    ASSERT_EQ(placed.size(), 1u);

    const Size box = measure("retry", 10.5, FontWeight::regular);
    const double w = box.width + 6;
    std::vector<Rect> none;
    const Point right = labelAnchor({{100, 0}, {100, 300}}, "retry", {400, 400}, {}, none);
    EXPECT_DOUBLE_EQ(right.x, 100 + w / 2 + 6);
    EXPECT_DOUBLE_EQ(right.y, 150);
    std::vector<Rect> again;
    const Point left =
        labelAnchor({{100, 0}, {100, 300}}, "retry", {400, 400}, {{110, 100, 80, 100}}, again);
    EXPECT_DOUBLE_EQ(left.x, 100 - w / 2 - 6);

    std::vector<Rect> diagonal;
    EXPECT_EQ(labelAnchor({{0, 0}, {100, 100}}, "x", {400, 400}, {}, diagonal), (Point{50, 50}));
}

TEST(SharedEdgesTest, ShaftsSkipSinglePointsAndDashApart) {
    const QImage image = testing::drawn(120, 40, 2, [](QPainter& painter) {
        strokeEdgeShafts(
            {{{{10, 10}, {110, 10}}, false}, {{{10, 30}, {110, 30}}, true}, {{{60, 20}}, false}},
            Qt::black, painter);
    });
    EXPECT_GT(testing::alphaAt(image, 2, 60, 10), 0);
    EXPECT_EQ(testing::alphaAt(image, 2, 60, 20), 0);
    // 4 on, 3 off from the start: 10–14 drawn, 14–17 blank.
    EXPECT_GT(testing::alphaAt(image, 2, 12, 30), 0);
    EXPECT_EQ(testing::alphaAt(image, 2, 15.5, 30), 0);
}

}  // namespace
}  // namespace coralith
