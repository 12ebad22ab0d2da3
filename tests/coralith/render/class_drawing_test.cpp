// Class diagrams as drawn: the drawing is recorded (text runs with their boxes, straight
// lines) rather than rasterised, so each member row, compartment rule and relation end can
// be checked against the class box it belongs to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

#include "coralith/layout/kind_layouts.h"
#include "coralith/parse/mermaid_parser.h"
#include "coralith/render/diagram_drawing.h"
#include "coralith/render/diagram_text.h"
#include "coralith/render/mermaid_renderer.h"
#include "coralith/render/render_plan.h"
#include "render_fixtures.h"

namespace coralith {
namespace {

struct Recorded {
    struct Text {
        std::string text;
        QRectF box;  // advance by ascent + descent, in drawing points
    };
    std::vector<Text> texts;
    std::vector<QLineF> lines;  // straight two-point strokes, in drawing points
};

class RecordingEngine final : public QPaintEngine {
  public:
    explicit RecordingEngine(Recorded& out) : QPaintEngine(AllFeatures), out_(out) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }
    void updateState(const QPaintEngineState& state) override {
        if (state.state() & DirtyTransform) {
            transform_ = state.transform();
        }
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        const QRectF run(p.x(), p.y() - item.ascent(), item.width(),
                         item.ascent() + item.descent());
        out_.texts.push_back({item.text().toStdString(), transform_.mapRect(run)});
    }
    void drawPath(const QPainterPath& path) override {
        if (path.elementCount() == 2 && path.elementAt(1).isLineTo()) {
            out_.lines.push_back(transform_.map(QLineF(path.elementAt(0).x, path.elementAt(0).y,
                                                       path.elementAt(1).x, path.elementAt(1).y)));
        }
    }
    void drawLines(const QLineF* lines, int count) override {
        for (int i = 0; i < count; ++i) {
            out_.lines.push_back(transform_.map(lines[i]));
        }
    }

  private:
    Recorded& out_;
    QTransform transform_;
};

class RecordingDevice final : public QPaintDevice {
  public:
    explicit RecordingDevice(Recorded& out) : engine_(out) {}
    QPaintEngine* paintEngine() const override { return &engine_; }

  protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
            case PdmHeight:
                return 100000;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 72;
            case PdmDepth:
                return 32;
            case PdmDevicePixelRatio:
                return 1;
            default:
                return QPaintDevice::metric(metric);
        }
    }

  private:
    mutable RecordingEngine engine_;
};

struct DrawnClasses {
    ClassLayout layout;
    Recorded recorded;
};

DrawnClasses drawnClasses(const char* source) {
    const auto parsed = MermaidParser::parse(source);
    EXPECT_TRUE(parsed && std::holds_alternative<ClassDiagram>(parsed->value()));
    DrawnClasses out{
        DiagramLayoutEngine::layout(std::get<ClassDiagram>(parsed->value()),
                                    DiagramRenderer::textMeasurer(), DiagramSpacing::regular),
        {}};
    RecordingDevice device(out.recorded);
    QPainter painter(&device);
    DiagramRenderer::draw(out.layout, DiagramTheme(false), painter);
    painter.end();
    return out;
}

QRectF qrect(const Rect& r) {
    return {r.x, r.y, r.width, r.height};
}

// The drawn run of `text` whose centre lies in `frame`; the first when there are several.
const Recorded::Text* runIn(const Recorded& recorded, const std::string& text,
                            const QRectF& frame) {
    for (const auto& run : recorded.texts) {
        if (run.text == text && frame.contains(run.box.center())) {
            return &run;
        }
    }
    return nullptr;
}

// Distance from p to the outline of r (0 on it, positive inside and outside).
double distanceToOutline(Point p, const Rect& r) {
    const double dx = std::max({r.minX() - p.x, 0.0, p.x - r.maxX()});
    const double dy = std::max({r.minY() - p.y, 0.0, p.y - r.maxY()});
    if (dx > 0 || dy > 0) {
        return std::hypot(dx, dy);
    }
    return std::min({p.x - r.minX(), r.maxX() - p.x, p.y - r.minY(), r.maxY() - p.y});
}

TEST(ClassDrawingTest, MemberRowsSitInTheirCompartmentsInOrder) {
    const DrawnClasses drawn = drawnClasses(R"(classDiagram
    class Account {
        +String owner
        +Money balance
        -List~Entry~ entries
        +deposit(amount) Money
        +withdraw(amount) Money
    }
    class OnlyMethods {
        +ping() bool
    }
    class Empty
    Account --> OnlyMethods
    Account --> Empty
)");
    ASSERT_EQ(drawn.layout.boxes.size(), 3u);
    for (const auto& box : drawn.layout.boxes) {
        SCOPED_TRACE(box.name);
        const QRectF frame = qrect(box.frame);
        const auto* name = runIn(drawn.recorded, box.name, frame);
        ASSERT_TRUE(name);
        EXPECT_LE(name->box.bottom(), box.frame.minY() + box.nameHeight + 0.5);
        double previousBottom = name->box.bottom();
        // Rows inside the box, each below the one before it, attributes before methods.
        std::vector<const std::string*> rows;
        for (const auto& row : box.attributes) {
            rows.push_back(&row);
        }
        for (const auto& row : box.methods) {
            rows.push_back(&row);
        }
        std::vector<double> rowTops;
        for (const std::string* row : rows) {
            const auto* run = runIn(drawn.recorded, *row, frame);
            ASSERT_TRUE(run) << *row;
            EXPECT_TRUE(frame.adjusted(0, 0, 0.01, 0.01).contains(run->box)) << *row;
            EXPECT_GE(run->box.top(), previousBottom - 1) << *row;
            EXPECT_GE(run->box.left(), frame.left() + 4) << *row;
            previousBottom = run->box.bottom();
            rowTops.push_back(run->box.top());
        }
        // One rule above each compartment that has rows, across the whole box: under the
        // name, and between the last attribute and the first method.
        std::vector<double> rules;
        for (const QLineF& line : drawn.recorded.lines) {
            if (std::abs(line.y1() - line.y2()) < 0.01 &&
                std::abs(std::min(line.x1(), line.x2()) - frame.left()) < 0.01 &&
                std::abs(std::max(line.x1(), line.x2()) - frame.right()) < 0.01) {
                rules.push_back(line.y1());
            }
        }
        std::sort(rules.begin(), rules.end());
        const std::size_t compartments =
            (box.attributes.empty() ? 0 : 1) + (box.methods.empty() ? 0 : 1);
        ASSERT_EQ(rules.size(), compartments);
        if (compartments > 0) {
            EXPECT_NEAR(rules.front(), box.frame.minY() + box.nameHeight, 0.01);
            EXPECT_LE(rules.front(), rowTops.front());
        }
        if (compartments == 2) {
            const std::size_t firstMethod = box.attributes.size();
            EXPECT_GE(rules.back(), rowTops[firstMethod - 1]);
            EXPECT_LE(rules.back(), rowTops[firstMethod]);
        }
    }
}

TEST(ClassDrawingTest, RelationEndsLieOnTheirBoxes) {
    const auto parsed = MermaidParser::parse(testing::kCatalogClasses);
    ASSERT_TRUE(parsed);
    const auto& diagram = std::get<ClassDiagram>(parsed->value());
    const DrawnClasses drawn = drawnClasses(testing::kCatalogClasses);
    ASSERT_EQ(drawn.layout.edges.size(), diagram.relations.size());
    std::map<std::string, Rect> frames;
    for (const auto& box : drawn.layout.boxes) {
        frames[box.name] = box.frame;
    }
    for (std::size_t i = 0; i < diagram.relations.size(); ++i) {
        const auto& relation = diagram.relations[i];
        const auto& edge = drawn.layout.edges[i];
        SCOPED_TRACE(relation.from + " - " + relation.to);
        ASSERT_GE(edge.points.size(), 2u);
        EXPECT_EQ(edge.start, edge.points.front());
        EXPECT_EQ(edge.end, edge.points.back());
        EXPECT_LT(distanceToOutline(edge.start, frames.at(relation.from)), 1);
        EXPECT_LT(distanceToOutline(edge.end, frames.at(relation.to)), 1);
        // Between its ends the route stays out of both boxes.
        for (std::size_t k = 1; k + 1 < edge.points.size(); ++k) {
            for (const auto& name : {relation.from, relation.to}) {
                const Rect inner = frames.at(name).outset(-1, -1);
                const Point p = edge.points[k];
                EXPECT_FALSE(p.x > inner.minX() && p.x < inner.maxX() && p.y > inner.minY() &&
                             p.y < inner.maxY())
                    << name << " holds bend " << k;
            }
        }
        // A relation's label is drawn once, off both of its boxes.
        if (relation.label) {
            const auto run =
                std::find_if(drawn.recorded.texts.begin(), drawn.recorded.texts.end(),
                             [&](const Recorded::Text& t) { return t.text == *relation.label; });
            ASSERT_NE(run, drawn.recorded.texts.end());
            for (const auto& [name, frame] : frames) {
                EXPECT_FALSE(qrect(frame).intersects(run->box))
                    << *relation.label << " on " << name;
            }
        }
    }
}

TEST(ClassDrawingTest, MultiplicitiesAreWrittenBesideTheirOwnEnds) {
    const char* source =
        "classDiagram\n"
        "Cliente \"1\" --> \"*\" Pedido : faz\n"
        "Pedido \"1\" *-- \"1..*\" Item : contém\n"
        "Item \"0..*\" --> \"1\" Produto\n"
        "Pagamento \"0..1\" <|-- Pix\n"
        "Pedido \"1\" o-- \"many\" Pagamento : pago com\n"
        "Conta \"2\" .. \"3\" Cliente\n"
        "Cliente \"4\" <--> \"0..9\" Conta : abre\n"
        "Pedido ..> \"5\" Produto : usa\n"
        "Boleto \"n\" ..|> \"6\" Pagamento\n";
    const DrawnClasses drawn = drawnClasses(source);
    std::map<std::string, Rect> frames;
    for (const auto& box : drawn.layout.boxes)
        frames[box.name] = box.frame;
    // Each text once, beside the box it was written by: the run lies nearer that box than
    // any other.
    const std::pair<const char*, const char*> written[] = {
        {"*", "Pedido"},       {"1..*", "Item"}, {"0..*", "Item"}, {"0..1", "Pagamento"},
        {"many", "Pagamento"}, {"2", "Conta"},   {"3", "Cliente"}, {"4", "Cliente"},
        {"0..9", "Conta"},     {"5", "Produto"}, {"n", "Boleto"},  {"6", "Pagamento"}};
    for (const auto& entry : written) {
        const std::string text = entry.first;
        const std::string owner = entry.second;
        const auto runs = std::count_if(drawn.recorded.texts.begin(), drawn.recorded.texts.end(),
                                        [&](const Recorded::Text& t) { return t.text == text; });
        EXPECT_EQ(runs, 1) << text;
        const auto run = std::find_if(drawn.recorded.texts.begin(), drawn.recorded.texts.end(),
                                      [&](const Recorded::Text& t) { return t.text == text; });
        if (run == drawn.recorded.texts.end())
            continue;
        const Point c{run->box.center().x(), run->box.center().y()};
        for (const auto& [name, frame] : frames) {
            EXPECT_FALSE(qrect(frame).intersects(run->box)) << text << " on " << name;
            if (name != owner) {
                EXPECT_LT(distanceToOutline(c, frames.at(owner)), distanceToOutline(c, frame))
                    << text << " nearer " << name << " than " << owner;
            }
        }
    }
    const auto image =
        MermaidRenderer::image(source, testing::slideTheme(), DiagramSpacing::regular);
    ASSERT_TRUE(image);
    testing::savePicture(image->rasterize(2), "class_multiplicities.png");
}

}  // namespace
}  // namespace coralith
