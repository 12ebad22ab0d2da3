#include <gtest/gtest.h>

#include <string>

#include "coralith/parse/class_parser.h"

namespace coralith {
namespace {

using Kind = ClassDiagram::RelationKind;
using Relation = ClassDiagram::Relation;

std::optional<ClassDiagram> classes(MermaidParser::BodyLines body) {
    return MermaidParser::parseClass(body);
}

TEST(ClassParserTest, RelationTokens) {
    struct Case {
        std::string line;
        Relation relation;
    };
    const Case cases[] = {
        {"Animal <|-- Duck", {"Duck", "Animal", Kind::inheritance, std::nullopt}},
        {"Duck --|> Animal", {"Duck", "Animal", Kind::inheritance, std::nullopt}},
        {"Shape <|.. Circle", {"Circle", "Shape", Kind::realization, std::nullopt}},
        {"Car *-- Wheel", {"Wheel", "Car", Kind::composition, std::nullopt}},
        {"Pond o-- Duck", {"Duck", "Pond", Kind::aggregation, std::nullopt}},
        {"Duck --o Pond", {"Duck", "Pond", Kind::aggregation, std::nullopt}},
        {"A ..> B", {"A", "B", Kind::dependency, std::nullopt}},
        {"A <.. B", {"B", "A", Kind::dependency, std::nullopt}},
        {"A .. B", {"A", "B", Kind::link, std::nullopt}},
        {"A -- B", {"A", "B", Kind::link, std::nullopt}},
        {"A --> B :", {"A", "B", Kind::association, ""}},
        {"Customer \"1\" --> \"*\" Ticket : owns",
         {"Customer", "Ticket", Kind::association, "owns"}},
        // Written without spaces, the relation reads as it does with them.
        {"Foo-->Bar", {"Foo", "Bar", Kind::association, std::nullopt}},
        {"Zoo--Bar", {"Zoo", "Bar", Kind::link, std::nullopt}},
        {"Foo<|--Bar", {"Bar", "Foo", Kind::inheritance, std::nullopt}},
        {"Pond o--Duck", {"Duck", "Pond", Kind::aggregation, std::nullopt}},
        {"Duck--o Pond", {"Duck", "Pond", Kind::aggregation, std::nullopt}},
        {"Ação-->Relação", {"Ação", "Relação", Kind::association, std::nullopt}},
    };
    for (const Case& c : cases) {
        const auto result = classes({c.line});
        ASSERT_TRUE(result) << c.line;
        ASSERT_EQ(result->relations.size(), 1u) << c.line;
        EXPECT_EQ(result->relations[0], c.relation) << c.line;
    }
}

TEST(ClassParserTest, MembersInBodiesAndColonLines) {
    const auto result = classes({"class Shape {", "+area() double", "+String name", "<<interface>>",
                                 "}", "Shape : +draw()", "My Shape : x", "<<interface>> Shape",
                                 "note for Shape \"hi\"", "class Other"});
    ASSERT_TRUE(result);
    ASSERT_EQ(result->classes.size(), 2u);
    EXPECT_EQ(result->classes[0],
              (ClassDiagram::Class{
                  "Shape", {"+String name", "<<interface>>"}, {"+area() double", "+draw()"}}));
    EXPECT_EQ(result->classes[1].name, "Other");
}

TEST(ClassParserTest, NothingUsable) {
    EXPECT_FALSE(classes({"note \"hello\"", "<<interface>> X"}));
    EXPECT_FALSE(classes({}));
    // A body opened for a class without a name keeps its members nowhere.
    EXPECT_FALSE(classes({"class {", "+x", "}"}));
}

}  // namespace
}  // namespace coralith
