#include <gtest/gtest.h>

#include <unordered_set>

#include "coralith/model/mermaid_diagram.h"

namespace coralith {
namespace {

TEST(MermaidDiagramTest, TypeNamesAreSpelledAsShown) {
    EXPECT_EQ(typeName(DiagramKind::c4), "C4");
    EXPECT_EQ(typeName(DiagramKind::treeView), "treeView");
    EXPECT_EQ(typeName(DiagramKind::zenuml), "zenuml sequence");
    EXPECT_EQ(typeName(DiagramKind::er), "entity relationship");
    EXPECT_EQ(typeName(DiagramKind::block), "block");
    EXPECT_EQ(MermaidDiagram(PieChart{}).typeName(), "pie chart");
    EXPECT_EQ(MermaidDiagram(GitGraph{}).kind(), DiagramKind::gitGraph);
    EXPECT_EQ(position(DiagramKind::gitGraph), 23u);
}

TEST(MermaidDiagramTest, TitleTextOnlyForTitledKinds) {
    EXPECT_EQ(MermaidDiagram(PieChart{}).titleText(), std::nullopt);
    EXPECT_EQ(MermaidDiagram(PieChart{std::string(), {}}).titleText(), std::string());
    EXPECT_EQ(MermaidDiagram(GanttChart{"Plan", {}, {}}).titleText(), "Plan");
    EXPECT_EQ(MermaidDiagram(Flowchart{}).titleText(), std::nullopt);
    EXPECT_EQ(MermaidDiagram(StateDiagram{}).titleText(), std::nullopt);
    C4Diagram c4;
    c4.title = "Context";
    EXPECT_EQ(MermaidDiagram(c4).titleText(), "Context");
    IshikawaDiagram fishbone;
    fishbone.problem = "Late";
    EXPECT_EQ(MermaidDiagram(fishbone).titleText(), std::nullopt);  // a problem is not a title
}

TEST(MermaidDiagramTest, DifferentKindsWithEmptyRecordsAreUnequal) {
    const MermaidDiagram flowchart{Flowchart{}};
    const MermaidDiagram state{StateDiagram{}};
    EXPECT_NE(flowchart, state);
    EXPECT_EQ(flowchart, MermaidDiagram(Flowchart{}));
    EXPECT_EQ(std::hash<MermaidDiagram>{}(flowchart), std::hash<MermaidDiagram>{}(Flowchart{}));
}

TEST(MermaidDiagramTest, CopiesAreIndependentValues) {
    Flowchart chart;
    chart.nodes.push_back({"A", "A", Flowchart::NodeShape::rectangle});
    Flowchart copy = chart;
    copy.nodes[0].label = "Changed";
    EXPECT_EQ(chart.nodes[0].label, "A");
    EXPECT_NE(chart, copy);
}

TEST(MermaidDiagramTest, NestedStateDiagramsTakePartInEqualityAndHashing) {
    using Kind = StateDiagram::Kind;
    auto withInnerState = [](const std::string& innerLabel) {
        StateDiagram inner;
        inner.nodes.push_back({"X", innerLabel, Kind{}});
        StateDiagram outer;
        outer.nodes.push_back({"Active", "Active", Kind::composite(inner)});
        return outer;
    };
    const StateDiagram a = withInnerState("one");
    const StateDiagram b = withInnerState("two");
    EXPECT_NE(a, b);
    EXPECT_NE(base::hashValue(a), base::hashValue(b));
    EXPECT_EQ(a, withInnerState("one"));
    EXPECT_EQ(base::hashValue(a), base::hashValue(withInnerState("one")));
    EXPECT_TRUE(a.nodes[0].kind.isComposite());
    EXPECT_EQ(Kind{Kind::Case::simple}.inner(), nullptr);
}

TEST(MermaidDiagramTest, DiagramsServeAsSetKeys) {
    std::unordered_set<MermaidDiagram> set;
    set.insert(MermaidDiagram(Flowchart{}));
    set.insert(MermaidDiagram(Flowchart{}));
    set.insert(MermaidDiagram(SequenceDiagram{}));
    EXPECT_EQ(set.size(), 2u);
}

TEST(ModelRawValuesTest, ExactMatchesOnly) {
    EXPECT_EQ(fromRaw<Flowchart::Direction>("LR"), Flowchart::Direction::leftRight);
    EXPECT_EQ(fromRaw<Flowchart::Direction>("lr"), std::nullopt);
    EXPECT_EQ(fromRaw<Flowchart::Direction>("TB"), std::nullopt);
    EXPECT_EQ(fromRaw<Flowchart::Direction>(" LR"), std::nullopt);
    EXPECT_EQ(rawValue(Flowchart::Direction::bottomTop), "BT");

    using Fragment = SequenceDiagram::Fragment;
    EXPECT_EQ(fromRaw<Fragment::Kind>("loop"), Fragment::Kind::loop);
    EXPECT_EQ(fromRaw<Fragment::Kind>("break"), Fragment::Kind::break_);
    EXPECT_EQ(fromRaw<Fragment::Kind>("Loop"), std::nullopt);
    EXPECT_EQ(fromRaw<Fragment::Kind>("else"), std::nullopt);
    using ArrowHead = SequenceDiagram::Message::ArrowHead;
    EXPECT_EQ(fromRaw<ArrowHead>("open"), ArrowHead::open);
    EXPECT_EQ(fromRaw<ArrowHead>("-)"), std::nullopt);

    EXPECT_EQ(fromRaw<ERDiagram::Attribute::Key>("pk"), std::nullopt);
    EXPECT_EQ(fromRaw<GanttChart::Status>("critical"), GanttChart::Status::critical);
    EXPECT_EQ(fromRaw<GanttChart::Status>("crit"), std::nullopt);
}

TEST(ModelDerivedPropertiesTest, KeyBadgeAndDashedRelations) {
    using Key = ERDiagram::Attribute::Key;
    EXPECT_EQ((ERDiagram::Attribute{"int", "id", {Key::foreign, Key::primary}}.keyBadge()),
              "FK,PK");
    EXPECT_EQ((ERDiagram::Attribute{"int", "id", {}}.keyBadge()), "");
    using RelationKind = ClassDiagram::RelationKind;
    EXPECT_FALSE(dashed(RelationKind::link));
    EXPECT_FALSE(dashed(RelationKind::association));
    EXPECT_FALSE(dashed(RelationKind::inheritance));
    EXPECT_TRUE(dashed(RelationKind::realization));
    EXPECT_TRUE(dashed(RelationKind::dependency));
}

TEST(ModelEqualityTest, OrderOfListsMatters) {
    const ClassDiagram::Class a{"Shape", {}, {"area()", "draw()"}};
    const ClassDiagram::Class b{"Shape", {}, {"draw()", "area()"}};
    EXPECT_NE(a, b);
    SequenceDiagram first;
    first.events = {SequenceDiagram::Event::message(0), SequenceDiagram::Event::note(0)};
    SequenceDiagram second;
    second.events = {SequenceDiagram::Event::note(0), SequenceDiagram::Event::message(0)};
    EXPECT_NE(first, second);
}

}  // namespace
}  // namespace coralith
