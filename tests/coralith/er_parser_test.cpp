#include <gtest/gtest.h>

#include "coralith/parse/er_parser.h"

namespace coralith {
namespace {

using Card = ERDiagram::Cardinality;
using Relation = ERDiagram::Relation;

std::optional<ERDiagram> er(MermaidParser::BodyLines body) {
    return MermaidParser::parseER(body);
}

TEST(ERParserTest, Relations) {
    struct Case {
        std::string line;
        Relation relation;
    };
    const Case cases[] = {
        {"CUSTOMER ||--o{ ORDER : places",
         {"CUSTOMER", "ORDER", Card::one, Card::zeroOrMore, "places", true}},
        {"PERSON }|..|{ CAR : \"drives\"",
         {"PERSON", "CAR", Card::oneOrMore, Card::oneOrMore, "drives", false}},
        {"A||--o{B", {"A", "B", Card::one, Card::zeroOrMore, "", true}},
        {"A |o--o| B : one: two", {"A", "B", Card::zeroOrOne, Card::zeroOrOne, "one: two", true}},
        {"A-x--y-B ||..|| C", {"A-x--y-B", "C", Card::one, Card::one, "", false}},
    };
    for (const Case& c : cases) {
        const auto result = er({c.line});
        ASSERT_TRUE(result) << c.line;
        ASSERT_EQ(result->relations.size(), 1u) << c.line;
        EXPECT_EQ(result->relations[0], c.relation) << c.line;
    }
    EXPECT_FALSE(er({"A one or more--many B"}));
    EXPECT_FALSE(er({"A { string x }"}));
}

TEST(ERParserTest, EntityBlocks) {
    const auto result =
        er({"ORDER ||--|{ LINE : contains", "CUSTOMER {", "string name PK \"the name\"", "lonely",
            "}", "ORDER {", "int id", "}", "EMPTY {", "}", "}", "OPEN {", "A ||--o{ B", "x y {"});
    ASSERT_TRUE(result);
    ASSERT_EQ(result->entities.size(), 5u);
    EXPECT_EQ(result->entities[0].name, "ORDER");
    EXPECT_EQ(result->entities[0].attributes,
              (std::vector<ERDiagram::Attribute>{{"int", "id", {}}}));
    EXPECT_EQ(result->entities[1].name, "LINE");
    EXPECT_EQ(result->entities[2].attributes,
              (std::vector<ERDiagram::Attribute>{{"string", "name", {}}}));
    EXPECT_TRUE(result->entities[3].attributes.empty());
    EXPECT_EQ(result->entities[4].name, "OPEN");
    EXPECT_EQ(result->entities[4].attributes.size(), 2u);  // never closed: all lines are attributes
    EXPECT_EQ(result->relations.size(), 1u);
}

}  // namespace
}  // namespace coralith
