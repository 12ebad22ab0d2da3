#include <gtest/gtest.h>

#include "coralith/layout/diagram_layout_engine.h"
#include "coralith/layout/polyline_measure.h"
#include "coralith/parse/class_parser.h"
#include "tests/coralith/layout/fixed_metrics.h"

namespace coralith {
namespace {

using DiagramLayoutEngine::layout;
using Kind = ClassDiagram::RelationKind;

ClassDiagram::Class cls(std::string name, std::size_t attributes, std::size_t methods) {
    return {std::move(name), std::vector<std::string>(attributes, "a"),
            std::vector<std::string>(methods, "m()")};
}

const Rect& boxFrame(const ClassLayout& result, const std::string& name) {
    for (const auto& box : result.boxes)
        if (box.name == name)
            return box.frame;
    throw std::runtime_error("no box " + name);
}

TEST(ClassLayout, BoxSizes) {
    ClassDiagram diagram;
    diagram.classes = {cls("A", 2, 3), cls("B", 0, 0), cls("C", 2, 0), cls("Wide", 1, 0)};
    diagram.classes[3].attributes = {"row"};
    const auto measure = testing::fixedMetrics({{"Wide", {40, 14}}, {"row", {90, 12}}});
    const ClassLayout result = layout(diagram, measure, DiagramSpacing::regular);
    ASSERT_EQ(result.boxes.size(), 4u);
    EXPECT_EQ(result.boxes[0].frame.height, 121);
    EXPECT_EQ(result.boxes[1].frame.height, 32);
    EXPECT_EQ(result.boxes[2].frame.height, 65);
    EXPECT_EQ(result.boxes[1].frame.width, 96);
    EXPECT_EQ(result.boxes[3].frame.width, 114);  // max(96, 40 + 32, 90 + 24)
    EXPECT_EQ(result.boxes[0].nameHeight, 26);
    EXPECT_EQ(result.boxes[0].rowHeight, 17);
}

TEST(ClassLayout, SpacingScalesOnlyAbsentGaps) {
    ClassDiagram diagram;
    diagram.classes = {cls("A", 0, 0), cls("B", 0, 0), cls("C", 0, 0)};
    diagram.relations = {{"A", "B", Kind::association, std::nullopt}};
    const auto measure = testing::fixedMetrics();
    // Scale 0.75: margin 10.5, layer gap 49.5, node gap 22.5.
    const ClassLayout compact = layout(diagram, measure, DiagramSpacing::compact);
    const Rect a = boxFrame(compact, "A");
    EXPECT_EQ(a.x, 10.5);
    EXPECT_EQ(a.y, 10.5);
    EXPECT_EQ(boxFrame(compact, "B").y, a.maxY() + 49.5);
    EXPECT_EQ(boxFrame(compact, "C").x - a.maxX(), 22.5);
    const ClassLayout given =
        layout(diagram, measure, DiagramSpacing{0.75, 10.0, std::nullopt, std::nullopt});
    EXPECT_EQ(boxFrame(given, "C").x - boxFrame(given, "A").maxX(), 10);
}

TEST(ClassLayout, InheritancePutsTheParentAboveAndLabelsStay) {
    ClassDiagram diagram;
    diagram.classes = {cls("D", 0, 0), cls("A", 0, 0)};
    diagram.relations = {{"D", "A", Kind::inheritance, std::string()},
                         {"D", "Ghost", Kind::association, std::nullopt}};
    const ClassLayout result = layout(diagram, testing::fixedMetrics(), DiagramSpacing::regular);
    const Rect d = boxFrame(result, "D");
    const Rect a = boxFrame(result, "A");
    EXPECT_LT(a.maxY(), d.minY());
    ASSERT_EQ(result.edges.size(), 1u);  // the relation to an unknown class is left out
    const auto& edge = result.edges[0];
    EXPECT_EQ(edge.start.y, d.minY());
    EXPECT_EQ(edge.end.y, a.maxY());
    EXPECT_EQ(edge.label, std::string());  // kept, but without a label size no anchor
    EXPECT_FALSE(edge.labelAnchor.has_value());
    EXPECT_EQ(edge.kind, Kind::inheritance);
}

// How far p lies from the rectangle; 0 inside it.
double gapTo(Point p, const Rect& r) {
    return std::hypot(std::max({r.minX() - p.x, 0.0, p.x - r.maxX()}),
                      std::max({r.minY() - p.y, 0.0, p.y - r.maxY()}));
}

bool overlap(const Rect& a, const Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

TEST(ClassLayout, MultiplicitiesStandBesideTheirOwnEnds) {
    // Every kind of relation, multiplicities at one end or both, two relations between the
    // same two classes, and rows of boxes joined across and down.
    const auto diagram = MermaidParser::parseClass({
        "Cliente \"1\" --> \"*\" Pedido : faz",
        "Pedido \"1\" *-- \"1..*\" Item : contém",
        "Item \"0..*\" --> \"1\" Produto",
        "Pagamento \"0..1\" <|-- Pix",
        "Pedido \"1\" o-- \"many\" Pagamento : pago com",
        "Conta \"1\" .. \"1\" Cliente",
        "Cliente \"1\" <--> \"0..1\" Conta : abre",
        "Pedido ..> \"1\" Produto : usa",
        "Boleto \"*\" ..|> \"1\" Pagamento",
    });
    ASSERT_TRUE(diagram);
    const auto measure = testing::fixedMetrics();
    const ClassLayout result = layout(*diagram, measure, DiagramSpacing::regular);
    ASSERT_EQ(result.edges.size(), diagram->relations.size());
    std::map<std::string, Rect> frames;
    for (std::size_t i = 0; i < result.boxes.size(); ++i)
        frames.emplace(diagram->classes[i].name, result.boxes[i].frame);
    std::vector<Rect> texts;  // relation labels and multiplicities
    for (const auto& edge : result.edges)
        if (edge.label && edge.labelAnchor)
            texts.push_back(Rect::centeredAt(*edge.labelAnchor, measure(*edge.label, 10.5)));
    std::size_t written = 0;
    for (std::size_t i = 0; i < result.edges.size(); ++i) {
        const auto& edge = result.edges[i];
        const auto& relation = diagram->relations[i];
        const struct {
            const std::optional<ClassLayout::EndText>& placed;
            const std::string& text;
            const std::string& own;
            const std::string& other;
        } ends[] = {{edge.atStart, relation.fromMultiplicity, relation.from, relation.to},
                    {edge.atEnd, relation.toMultiplicity, relation.to, relation.from}};
        for (const auto& end : ends) {
            const std::string where = relation.from + "-" + relation.to + " at " + end.own;
            ASSERT_EQ(end.placed.has_value(), !end.text.empty()) << where;
            if (!end.placed)
                continue;
            ++written;
            EXPECT_EQ(end.placed->text, end.text) << where;
            const Point c = end.placed->center;
            const Rect plate = Rect::centeredAt(c, measure(end.text, 10.5));
            // Next to its own box, the nearer of the two.
            EXPECT_LE(gapTo(c, frames.at(end.own)), 20) << where;
            EXPECT_LT(gapTo(c, frames.at(end.own)), gapTo(c, frames.at(end.other))) << where;
            // On no box, under no line, its own included, and on no other text.
            for (const auto& [name, frame] : frames)
                EXPECT_FALSE(overlap(plate, frame)) << where << " on " << name;
            for (const auto& other : result.edges)
                for (std::size_t k = 0; k + 1 < other.points.size(); ++k)
                    EXPECT_EQ(segmentInsideLength(other.points[k], other.points[k + 1], plate), 0)
                        << where;
            for (const Rect& text : texts)
                EXPECT_FALSE(overlap(plate, text)) << where;
            texts.push_back(plate);
            EXPECT_LE(plate.maxX(), result.size.width) << where;
            EXPECT_LE(plate.maxY(), result.size.height) << where;
        }
    }
    EXPECT_EQ(written, 16u);
}

TEST(ERLayout, BoxesRowsAndLabelRoom) {
    using Key = ERDiagram::Attribute::Key;
    ERDiagram diagram;
    diagram.entities = {{"E", {}},
                        {"F", {{"T", "N", {Key::primary, Key::foreign}}, {"T", "N", {}}}}};
    diagram.relations = {
        {"E", "F", ERDiagram::Cardinality::one, ERDiagram::Cardinality::zeroOrMore, "has", true}};
    const auto measure = testing::fixedMetrics({{"T  N   PK,FK", {200, 12}}, {"has", {300, 12}}});
    const ERLayout result = layout(diagram, measure, DiagramSpacing::regular);
    ASSERT_EQ(result.boxes.size(), 2u);
    EXPECT_EQ(result.boxes[0].frame.height, 26);  // no attributes: no extra 6
    EXPECT_EQ(result.boxes[1].frame.height, 26 + 34 + 5);
    EXPECT_EQ(result.boxes[1].frame.width, 224);
    ASSERT_EQ(result.edges.size(), 1u);
    const Point middle = polylinePoint(result.edges[0].points, 0.5);
    EXPECT_GE(result.size.width, middle.x + 150 + 8);
    EXPECT_GE(result.size.height, middle.y + 18.5);
    EXPECT_TRUE(result.edges[0].identifying);
    EXPECT_EQ(result.edges[0].toCard, ERDiagram::Cardinality::zeroOrMore);
}

}  // namespace
}  // namespace coralith
