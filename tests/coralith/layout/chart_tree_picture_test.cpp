// Draws the chart, tree, board and method layouts of realistic diagrams into PNG files in
// the test output, so a reviewer can see the geometry; the checks assert what a picture
// would show (everything on the surface, finite, in its place).
#include <gtest/gtest.h>

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cmath>
#include <functional>
#include <memory>
#include <variant>

#include "coralith/layout/diagram_layout_engine.h"
#include "coralith/parse/mermaid_parser.h"
#include "tests/support/test_output.h"

namespace coralith {
namespace {

QFont fontOf(double size) {
    QFont font("DejaVu Sans");
    font.setPixelSize(static_cast<int>(std::lround(size * 0.9)));
    return font;
}

Size measured(std::string_view text, double size) {
    const QFontMetricsF metrics(fontOf(size));
    return {
        metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<int>(text.size()))),
        metrics.height()};
}

QColor palette(int index) {
    static const QColor colours[] = {{66, 133, 244}, {219, 68, 55},  {244, 180, 0},
                                     {15, 157, 88},  {171, 71, 188}, {0, 172, 193}};
    return colours[static_cast<std::size_t>(std::abs(index)) % 6];
}

QColor light(int index) {
    return palette(index).lighter(170);
}
QPointF q(Point p) {
    return {p.x, p.y};
}
QRectF q(const Rect& r) {
    return {r.x, r.y, r.width, r.height};
}
QString s(const std::string& text) {
    return QString::fromStdString(text);
}

// A canvas the size of the layout's surface, drawn at twice the scale.
class Canvas {
  public:
    explicit Canvas(Size size)
        : image_(static_cast<int>(size.width * 2) + 1, static_cast<int>(size.height * 2) + 1,
                 QImage::Format_ARGB32) {
        image_.fill(Qt::white);
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setRenderHint(QPainter::Antialiasing);
        painter_->scale(2, 2);
        painter_->setFont(fontOf(10.5));
    }

    QPainter& p() { return *painter_; }

    void box(const Rect& r, QColor fill, QColor line = Qt::black) {
        painter_->setPen(QPen(line, 1));
        painter_->setBrush(fill);
        painter_->drawRect(q(r));
    }
    void text(Point at, const std::string& value, Qt::Alignment align = Qt::AlignCenter,
              double size = 10.5) {
        painter_->setFont(fontOf(size));
        painter_->setPen(Qt::black);
        QRectF area(at.x - 300, at.y - 10, 600, 20);
        if (align & Qt::AlignLeft)
            area.moveLeft(at.x);
        if (align & Qt::AlignRight)
            area.moveRight(at.x);
        painter_->drawText(area, static_cast<int>(align | Qt::AlignVCenter), s(value));
    }
    void textIn(const Rect& r, const std::string& value, double size = 10.5) {
        painter_->setFont(fontOf(size));
        painter_->setPen(Qt::black);
        painter_->drawText(q(r), Qt::AlignCenter, s(value));
    }
    void line(Point a, Point b, QColor colour = Qt::darkGray, double width = 1) {
        painter_->setPen(QPen(colour, width));
        painter_->drawLine(q(a), q(b));
    }
    void polyline(const std::vector<Point>& points, QColor colour, bool closed = false) {
        if (points.empty())
            return;
        QPainterPath path(q(points.front()));
        for (const Point& point : points)
            path.lineTo(q(point));
        if (closed)
            path.closeSubpath();
        painter_->setPen(QPen(colour, 1.2));
        painter_->setBrush(Qt::NoBrush);
        painter_->drawPath(path);
    }
    void dot(Point at, double radius, QColor fill) {
        painter_->setPen(QPen(Qt::black, 0.8));
        painter_->setBrush(fill);
        painter_->drawEllipse(q(at), radius, radius);
    }
    void save(const std::string& name) {
        painter_->end();
        ASSERT_TRUE(image_.save(QString::fromStdString(lumora::testing::outputPath(name))));
    }

  private:
    QImage image_;
    std::unique_ptr<QPainter> painter_;
};

template <typename Record>
Record parsed(const std::string& text) {
    const auto diagram = MermaidParser::parse(text);
    EXPECT_TRUE(diagram && std::holds_alternative<Record>(diagram->value())) << text;
    return diagram ? std::get<Record>(diagram->value()) : Record{};
}

void expectOnSurface(const Rect& r, Size size) {
    EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) &&
                std::isfinite(r.height));
    EXPECT_GE(r.minX(), -0.001);
    EXPECT_GE(r.minY(), -0.001);
    EXPECT_LE(r.maxX(), size.width + 0.001);
    EXPECT_LE(r.maxY(), size.height + 0.001);
}

void drawBands(Canvas& canvas, const std::vector<TimelineLayout::SectionBand>& bands, Size size) {
    for (const auto& band : bands) {
        canvas.box(band.frame, light(band.colorIndex).lighter(115), Qt::lightGray);
        canvas.text({band.frame.x + 6, band.frame.y + 11}, band.name, Qt::AlignLeft);
        expectOnSurface(band.frame, size);
    }
}

TEST(ChartTreePicture, Mindmap) {
    const auto layout = DiagramLayoutEngine::layout(parsed<Mindmap>(R"(mindmap
  root((Launch))
    Research
      Interviews
      Surveys
    Design
      Sketches
      Prototype in the lab
        Paper
        Clickable
    Build
)"),
                                                    measured);
    Canvas canvas(layout.size);
    for (const auto& edge : layout.edges)
        canvas.line(edge.from, edge.to, palette(edge.colorIndex));
    for (const auto& node : layout.nodes) {
        canvas.box(node.frame, light(node.colorIndex));
        canvas.textIn(node.frame, node.label, 12);
        expectOnSurface(node.frame, layout.size);
    }
    canvas.save("mindmap.png");
}

TEST(ChartTreePicture, Timeline) {
    const auto layout = DiagramLayoutEngine::layout(parsed<Timeline>(R"(timeline
    title History of the team
    section Early days
    2019 : Founded : First hire
    2020 : Seed round
    section Growth
    2021 : Second office : Product launch : Hundred customers
    2022 : Series A
    2023 : Profitable
)"),
                                                    measured);
    Canvas canvas(layout.size);
    drawBands(canvas, layout.sections, layout.size);
    canvas.line({layout.spineX, layout.spineTop}, {layout.spineX, layout.spineBottom}, Qt::black,
                2);
    for (const auto& period : layout.periods) {
        canvas.dot(period.dot, 4, Qt::black);
        canvas.text(period.labelPoint, period.label, Qt::AlignRight);
        for (const auto& event : period.events) {
            canvas.box(event.frame, light(event.colorIndex));
            canvas.textIn(event.frame, event.text, 12);
            expectOnSurface(event.frame, layout.size);
        }
    }
    if (layout.title)
        canvas.text({layout.size.width / 2, 20}, *layout.title, Qt::AlignCenter, 12);
    canvas.save("timeline.png");
}

TEST(ChartTreePicture, XYChart) {
    const auto layout = DiagramLayoutEngine::layout(parsed<XYChart>(R"(xychart-beta
    title "Sales Revenue"
    x-axis "Month" [jan, feb, mar, apr, may, jun]
    y-axis "Revenue" -2000 --> 11000
    bar [5000, 6000, -1500, 8200, 9500, 10500]
    bar [3000, 2000, 4000, 4100, 3900, 5000]
    line [5000, 6000, 7500, 8200, 9500, 10500]
)"),
                                                    measured);
    Canvas canvas(layout.size);
    canvas.box(layout.plotRect, Qt::white, Qt::gray);
    for (const auto& bar : layout.bars) {
        canvas.box(bar.frame, palette(bar.colorIndex));
        expectOnSurface(bar.frame, layout.size);
    }
    for (const auto& line : layout.lines)
        canvas.polyline(line.points, palette(line.colorIndex));
    for (const auto& label : layout.xLabels)
        canvas.text(label.center, label.text);
    for (const auto& label : layout.yLabels)
        canvas.text(label.center, label.text, Qt::AlignRight);
    if (layout.xAxisTitle)
        canvas.text(layout.xAxisTitle->center, layout.xAxisTitle->text);
    if (layout.yAxisTitle) {
        canvas.p().save();
        canvas.p().translate(q(layout.yAxisTitle->center));
        canvas.p().rotate(-90);
        canvas.text({0, 0}, layout.yAxisTitle->text);
        canvas.p().restore();
    }
    canvas.text({layout.size.width / 2, 20}, *layout.title, Qt::AlignCenter, 12);
    canvas.save("xychart.png");
}

TEST(ChartTreePicture, Quadrant) {
    const auto layout = DiagramLayoutEngine::layout(parsed<QuadrantChart>(R"(quadrantChart
    title Reach and engagement of campaigns
    x-axis Low Reach --> High Reach
    y-axis Low Engagement --> High Engagement
    quadrant-1 We should expand
    quadrant-2 Need to promote
    quadrant-3 Re-evaluate
    quadrant-4 May be improved
    Campaign A: [0.3, 0.6]
    Campaign B: [0.45, 0.23]
    Campaign C: [0.57, 0.69]
    Campaign D: [0.78, 0.34]
    Campaign E: [0.40, 0.34]
    Campaign F: [0.95, 0.95]
)"),
                                                    measured);
    Canvas canvas(layout.size);
    for (std::size_t i = 0; i < layout.quadrantRects.size(); ++i)
        canvas.box(layout.quadrantRects[i], light(static_cast<int>(i)), Qt::gray);
    for (const auto& label : layout.quadrantLabels)
        canvas.text(label.center, label.text, Qt::AlignCenter, 12);
    for (const auto& label : layout.xAxisLabels)
        canvas.text(label.center, label.text);
    for (const auto& label : layout.yAxisLabels) {
        canvas.p().save();
        canvas.p().translate(q(label.center));
        canvas.p().rotate(-90);
        canvas.text({0, 0}, label.text);
        canvas.p().restore();
    }
    for (const auto& point : layout.points) {
        canvas.dot(point.position, layout.dotRadius, palette(1));
        canvas.text(point.labelPoint, point.label, Qt::AlignLeft);
        EXPECT_LE(point.labelPoint.x + measured(point.label, 10.5).width, layout.size.width);
    }
    canvas.text({layout.size.width / 2, 20}, *layout.title, Qt::AlignCenter, 12);
    canvas.save("quadrant.png");
}

TEST(ChartTreePicture, Radar) {
    const auto layout = DiagramLayoutEngine::layout(parsed<RadarChart>(R"(radar-beta
  title Grades
  axis m["Math"], s["Science"], e["English"]
  axis h["History"], g["Geography"], a["Art"]
  curve a["Alice"]{85, 90, 80, 70, 75, 90}
  curve b["Bob"]{m: 70, s: 75, e: 85, h: 80, g: 85, a: 95}
  curve c["Carol"]{60, 95, 70, 90, 65, 40}
  max 100
  min 0
  ticks 4
)"),
                                                    measured);
    Canvas canvas(layout.size);
    for (const auto& ring : layout.rings)
        canvas.polyline(ring.points, Qt::lightGray, true);
    for (const auto& spoke : layout.spokes) {
        canvas.line(layout.center, spoke.end, Qt::lightGray);
        canvas.text(spoke.labelPoint, spoke.label);
    }
    for (const auto& curve : layout.curves)
        canvas.polyline(curve.points, palette(curve.colorIndex), true);
    for (const auto& entry : layout.legend) {
        canvas.box(Rect::centeredAt(entry.swatchCenter, {10, 10}), palette(entry.colorIndex));
        canvas.text(entry.labelPoint, entry.label, Qt::AlignLeft);
        EXPECT_LE(entry.labelPoint.y, layout.size.height - 14);
    }
    canvas.text({layout.size.width / 2, 20}, *layout.title, Qt::AlignCenter, 12);
    canvas.save("radar.png");
}

TEST(ChartTreePicture, GitGraph) {
    const auto layout = DiagramLayoutEngine::layout(parsed<GitGraph>(R"(gitGraph
    commit id: "Initial"
    branch develop
    checkout develop
    commit tag: "v0.1"
    commit id: "feature-work"
    checkout main
    commit
    merge develop id: "release" tag: "v1.0"
    branch hotfix
    commit id: "fix"
    checkout main
    merge hotfix
    checkout develop
    commit
)"),
                                                    measured);
    Canvas canvas(layout.size);
    for (const auto& edge : layout.edges)
        canvas.line(edge.from, edge.to, palette(edge.colorIndex), 2);
    for (const auto& lane : layout.laneLabels)
        canvas.text(lane.point, lane.name, Qt::AlignLeft);
    for (const auto& commit : layout.commits) {
        canvas.dot(commit.center, commit.isMerge ? 6 : 5, palette(commit.colorIndex));
        if (commit.label)
            canvas.text(*commit.labelCenter, *commit.label);
        if (commit.tag)
            canvas.text({commit.center.x, commit.center.y - 12}, "[" + *commit.tag + "]");
    }
    canvas.save("git-graph.png");
}

TEST(ChartTreePicture, Journey) {
    const auto layout = DiagramLayoutEngine::layout(parsed<UserJourney>(R"(journey
    title My working day
    section Go to work
      Make tea: 5: Me
      Go upstairs: 3: Me
      Do work: 1: Me, Cat
    section Go home
      Go downstairs: 5: Me
      Sit down: 5: Me
    section Evening
      Read a long book about distant places: 4: Me, Cat, Dog
)"),
                                                    measured);
    Canvas canvas(layout.size);
    drawBands(canvas, layout.sections, layout.size);
    for (const auto& task : layout.tasks) {
        canvas.dot(task.scoreCenter, layout.scoreDiameter / 2, light(task.score));
        canvas.text(task.scoreCenter, std::to_string(task.score));
        canvas.text(task.labelPoint, task.label, Qt::AlignLeft);
        canvas.text(task.actorsPoint, task.actors, Qt::AlignLeft);
    }
    canvas.text({layout.size.width / 2, 20}, *layout.title, Qt::AlignCenter, 12);
    canvas.save("journey.png");
}

TEST(ChartTreePicture, Kanban) {
    const auto layout = DiagramLayoutEngine::layout(parsed<KanbanBoard>(R"(kanban
  Todo
    [Create Documentation]
    docs[Create Blog about the new diagram]
  id7[In progress]
    id6[Create renderer so that it works in all cases. We also add some extra text here for testing purposes. And some more just for the extra flare.]
  id9[Ready for deploy]
    id8[Design grammar]@{ assigned: 'knsv' }
  id10[Ready for test]
    id4[Create parsing tests]@{ ticket: MC-2038, assigned: 'K.Sveidqvist', priority: 'High' }
)"),
                                                    measured);
    Canvas canvas(layout.size);
    for (const auto& column : layout.columns) {
        canvas.box(column.headerFrame, light(column.colorIndex));
        canvas.textIn(column.headerFrame, column.title, 12);
    }
    for (const auto& card : layout.cards) {
        canvas.box(card.frame, QColor(250, 250, 240), palette(card.colorIndex));
        for (std::size_t i = 0; i < card.lines.size(); ++i)
            canvas.text({card.frame.x + 9, card.frame.y + 16 + 15 * static_cast<double>(i)},
                        card.lines[i], Qt::AlignLeft, 12);
        if (card.ticket)
            canvas.text({card.frame.x + 9, card.frame.maxY() - 12}, *card.ticket, Qt::AlignLeft);
        for (const auto& line : card.lines)
            EXPECT_TRUE(measured(line, 12).width <= 154 || line.find(' ') == std::string::npos);
        expectOnSurface(card.frame, layout.size);
    }
    canvas.save("kanban.png");
}

TEST(ChartTreePicture, Packet) {
    const auto layout = DiagramLayoutEngine::layout(parsed<PacketDiagram>(R"mmd(packet-beta
title TCP Packet
0-15: "Source Port"
16-31: "Destination Port"
32-63: "Sequence Number"
64-95: "Acknowledgment Number"
96-99: "Data Offset"
100-105: "Reserved"
106: "URG"
107: "ACK"
108: "PSH"
109: "RST"
110: "SYN"
111: "FIN"
112-127: "Window"
128-143: "Checksum"
144-159: "Urgent Pointer"
160-191: "(Options and Padding)"
192-255: "Data (variable length)"
)mmd"),
                                                    measured);
    Canvas canvas(layout.size);
    for (const auto& segment : layout.segments) {
        canvas.box(segment.frame, light(segment.colorIndex));
        if (segment.labelMode == PacketLayout::LabelMode::horizontal) {
            canvas.textIn(segment.frame, segment.label);
        } else if (segment.labelMode == PacketLayout::LabelMode::vertical) {
            canvas.p().save();
            canvas.p().translate(q(segment.frame.center()));
            canvas.p().rotate(-90);
            canvas.text({0, 0}, segment.label);
            canvas.p().restore();
        }
        expectOnSurface(segment.frame, layout.size);
    }
    canvas.text({layout.size.width / 2, 20}, *layout.title, Qt::AlignCenter, 12);
    canvas.save("packet.png");
}

TEST(ChartTreePicture, Treemap) {
    const auto layout = DiagramLayoutEngine::layout(parsed<Treemap>(R"(treemap-beta
"Products"
    "Laptops": 40
    "Phones"
        "Budget": 12
        "Flagship": 30
        "Refurbished": 6
    "Tablets": 18
"Services"
    "Support": 20
    "Cloud"
        "Storage": 14
        "Compute": 22
"Other": 9
)"),
                                                    measured);
    Canvas canvas(layout.size);
    for (const auto& cell : layout.cells) {
        QColor fill = light(cell.colorIndex);
        fill = fill.darker(100 + 12 * cell.depth);
        canvas.box(cell.frame, fill);
        canvas.text({cell.frame.x + 4, cell.frame.y + 9}, cell.label, Qt::AlignLeft);
        expectOnSurface(cell.frame, layout.size);
    }
    canvas.save("treemap.png");
}

TEST(ChartTreePicture, TreeView) {
    const auto layout = DiagramLayoutEngine::layout(parsed<TreeViewDiagram>(R"(treeView-beta
project/
├── src/ ## sources
│   ├── main.c
│   └── lib/
│       └── util.c
├── docs/ ## written by hand
│   └── guide.md
└── README.md ## start here
)"),
                                                    measured);
    Canvas canvas(layout.size);
    for (const auto& connector : layout.connectors)
        canvas.polyline(connector, Qt::gray);
    for (const auto& row : layout.rows) {
        canvas.box(row.glyphFrame, row.isDirectory ? QColor(244, 200, 80) : QColor(220, 220, 230));
        canvas.text(row.textOrigin, row.label, Qt::AlignLeft, 12);
        if (row.descriptionOrigin)
            canvas.text(*row.descriptionOrigin, *row.description, Qt::AlignLeft);
        expectOnSurface(row.frame, layout.size);
    }
    canvas.save("tree-view.png");
}

TEST(ChartTreePicture, Venn) {
    const auto layout = DiagramLayoutEngine::layout(parsed<VennDiagram>(R"(venn-beta
set A["Frontend"]:3
set B["Backend"]:2
set C["Design"]:1
union A, B ["Full stack"]
union A, C ["UI"]
intersection A,B,C [Unicorns]
)"),
                                                    measured);
    Canvas canvas(layout.size);
    for (const auto& circle : layout.circles) {
        QColor fill = palette(circle.colorIndex);
        fill.setAlpha(70);
        canvas.dot(circle.center, circle.radius, fill);
    }
    for (const auto& circle : layout.circles)
        canvas.text(circle.labelCenter, *circle.label, Qt::AlignCenter, 12);
    for (const auto& region : layout.regionLabels)
        canvas.text(region.center, region.text);
    canvas.save("venn.png");
}

TEST(ChartTreePicture, ZenUML) {
    const auto layout = DiagramLayoutEngine::layout(parsed<ZenUML>(R"(zenuml
    title Order Service
    @Actor Client
    @Database Store
    Client->OrderController.create(payload): new order
    OrderController->OrderService: validate the order before saving
    OrderService->OrderService: check stock
    OrderService->Store: save
    Store->OrderController: saved
    Client->Store: read
)"),
                                                    measured);
    Canvas canvas(layout.size);
    for (const auto& participant : layout.participants) {
        canvas.line({participant.centerX, participant.lifelineTop},
                    {participant.centerX, participant.lifelineBottom}, Qt::gray);
        canvas.box(participant.frame, light(participant.colorIndex));
        canvas.textIn(participant.frame.offsetBy(0, participant.stereotype ? 6 : 0),
                      participant.name, 12);
        if (participant.stereotype)
            canvas.text({participant.centerX, participant.frame.y + 10}, *participant.stereotype);
        expectOnSurface(participant.frame, layout.size);
    }
    for (const auto& arrow : layout.arrows) {
        if (arrow.isSelf) {
            canvas.polyline({{arrow.fromX, arrow.y},
                             {arrow.toX, arrow.y},
                             {arrow.toX, arrow.y + arrow.selfHeight},
                             {arrow.fromX, arrow.y + arrow.selfHeight}},
                            Qt::black);
            canvas.text({arrow.toX + 4, arrow.y + 9}, arrow.label, Qt::AlignLeft);
        } else {
            canvas.line({arrow.fromX, arrow.y}, {arrow.toX, arrow.y}, Qt::black);
            canvas.dot({arrow.toX, arrow.y}, 2, Qt::black);
            canvas.text({(arrow.fromX + arrow.toX) / 2, arrow.y - 8}, arrow.label);
        }
    }
    canvas.save("zenuml.png");
}

TEST(ChartTreePicture, Wardley) {
    const auto layout = DiagramLayoutEngine::layout(parsed<WardleyMap>(R"(wardley-beta
title Tea Shop
anchor Business [0.95, 0.63]
anchor Public [0.95, 0.78]
component Cup of Tea [0.79, 0.61]
component Cup [0.73, 0.78]
component Tea [0.63, 0.81]
component Hot Water [0.52, 0.80]
component Water [0.38, 0.82]
component Kettle [0.43, 0.35] (build) (inertia)
component Power [0.1, 0.7] (outsource)
Business -> Cup of Tea
Public -> Cup of Tea
Cup of Tea -> Cup
Cup of Tea -> Tea
Cup of Tea -> Hot Water
Hot Water -> Water
Hot Water -> Kettle
Kettle -> Power
evolve Kettle 0.62
evolve Power 0.89
note "Standardising power allows Kettles to evolve faster" [0.30, 0.49]
)"),
                                                    measured);
    Canvas canvas(layout.size);
    canvas.box(layout.plotFrame, Qt::white, Qt::gray);
    for (const auto& band : layout.bands) {
        canvas.line({band.x, layout.plotFrame.minY()}, {band.x, layout.plotFrame.maxY()},
                    Qt::lightGray);
        canvas.text({band.x + 4, layout.plotFrame.maxY() + 8}, band.name, Qt::AlignLeft);
    }
    for (const auto& link : layout.links)
        canvas.line(link.from, link.to, Qt::darkGray);
    for (const auto& evolve : layout.evolves)
        canvas.line(evolve.from, evolve.to, QColor(200, 40, 40));
    for (std::size_t i = 0; i < layout.nodes.size(); ++i) {
        const auto& node = layout.nodes[i];
        canvas.dot(node.center, 5, node.isAnchor ? Qt::black : Qt::white);
        canvas.box(node.labelFrame, QColor(255, 255, 200, 160), Qt::lightGray);
        canvas.textIn(node.labelFrame, node.name);
        expectOnSurface(node.labelFrame, layout.size);
        for (std::size_t j = 0; j < i; ++j) {
            const Rect& a = node.labelFrame;
            const Rect& b = layout.nodes[j].labelFrame;
            EXPECT_FALSE(a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() &&
                         b.minY() < a.maxY())
                << node.name << " overlaps " << layout.nodes[j].name;
        }
    }
    for (const auto& note : layout.notes)
        canvas.text(note.center, note.text);
    canvas.text({layout.size.width / 2, 20}, *layout.title, Qt::AlignCenter, 12);
    canvas.save("wardley.png");
}

TEST(ChartTreePicture, Cynefin) {
    const auto layout = DiagramLayoutEngine::layout(parsed<CynefinDiagram>(R"(cynefin-beta
title Incident landscape
complex
  "Run safe-to-fail experiments"
  "Amplify what works"
complicated
  "Ask the experts"
clear
  "Follow the runbook"
chaotic
  "Stabilise first"
confusion
  "Gather facts"
chaotic --> complex : "stabilise"
complex --> complicated : pattern found
complicated --> clear
)"),
                                                    measured);
    Canvas canvas(layout.size);
    for (const auto& quadrant : layout.quadrants) {
        canvas.box(quadrant.frame, light(quadrant.colorIndex));
        canvas.text({quadrant.frame.midX(), quadrant.frame.y + 14}, quadrant.name, Qt::AlignCenter,
                    12);
        canvas.text({quadrant.frame.midX(), quadrant.frame.y + 30}, quadrant.heuristic);
        for (const auto& item : quadrant.items)
            canvas.text(item.center, item.text);
    }
    if (layout.center) {
        canvas.dot(layout.center->frame.center(), layout.centerRadius, light(4));
        canvas.text(layout.center->frame.center(), layout.center->name, Qt::AlignCenter, 12);
        for (const auto& item : layout.center->items)
            canvas.text(item.center, item.text);
    }
    for (const auto& transition : layout.transitions) {
        canvas.line(transition.from, transition.to, Qt::black, 1.5);
        canvas.dot(transition.to, 2.5, Qt::black);
        if (transition.label)
            canvas.text(transition.labelCenter, *transition.label);
    }
    canvas.text({layout.size.width / 2, 20}, *layout.title, Qt::AlignCenter, 12);
    canvas.save("cynefin.png");
}

TEST(ChartTreePicture, Ishikawa) {
    const auto layout = DiagramLayoutEngine::layout(parsed<IshikawaDiagram>(R"(ishikawa
  "Late delivery"
    Man
      Training
      Skills
    Method
      Process gaps
      No checklist
      Handover
    Machine
      Old trucks
    Material
      Late parts
    Measurement
)"),
                                                    measured);
    Canvas canvas(layout.size);
    canvas.line(layout.spineStart, layout.spineEnd, Qt::black, 2);
    canvas.box(layout.headFrame, light(1));
    canvas.textIn(layout.headFrame, layout.problem, 12);
    for (const auto& rib : layout.ribs) {
        canvas.line(rib.from, rib.to, palette(rib.colorIndex), 1.5);
        canvas.text(rib.labelCenter, rib.label);
        for (const auto& twig : rib.twigs) {
            canvas.line(twig.from, twig.to, palette(rib.colorIndex));
            canvas.text(twig.labelCenter, twig.label);
        }
    }
    expectOnSurface(layout.headFrame, layout.size);
    canvas.save("ishikawa.png");
}

TEST(ChartTreePicture, EventModeling) {
    const auto layout = DiagramLayoutEngine::layout(parsed<EventModelingDiagram>(R"(eventmodeling
tf 01 ui Cart Screen
tf 02 cmd AddItem
tf 03 evt ItemAdded
tf 04 rmo Cart View
tf 05 pcr Inventory Mailer
tf 05 evt StockReserved
tf 06 ui Checkout Screen
)"),
                                                    measured);
    Canvas canvas(layout.size);
    for (const auto& lane : layout.lanes) {
        canvas.box(lane.band, QColor(245, 245, 245), Qt::lightGray);
        canvas.text({lane.band.x + 4, lane.band.midY()}, lane.name, Qt::AlignLeft, 8);
        expectOnSurface(lane.band, layout.size);
    }
    for (const auto& connector : layout.connectors)
        canvas.polyline(connector, Qt::darkGray);
    for (const auto& frame : layout.frames) {
        canvas.box(frame.frame, light(frame.colorIndex));
        canvas.textIn(frame.frame, frame.entity);
        expectOnSurface(frame.frame, layout.size);
    }
    canvas.save("event-modeling.png");
}

}  // namespace
}  // namespace coralith
