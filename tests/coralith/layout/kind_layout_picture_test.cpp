// Draws the per-kind layouts of realistic diagrams into PNG files in the test output, so a
// reviewer can look at boxes, routes and labels; the checks assert what a picture shows:
// everything finite, boxes on the surface and apart from each other.
#include <gtest/gtest.h>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <variant>

#include "coralith/layout/diagram_layout_engine.h"
#include "coralith/parse/mermaid_parser.h"
#include "fixed_metrics.h"
#include "tests/support/test_output.h"

namespace coralith {
namespace {

using DiagramLayoutEngine::layout;

const QColor kPalette[] = {QColor(66, 133, 244), QColor(219, 68, 55),  QColor(244, 180, 0),
                           QColor(15, 157, 88),  QColor(171, 71, 188), QColor(0, 172, 193),
                           QColor(255, 112, 67), QColor(120, 144, 156)};

QColor paletteColor(int index, int alpha = 255) {
    QColor color = kPalette[static_cast<std::size_t>(std::abs(index)) % std::size(kPalette)];
    color.setAlpha(alpha);
    return color;
}

class Canvas {
  public:
    explicit Canvas(Size size)
        : image_(static_cast<int>(size.width * kScale) + 1,
                 static_cast<int>(size.height * kScale) + 1, QImage::Format_ARGB32) {
        image_.fill(Qt::white);
        painter_.begin(&image_);
        painter_.setRenderHint(QPainter::Antialiasing);
        painter_.scale(kScale, kScale);
        QFont font("DejaVu Sans");
        font.setPixelSize(9);
        painter_.setFont(font);
    }

    void box(const Rect& r, QColor fill, double radius = 0, QColor edge = Qt::black) {
        painter_.setPen(QPen(edge, 1));
        painter_.setBrush(fill);
        painter_.drawRoundedRect(rect(r), radius, radius);
    }
    void ellipse(const Rect& r, QColor fill) {
        painter_.setPen(QPen(Qt::black, 1));
        painter_.setBrush(fill);
        painter_.drawEllipse(rect(r));
    }
    void line(const Route& points, QColor color, double width = 1, bool dashed = false) {
        if (points.empty())
            return;
        painter_.setPen(QPen(color, width, dashed ? Qt::DashLine : Qt::SolidLine));
        painter_.setBrush(Qt::NoBrush);
        QPainterPath path(QPointF(points.front().x, points.front().y));
        for (const Point& p : points)
            path.lineTo(p.x, p.y);
        painter_.drawPath(path);
        painter_.setBrush(color);
        painter_.drawEllipse(QPointF(points.back().x, points.back().y), 1.5, 1.5);
    }
    void polygon(const std::vector<Point>& points, QColor fill) {
        QPolygonF polygon;
        for (const Point& p : points)
            polygon << QPointF(p.x, p.y);
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(fill);
        painter_.drawPolygon(polygon);
    }
    void text(Point center, const std::string& text, QColor color = Qt::black) {
        painter_.setPen(color);
        painter_.drawText(QRectF(center.x - 100, center.y - 7, 200, 14), Qt::AlignCenter,
                          QString::fromStdString(text));
    }
    void textIn(const Rect& r, const std::string& text, int flags = Qt::AlignCenter) {
        painter_.setPen(Qt::black);
        painter_.drawText(rect(r), flags, QString::fromStdString(text));
    }
    void save(const std::string& name) {
        painter_.end();
        ASSERT_TRUE(image_.save(QString::fromStdString(lumora::testing::outputPath(name))));
    }

  private:
    static constexpr double kScale = 2;
    static QRectF rect(const Rect& r) { return {r.x, r.y, r.width, r.height}; }
    QImage image_;
    QPainter painter_;
};

template <typename Record>
Record parsedRecord(const std::string& text) {
    auto diagram = MermaidParser::parse(text);
    EXPECT_TRUE(diagram.has_value()) << text;
    if (!diagram)
        return {};
    const auto* record = std::get_if<Record>(&diagram->value());
    EXPECT_NE(record, nullptr) << text;
    return record ? *record : Record{};
}

bool finite(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) &&
           std::isfinite(r.height);
}

// Boxes lie on the surface and do not overlap one another.
void expectApartOnSurface(const std::vector<Rect>& frames, Size size) {
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_TRUE(finite(frames[i]));
        EXPECT_GE(frames[i].minX(), 0);
        EXPECT_GE(frames[i].minY(), 0);
        EXPECT_LE(frames[i].maxX(), size.width + 0.001);
        EXPECT_LE(frames[i].maxY(), size.height + 0.001);
        for (std::size_t j = i + 1; j < frames.size(); ++j) {
            const Rect& a = frames[i];
            const Rect& b = frames[j];
            EXPECT_FALSE(a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() &&
                         b.minY() < a.maxY())
                << i << " overlaps " << j;
        }
    }
}

TEST(KindLayoutPictures, Sankey) {
    const SankeyDiagram diagram = parsedRecord<SankeyDiagram>(
        "sankey-beta\nCoal,Power,40\nGas,Power,25\nSolar,Power,10\nWind,Power,15\n"
        "Power,Homes,35\nPower,Industry,40\nPower,Losses,15\nGas,Heating,20\n"
        "Heating,Homes,18\nHeating,Losses,2\n");
    const SankeyLayout result = layout(diagram, testing::fixedMetrics());
    Canvas canvas(result.size);
    for (const auto& link : result.links)
        canvas.polygon({link.sourceTop, link.targetTop, link.targetBottom, link.sourceBottom},
                       paletteColor(link.colorIndex, 90));
    std::vector<Rect> bars;
    for (const auto& node : result.nodes) {
        canvas.box(node.rect, paletteColor(node.colorIndex));
        canvas.text(node.labelCenter, node.label);
        bars.push_back(node.rect);
    }
    canvas.save("sankey.png");
    expectApartOnSurface(bars, result.size);
}

TEST(KindLayoutPictures, ClassAndER) {
    const ClassDiagram classes = parsedRecord<ClassDiagram>(
        "classDiagram\nclass Animal {\n  +String name\n  +int age\n  +speak()\n}\n"
        "class Dog {\n  +fetch()\n}\nclass Cat {\n  +purr()\n}\nclass Owner {\n  +String name\n}\n"
        "Animal <|-- Dog\nAnimal <|-- Cat\nOwner --> Dog : walks\nOwner o-- Cat : feeds\n");
    const ClassLayout classLayout =
        layout(classes, testing::fixedMetrics(), DiagramSpacing::regular);
    Canvas canvas(classLayout.size);
    std::vector<Rect> frames;
    for (const auto& box : classLayout.boxes) {
        canvas.box(box.frame, QColor(250, 240, 210));
        canvas.textIn({box.frame.x, box.frame.y, box.frame.width, box.nameHeight}, box.name);
        double y = box.frame.y + box.nameHeight;
        for (const auto* rows : {&box.attributes, &box.methods})
            for (const auto& row : *rows) {
                canvas.textIn({box.frame.x + 6, y, box.frame.width, box.rowHeight}, row,
                              Qt::AlignLeft | Qt::AlignVCenter);
                y += box.rowHeight;
            }
        frames.push_back(box.frame);
    }
    for (const auto& edge : classLayout.edges) {
        canvas.line(edge.points, QColor(200, 40, 40));
        if (edge.label && edge.labelAnchor)
            canvas.text(*edge.labelAnchor, *edge.label, Qt::darkBlue);
    }
    canvas.save("class.png");
    expectApartOnSurface(frames, classLayout.size);

    const ERDiagram er = parsedRecord<ERDiagram>(
        "erDiagram\nCUSTOMER ||--o{ ORDER : places\nORDER ||--|{ LINE : contains\n"
        "PRODUCT ||--o{ LINE : \"ordered in\"\nCUSTOMER {\n  string name PK\n  string email UK\n}\n"
        "ORDER {\n  int id PK\n  int customer FK\n}\n");
    const ERLayout erLayout = layout(er, testing::fixedMetrics(), DiagramSpacing::regular);
    Canvas erCanvas(erLayout.size);
    frames.clear();
    for (const auto& box : erLayout.boxes) {
        erCanvas.box(box.frame, QColor(220, 240, 250));
        erCanvas.textIn({box.frame.x, box.frame.y, box.frame.width, box.nameHeight}, box.name);
        double y = box.frame.y + box.nameHeight;
        for (const auto& attribute : box.attributes) {
            erCanvas.textIn({box.frame.x + 6, y, box.frame.width, box.rowHeight},
                            attribute.type + "  " + attribute.name + "   " + attribute.keyBadge(),
                            Qt::AlignLeft | Qt::AlignVCenter);
            y += box.rowHeight;
        }
        frames.push_back(box.frame);
    }
    for (const auto& edge : erLayout.edges) {
        erCanvas.line(edge.points, QColor(200, 40, 40), 1, !edge.identifying);
        if (edge.labelAnchor)
            erCanvas.text(*edge.labelAnchor, edge.label, Qt::darkBlue);
    }
    erCanvas.save("er.png");
    expectApartOnSurface(frames, erLayout.size);
}

TEST(KindLayoutPictures, State) {
    const StateDiagram diagram = parsedRecord<StateDiagram>(
        "stateDiagram-v2\n[*] --> Idle\nIdle --> Working : start\nstate Working {\n"
        "  [*] --> Loading\n  Loading --> Ready\n  state Ready {\n    [*] --> Shown\n  }\n}\n"
        "Working --> Check : done\nstate Check <<choice>>\nCheck --> Idle : again\n"
        "Check --> [*]\n");
    const StateLayout result = layout(diagram, testing::fixedMetrics(), DiagramSpacing::regular);
    Canvas canvas(result.size);
    for (const auto& container : result.containers) {
        canvas.box(container.frame, QColor(235, 235, 250 - 20 * container.depth), 8);
        canvas.textIn(
            {container.frame.x, container.frame.y, container.frame.width, container.titleHeight},
            container.label);
    }
    for (const auto& node : result.nodes) {
        if (node.kind == StateLayout::NodeKind::start || node.kind == StateLayout::NodeKind::end)
            canvas.ellipse(node.frame, Qt::black);
        else
            canvas.box(node.frame, QColor(250, 240, 210), 6);
        canvas.textIn(node.frame, node.label);
    }
    for (const auto& edge : result.edges) {
        canvas.line(edge.points, QColor(200, 40, 40));
        if (edge.label && edge.labelAnchor)
            canvas.text(*edge.labelAnchor, *edge.label, Qt::darkBlue);
    }
    canvas.save("state.png");
    std::vector<Rect> frames;
    for (const auto& node : result.nodes)
        frames.push_back(node.frame);
    expectApartOnSurface(frames, result.size);
}

TEST(KindLayoutPictures, RequirementAndC4) {
    const RequirementDiagram requirements = parsedRecord<RequirementDiagram>(
        "requirementDiagram\nrequirement login {\n  id: 1\n  text: users sign in with a "
        "password or a key\n  risk: high\n  verifymethod: test\n}\n"
        "performanceRequirement fast {\n  id: 1.1\n  text: sign in takes under a second\n}\n"
        "designConstraint audit {\n  id: 2\n}\nelement portal {\n  type: web app\n"
        "  docref: docs/portal.md\n}\nelement tests {\n  type: suite\n}\n"
        "portal - satisfies -> login\nfast - derives -> login\ntests - verifies -> fast\n"
        "audit - refines -> login\n");
    const RequirementLayout requirementLayout = layout(requirements, testing::fixedMetrics());
    Canvas canvas(requirementLayout.size);
    std::vector<Rect> frames;
    for (const auto& box : requirementLayout.boxes) {
        canvas.box(box.frame, paletteColor(box.colorIndex, 60));
        std::string text = box.stereotype + "\n" + box.name;
        for (const auto& line : box.detailLines)
            text += "\n" + line;
        canvas.textIn(box.frame.outset(-6, -6), text, Qt::AlignTop | Qt::AlignHCenter);
        frames.push_back(box.frame);
    }
    for (const auto& edge : requirementLayout.edges) {
        canvas.line(edge.points, QColor(200, 40, 40));
        canvas.text(polylinePoint(edge.points, 0.5), edge.label, Qt::darkBlue);
    }
    canvas.save("requirement.png");
    expectApartOnSurface(frames, requirementLayout.size);

    const C4Diagram c4 = parsedRecord<C4Diagram>(
        "C4Container\ntitle Web shop\nPerson(customer, \"Customer\", \"Buys things online\")\n"
        "Container(web, \"Web app\", \"TypeScript\", \"Shows the catalogue and the basket\")\n"
        "Container(api, \"API\", \"Go\", \"Takes orders\")\n"
        "ContainerDb(db, \"Orders\", \"Postgres\", \"Keeps orders\")\n"
        "System_Ext(mail, \"Mail\", \"Sends receipts\")\n"
        "Rel(customer, web, \"Uses\", \"HTTPS\")\nRel(web, api, \"Calls\", \"JSON\")\n"
        "Rel(api, db, \"Reads and writes\")\nRel(api, mail, \"Sends\")\n"
        "Rel(customer, db, \"Audits\")\n");
    const C4Layout c4Layout = layout(c4, testing::fixedMetrics());
    Canvas c4Canvas(c4Layout.size);
    frames.clear();
    for (const auto& box : c4Layout.boxes) {
        c4Canvas.box(box.frame, paletteColor(box.colorIndex, box.external ? 40 : 90), 6);
        std::string text = box.stereotype;
        for (const auto& line : box.titleLines)
            text += "\n" + line;
        for (const auto& line : box.detailLines)
            text += "\n" + line;
        c4Canvas.textIn(box.frame.outset(-4, -4), text, Qt::AlignTop | Qt::AlignHCenter);
        frames.push_back(box.frame);
    }
    for (const auto& edge : c4Layout.edges) {
        c4Canvas.line(edge.points, QColor(200, 40, 40));
        if (edge.label)
            c4Canvas.text(edge.labelPoint, *edge.label, Qt::darkBlue);
    }
    c4Canvas.save("c4.png");
    expectApartOnSurface(frames, c4Layout.size);
}

TEST(KindLayoutPictures, Architecture) {
    const ArchitectureDiagram diagram = parsedRecord<ArchitectureDiagram>(
        "architecture-beta\ngroup web(cloud)[Web]\ngroup data(database)[Data]\n"
        "service lb(internet)[Balancer] in web\nservice app1(server)[App one] in web\n"
        "service app2(server)[App two] in web\nservice db(database)[Primary] in data\n"
        "service replica(database)[Replica] in data\nservice cache(disk)[Cache] in data\n"
        "junction hub\nservice cdn(internet)[CDN]\n"
        "lb:B -- T:app1\nlb:R -- L:app2\napp1:R -- L:db\napp2 -- db\ndb:B -- T:replica\n"
        "app1 -- cache\ncdn -- lb\nhub -- cdn\n");
    const ArchitectureLayout result =
        layout(diagram, testing::fixedMetrics(), DiagramSpacing::regular);
    Canvas canvas(result.size);
    for (const auto& group : result.groups) {
        canvas.box(group.frame, paletteColor(group.colorIndex, 30), 6,
                   paletteColor(group.colorIndex));
        canvas.text({group.titleOrigin.x + 30, group.titleOrigin.y}, group.label);
    }
    std::vector<Rect> frames;
    for (const auto& service : result.services) {
        canvas.box(service.frame, paletteColor(service.colorIndex, 120),
                   service.isJunction ? 8 : 3);
        canvas.textIn(service.frame, service.label);
        frames.push_back(service.frame);
    }
    for (const auto& edge : result.edges)
        canvas.line(edge.points, QColor(40, 40, 40), 1.2);
    canvas.save("architecture.png");
    expectApartOnSurface(frames, result.size);
    // Routes keep clear of every box they do not start or end at.
    for (const auto& edge : result.edges)
        for (std::size_t k = 1; k + 2 < edge.points.size(); ++k)
            for (const Rect& frame : frames)
                EXPECT_EQ(segmentInsideLength(edge.points[k], edge.points[k + 1], frame), 0);
}

TEST(KindLayoutPictures, SwimlaneGanttAndBlock) {
    const SwimlaneDiagram swimlane = parsedRecord<SwimlaneDiagram>(
        "swimlane\nsubgraph Sales [\"Sales team\"]\nLead[New lead] --> Call\nCall --> Offer\n"
        "end\nsubgraph Ops [\"Operations\"]\nOffer --> Check{In stock?}\nCheck -->|yes| Ship\n"
        "Check -.->|no| Call\nend\nsubgraph Finance\nShip --> Invoice\nInvoice --> Paid\nend\n");
    const SwimlaneLayout swimlaneLayout = layout(swimlane, testing::fixedMetrics());
    Canvas canvas(swimlaneLayout.size);
    for (std::size_t i = 0; i < swimlaneLayout.lanes.size(); ++i) {
        canvas.box(swimlaneLayout.lanes[i].band, paletteColor(static_cast<int>(i), 30));
        canvas.text({swimlaneLayout.lanes[i].band.x + 30, swimlaneLayout.lanes[i].band.y + 8},
                    swimlaneLayout.lanes[i].label);
    }
    std::vector<Rect> frames;
    for (const auto& node : swimlaneLayout.nodes) {
        canvas.box(node.frame, QColor(250, 240, 210),
                   node.shape == Flowchart::NodeShape::diamond ? 12 : 3);
        canvas.textIn(node.frame, node.label);
        frames.push_back(node.frame);
    }
    for (const auto& edge : swimlaneLayout.edges) {
        canvas.line(edge.points, QColor(200, 40, 40), 1, edge.dashed);
        if (edge.label && edge.labelCenter)
            canvas.text(*edge.labelCenter, *edge.label, Qt::darkBlue);
    }
    canvas.save("swimlane.png");
    expectApartOnSurface(frames, swimlaneLayout.size);

    const GanttChart gantt = parsedRecord<GanttChart>(
        "gantt\ntitle Release\ndateFormat YYYY-MM-DD\nsection Design\nSketch : s1, "
        "2024-01-01, 5d\nReview : s2, after s1, 3d\nsection Build\nCore : b1, after s2, 12d\n"
        "Tests : active, b2, after s2, 8d\nsection Ship\nLaunch : milestone, m1, after b1, 0d\n"
        "Support : crit, p1, after b1, 10d\n");
    const GanttLayout ganttLayout = layout(gantt, testing::fixedMetrics());
    Canvas ganttCanvas(ganttLayout.size);
    for (const auto& band : ganttLayout.sections)
        ganttCanvas.box(band.frame, paletteColor(band.colorIndex, 30), 0, Qt::transparent);
    for (const auto& tick : ganttLayout.ticks) {
        ganttCanvas.line({{tick.x, tick.top}, {tick.x, tick.bottom}}, Qt::lightGray);
        ganttCanvas.text({tick.x, tick.bottom + 8}, tick.label);
    }
    for (const auto& bar : ganttLayout.bars) {
        if (bar.isMilestone)
            ganttCanvas.box(bar.frame, Qt::black, 7);
        else
            ganttCanvas.box(bar.frame, paletteColor(static_cast<int>(bar.status)), 2);
        ganttCanvas.textIn({0, bar.labelPoint.y - 7, bar.labelPoint.x, 14}, bar.label,
                           Qt::AlignRight | Qt::AlignVCenter);
    }
    ganttCanvas.save("gantt.png");
    for (const auto& bar : ganttLayout.bars)
        EXPECT_LE(bar.frame.maxX(), ganttLayout.size.width);

    const BlockDiagram block = parsedRecord<BlockDiagram>(
        "block-beta\ncolumns 3\nin[\"Input\"] space proc(\"Process\")\nstore[(\"Store\")] "
        "check((\"Check\")) out[\"Output\"]\nlog[\"Log\"]\nin --> proc\nproc --> out\n"
        "in --> check\ncheck -->|ok| log\nstore --> store\nlog --> proc\n");
    const BlockLayout blockLayout = layout(block, testing::fixedMetrics());
    Canvas blockCanvas(blockLayout.size);
    frames.clear();
    for (const auto& node : blockLayout.nodes) {
        if (node.shape == BlockDiagram::Shape::circle)
            blockCanvas.ellipse(node.frame, paletteColor(node.colorIndex, 90));
        else
            blockCanvas.box(node.frame, paletteColor(node.colorIndex, 90),
                            node.shape == BlockDiagram::Shape::rounded ? 8 : 0);
        blockCanvas.textIn(node.frame, node.label);
        frames.push_back(node.frame);
    }
    for (const auto& edge : blockLayout.edges) {
        blockCanvas.line(edge.points, QColor(200, 40, 40));
        if (edge.label)
            blockCanvas.text(polylinePoint(edge.points, 0.5), *edge.label, Qt::darkBlue);
    }
    blockCanvas.save("block.png");
    expectApartOnSurface(frames, blockLayout.size);
}

}  // namespace
}  // namespace coralith
