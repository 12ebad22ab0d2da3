// Draws laid-out flowcharts into PNG files in the test output, so a reviewer can look at
// the routes, ports, labels and containers; the checks assert what a picture would show.
#include <gtest/gtest.h>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include "coralith/layout/layered/flowchart_layout_engine.h"
#include "coralith/layout/layered/route_geometry.h"
#include "route_clearance.h"
#include "tests/coralith/layout/fixed_metrics.h"
#include "tests/support/test_output.h"

namespace coralith {
namespace {

using Shape = Flowchart::NodeShape;

void savePicture(const FlowchartLayout& layout, const std::string& name) {
    constexpr double scale = 2;
    QImage image(static_cast<int>(layout.size.width * scale) + 1,
                 static_cast<int>(layout.size.height * scale) + 1, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    QFont font("DejaVu Sans");
    font.setPixelSize(9);
    painter.setFont(font);
    for (const auto& box : layout.containers) {
        painter.setPen(QPen(QColor(120, 120, 200), 1));
        painter.setBrush(QColor(235, 235, 250));
        painter.drawRect(QRectF(box.frame.x, box.frame.y, box.frame.width, box.frame.height));
        painter.drawText(QPointF(box.frame.x + 4, box.frame.y + 14),
                         QString::fromStdString(box.label));
    }
    for (const auto& node : layout.nodes) {
        const QRectF r(node.frame.x, node.frame.y, node.frame.width, node.frame.height);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(QColor(250, 240, 210));
        if (node.shape == Shape::diamond) {
            painter.drawPolygon(QPolygonF(
                {QPointF(r.center().x(), r.top()), QPointF(r.right(), r.center().y()),
                 QPointF(r.center().x(), r.bottom()), QPointF(r.left(), r.center().y())}));
        } else if (node.shape == Shape::circle) {
            painter.drawEllipse(r);
        } else {
            painter.drawRoundedRect(r, node.shape == Shape::rectangle ? 0 : 6,
                                    node.shape == Shape::rectangle ? 0 : 6);
        }
        painter.drawText(r, Qt::AlignCenter, QString::fromStdString(node.label));
    }
    for (const auto& edge : layout.edges) {
        painter.setPen(QPen(QColor(200, 40, 40), 1, edge.dashed ? Qt::DashLine : Qt::SolidLine));
        painter.setBrush(Qt::NoBrush);
        QPainterPath path(QPointF(edge.points.front().x, edge.points.front().y));
        for (const Point& p : edge.points)
            path.lineTo(p.x, p.y);
        painter.drawPath(path);
        painter.setBrush(QColor(200, 40, 40));
        painter.drawEllipse(QPointF(edge.end.x, edge.end.y), 2, 2);
        if (edge.labelPoint && edge.label) {
            painter.setPen(Qt::darkBlue);
            painter.drawText(QRectF(edge.labelPoint->x - 40, edge.labelPoint->y - 7, 80, 14),
                             Qt::AlignCenter, QString::fromStdString(*edge.label));
        }
    }
    painter.end();
    ASSERT_TRUE(image.save(QString::fromStdString(lumora::testing::outputPath(name))));
}

// The router joins points whose cross coordinates differ by at most 0.5 as if aligned.
bool isOrthogonal(const Route& route) {
    for (std::size_t i = 0; i + 1 < route.size(); ++i)
        if (std::abs(route[i].x - route[i + 1].x) > 0.5 &&
            std::abs(route[i].y - route[i + 1].y) > 0.5)
            return false;
    return true;
}

Flowchart sampleChart(Flowchart::Direction direction) {
    Flowchart chart;
    chart.direction = direction;
    chart.nodes = {{"start", "Start", Shape::rounded},     {"check", "Valid?", Shape::diamond},
                   {"fix", "Fix input", Shape::rectangle}, {"save", "Save", Shape::cylinder},
                   {"log", "Log", Shape::rectangle},       {"done", "Done", Shape::circle},
                   {"notify", "Notify", Shape::rectangle}};
    chart.edges = {{"start", "check"},
                   {"check", "save", "yes", false, true, false},
                   {"check", "fix", "no", false, true, false},
                   {"fix", "check", "retry", true, true, false},
                   {"save", "log"},
                   {"save", "done"},
                   {"log", "done"},
                   {"start", "notify", std::nullopt, true, true, false},
                   {"notify", "done"}};
    return chart;
}

TEST(LayoutPicture, FlowchartInBothOrientations) {
    for (const auto direction : {Flowchart::Direction::topDown, Flowchart::Direction::leftRight}) {
        const FlowchartLayout layout = DiagramLayoutEngine::layout(
            sampleChart(direction), testing::fixedMetrics(), DiagramSpacing::regular);
        savePicture(layout, direction == Flowchart::Direction::topDown ? "flowchart-td.png"
                                                                       : "flowchart-lr.png");
        for (const auto& edge : layout.edges) {
            EXPECT_TRUE(isOrthogonal(edge.points)) << [&] {
                std::string text;
                for (const Point& p : edge.points)
                    text += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ") ";
                return text;
            }();
            EXPECT_GE(edge.points.size(), 2u);
            EXPECT_LE(edge.points.back().x, layout.size.width);
            EXPECT_LE(edge.points.back().y, layout.size.height);
        }
        for (const auto& node : layout.nodes) {
            EXPECT_LE(node.frame.maxX(), layout.size.width);
            EXPECT_LE(node.frame.maxY(), layout.size.height);
        }
    }
}

TEST(LayoutPicture, NestedSubgraphs) {
    Flowchart chart = sampleChart(Flowchart::Direction::topDown);
    chart.subgraphs = {{"work", "Work", {"check", "fix"}, {"store"}, std::nullopt},
                       {"store", "Storage", {"save", "log"}, {}, Flowchart::Direction::leftRight}};
    const FlowchartLayout layout =
        DiagramLayoutEngine::layout(chart, testing::fixedMetrics(), DiagramSpacing::regular);
    savePicture(layout, "flowchart-subgraphs.png");
    ASSERT_EQ(layout.containers.size(), 2u);
    const Rect outer = layout.containers[0].frame;
    const Rect inner = layout.containers[1].frame;
    EXPECT_TRUE(outer.minX() <= inner.minX() && inner.maxX() <= outer.maxX() &&
                outer.minY() <= inner.minY() && inner.maxY() <= outer.maxY());
    for (const auto& node : layout.nodes) {
        if (node.id != "save" && node.id != "log")
            continue;
        EXPECT_TRUE(inner.minX() <= node.frame.minX() && node.frame.maxX() <= inner.maxX());
    }
}

// A tall subgraph box beside plain nodes: the edges from the plain nodes step sideways
// below the box, not across it.
TEST(LayoutPicture, TallBoxBesidePlainNodes) {
    Flowchart chart;
    for (const char* id : {"a", "b", "c", "P", "L", "Q", "R", "X", "Y"})
        chart.nodes.push_back({id, id, Shape::rectangle});
    chart.edges = {{"a", "b"}, {"b", "c"}, {"P", "L"}, {"Q", "S"},
                   {"R", "X"}, {"L", "Y"}, {"S", "Y"}, {"X", "Y"}};
    chart.subgraphs = {{"S", "S", {"a", "b", "c"}, {}, std::nullopt}};
    const FlowchartLayout layout =
        DiagramLayoutEngine::layout(chart, testing::fixedMetrics(), DiagramSpacing::regular);
    savePicture(layout, "flowchart-tall-box.png");
    for (const auto& edge : layout.edges)
        EXPECT_TRUE(testing::framesCrossed(layout, edge).empty());
}

// Edges kept apart: a fan into one node beside another, edges into a box under its title,
// and edges into nodes in a nested box with a long title. Their steps between layers lie on
// tracks of their own, off the nodes' faces, and no route passes a title.
TEST(LayoutPicture, EdgesApartAndOffTitles) {
    Flowchart fan;
    for (const char* id : {"a", "b", "c", "d", "e", "f", "g", "t", "u"})
        fan.nodes.push_back({id, id, Shape::rectangle});
    fan.edges = {{"a", "t"}, {"b", "t"}, {"c", "t"}, {"d", "t"}, {"e", "t"},
                 {"f", "t"}, {"a", "u"}, {"f", "u"}, {"g", "u"}};
    Flowchart boxes;
    for (const char* id : {"a", "b", "c", "d", "x", "y", "z", "p", "q", "r", "m", "n"})
        boxes.nodes.push_back({id, id, Shape::rectangle});
    boxes.edges = {{"a", "y"}, {"b", "y"}, {"c", "y"}, {"d", "y"}, {"x", "p"},
                   {"y", "q"}, {"z", "r"}, {"a", "m"}, {"d", "n"}};
    boxes.subgraphs = {{"S", "Fila", {"x", "y", "z", "p", "q", "r"}, {}, std::nullopt},
                       {"O", "Externo", {}, {"T"}, std::nullopt},
                       {"T", "Interno comprido", {"m", "n"}, {}, std::nullopt}};
    for (const auto& [chart, name] : {std::pair{fan, "flowchart-edges-apart.png"},
                                      std::pair{boxes, "flowchart-edges-off-titles.png"}}) {
        const FlowchartLayout layout =
            DiagramLayoutEngine::layout(chart, testing::fixedMetrics(), DiagramSpacing::regular);
        savePicture(layout, name);
        for (const auto& edge : layout.edges) {
            EXPECT_TRUE(isOrthogonal(edge.points)) << name;
            EXPECT_TRUE(testing::framesCrossed(layout, edge).empty()) << name;
        }
    }
}

// Decision diamonds with several ways in and out, in both orientations: each edge meets a
// diamond at a place of its own on its outline, spread over its faces and beside its side
// corners.
TEST(LayoutPicture, DecisionDiamonds) {
    Flowchart chart;
    chart.nodes = {{"web", "Web", Shape::rectangle},    {"app", "App", Shape::rectangle},
                   {"api", "API", Shape::rectangle},    {"auth", "Autorizado?", Shape::diamond},
                   {"no", "Recusar", Shape::rectangle}, {"kind", "Tipo?", Shape::diamond},
                   {"a", "Fluxo A", Shape::rectangle},  {"b", "Fluxo B", Shape::rectangle},
                   {"c", "Fluxo C", Shape::rectangle},  {"d", "Fluxo D", Shape::rectangle},
                   {"end", "Fim", Shape::stadium}};
    chart.edges = {{"web", "auth"}, {"app", "auth"}, {"api", "auth"}, {"auth", "kind"},
                   {"auth", "no"},  {"no", "web"},   {"kind", "a"},   {"kind", "b"},
                   {"kind", "c"},   {"kind", "d"},   {"a", "end"},    {"b", "end"},
                   {"c", "end"},    {"d", "end"},    {"d", "kind"}};
    for (const auto direction : {Flowchart::Direction::topDown, Flowchart::Direction::leftRight}) {
        chart.direction = direction;
        const FlowchartLayout layout =
            DiagramLayoutEngine::layout(chart, testing::fixedMetrics(), DiagramSpacing::regular);
        savePicture(layout, direction == Flowchart::Direction::topDown
                                ? "flowchart-decisions-td.png"
                                : "flowchart-decisions-lr.png");
        std::vector<Point> diamondEnds;
        for (const auto& edge : layout.edges) {
            EXPECT_TRUE(isOrthogonal(edge.points));
            for (const auto& node : layout.nodes) {
                const Rect& f = node.frame;
                for (const Point p : {edge.points.front(), edge.points.back()}) {
                    if (node.shape == Shape::diamond &&
                        std::abs(p.x - f.midX()) / (f.width / 2) +
                                std::abs(p.y - f.midY()) / (f.height / 2) <
                            1.01)
                        diamondEnds.push_back(p);
                }
            }
        }
        // Every end at a diamond is a place of its own.
        for (std::size_t i = 0; i < diamondEnds.size(); ++i)
            for (std::size_t j = i + 1; j < diamondEnds.size(); ++j)
                EXPECT_GT(std::hypot(diamondEnds[i].x - diamondEnds[j].x,
                                     diamondEnds[i].y - diamondEnds[j].y),
                          3);
    }
}

TEST(LayoutPicture, RandomChartWithLabelsAndCycles) {
    Flowchart chart;
    for (int i = 0; i < 24; ++i)
        chart.nodes.push_back(
            {testing::numbered("n", i), testing::numbered("N", i), Shape::rectangle});
    unsigned state = 7;
    const auto next = [&] { return state = state * 1103515245u + 12345u, (state >> 16) & 0x7fff; };
    for (int e = 0; e < 36; ++e) {
        const int from = static_cast<int>(next() % 23);
        const int to = std::min(23, from + 1 + static_cast<int>(next() % 5));
        Flowchart::Edge edge{
            chart.nodes[from].id, chart.nodes[to].id, std::nullopt, false, true, false};
        if (next() % 7 == 0)
            std::swap(edge.from, edge.to);
        if (next() % 4 == 0)
            edge.label = testing::numbered("e", e);
        chart.edges.push_back(std::move(edge));
    }
    chart.subgraphs = {{"g", "Group", {"n3", "n4", "n5"}, {}, std::nullopt}};
    const FlowchartLayout layout =
        DiagramLayoutEngine::layout(chart, testing::fixedMetrics(), DiagramSpacing::regular);
    savePicture(layout, "flowchart-random.png");
    for (const auto& edge : layout.edges)
        EXPECT_TRUE(isOrthogonal(edge.points));
}

}  // namespace
}  // namespace coralith
