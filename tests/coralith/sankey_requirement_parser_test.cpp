#include <gtest/gtest.h>

#include "coralith/parse/requirement_parser.h"
#include "coralith/parse/sankey_parser.h"

namespace {

using coralith::RequirementDiagram;
using coralith::SankeyDiagram;
using namespace coralith::MermaidParser;
using Link = SankeyDiagram::Link;

TEST(SankeyParser, ReadsRowsAndKeepsNodesInOrderOfAppearance) {
    const auto diagram = parseSankey({
        "source,target,value",
        "A,B,5",
        "B,C,3",
        "A,C,2",
        "A,B,1",
        "A,A,4",
        "\"Solar, thermal\",Grid,7",
        "\"Say \"\"hi\"\"\",Grid,1",
        "\"A\" ,\t B \t, 1e3 ,extra",
        "A,B",
        "A,B,",
        "A,B,0",
        "A,B,-2",
        "A,B,abc",
        "A,B,inf",
        "A,B,nan",
        ",B,1",
        "  ,B,1",
        "Big,Jose\u0301,5e13",
        "Jos\u00E9,A,1",
    });
    ASSERT_TRUE(diagram);
    EXPECT_EQ(diagram->nodes, (std::vector<std::string>{"A", "B", "C", "Solar, thermal", "Grid",
                                                        "Say \"hi\"", "Big", "Jose\u0301"}));
    const std::vector<Link> expected{
        {"A", "B", 5},
        {"B", "C", 3},
        {"A", "C", 2},
        {"A", "B", 1},
        {"A", "A", 4},
        {"Solar, thermal", "Grid", 7},
        {"Say \"hi\"", "Grid", 1},
        {"A", "B", 1000},
        {"Big", "Jose\u0301", 1e12},
        {"Jos\u00E9", "A", 1},
    };
    EXPECT_EQ(diagram->links, expected);
    EXPECT_FALSE(parseSankey({}));
    EXPECT_FALSE(parseSankey({"A,B,0"}));
}

TEST(SankeyParser, CsvFieldsFollowQuotes) {
    EXPECT_EQ(sankeyCSVFields("a,\"b,c\"d,"), (std::vector<std::string>{"a", "b,cd", ""}));
    EXPECT_EQ(sankeyCSVFields("\"open,end"), (std::vector<std::string>{"open,end"}));
    // A comma carrying a combining mark is a character of its own, not a separator.
    EXPECT_EQ(sankeyCSVFields("Jos\u00E9,\"x\",3\r"),
              (std::vector<std::string>{"Jos\u00E9", "x", "3\r"}));
    EXPECT_EQ(sankeyCSVFields("a,\u0301b,2"), (std::vector<std::string>{"a,\u0301b", "2"}));
}

TEST(RequirementParser, ReadsBlocksAndProperties) {
    const auto diagram = parseRequirement({
        "requirement test_req {",
        "id: 1",
        "Text: \"the test text.\"",
        "risk: high",
        "VERIFYMETHOD: test",
        "id: 2",
        "}",
        "element test_entity {",
        "type: simulation",
        "docRef: at 10:30",
        "} trailing",
        "functionalRequirement f { id: 1.1 }",
        "designConstraint d { id: x text: y }",
        "Requirement wrong {",
        "id: 9",
        "}",
        "performanceRequirement \"my req\" {",
        "text: \"\".",
        "physicalRequirement open {",
    });
    ASSERT_TRUE(diagram);
    using Kind = RequirementDiagram::Kind;
    const std::vector<RequirementDiagram::Requirement> requirements{
        {"test_req", Kind::requirement, "1", "the test text.", "high", "test"},
        {"f", Kind::functional, "1.1", {}, {}, {}},
        {"d", Kind::designConstraint, "x text: y", {}, {}, {}},
        {"my req", Kind::performance, {}, {}, {}, {}},
    };
    EXPECT_EQ(diagram->requirements, requirements);
    EXPECT_EQ(
        diagram->elements,
        (std::vector<RequirementDiagram::Element>{{"test_entity", "simulation", "at 10:30"}}));
}

TEST(RequirementParser, ReadsRelationsBothWays) {
    const auto diagram = parseRequirement({
        "element e {}",
        "test_entity - satisfies -> test_req",
        "test_req <- Copies - test_entity",
        "my-item - traces -> x",
        "x <- derives - my-item",
        "a - unknown -> b",
        "a - satisfies ->",
        "a -> b",
    });
    ASSERT_TRUE(diagram);
    using Relation = RequirementDiagram::Relation;
    using Kind = RequirementDiagram::RelationKind;
    const std::vector<Relation> expected{
        {"test_entity", "test_req", Kind::satisfies},
        {"test_entity", "test_req", Kind::copies},
        {"my-item", "x", Kind::derives},
    };
    EXPECT_EQ(diagram->relations, expected);
    EXPECT_FALSE(parseRequirement({"a - satisfies -> b"}));
}

// A class written on a name ("Login:::critical") is no part of the name the relations write;
// an unquoted text keeps its last full stop.
TEST(RequirementParser, NamesWithAClassAndTextsEndingInAFullStop) {
    const auto diagram = parseRequirement({
        "requirement Login:::critical {",
        "text: The system shall support login.",
        "}",
        "element AuthService:::service {",
        "type: \"system\"",
        "}",
        "AuthService - satisfies -> Login",
        "requirement \"a:::b\" {",
        "}",
        "classDef critical fill:#f96",
    });
    ASSERT_TRUE(diagram);
    ASSERT_EQ(diagram->requirements.size(), 2u);
    EXPECT_EQ(diagram->requirements[0].name, "Login");
    EXPECT_EQ(diagram->requirements[0].text, "The system shall support login.");
    EXPECT_EQ(diagram->requirements[1].name, "a:::b");
    ASSERT_EQ(diagram->elements.size(), 1u);
    EXPECT_EQ(diagram->elements[0].name, "AuthService");
    EXPECT_EQ(diagram->elements[0].type, "system");
    EXPECT_EQ(diagram->relations,
              (std::vector<RequirementDiagram::Relation>{
                  {"AuthService", "Login", RequirementDiagram::RelationKind::satisfies}}));
}

// A name of several words is the name the relations write.
TEST(RequirementParser, NamesOfSeveralWords) {
    const auto diagram = parseRequirement({
        "requirement An Example {",
        "id: 1",
        "}",
        "element Test Suite {",
        "type: test",
        "}",
        "Test Suite - verifies -> An Example",
    });
    ASSERT_TRUE(diagram);
    ASSERT_EQ(diagram->requirements.size(), 1u);
    EXPECT_EQ(diagram->requirements[0].name, "An Example");
    ASSERT_EQ(diagram->elements.size(), 1u);
    EXPECT_EQ(diagram->elements[0].name, "Test Suite");
    ASSERT_EQ(diagram->relations.size(), 1u);
    EXPECT_EQ(diagram->relations[0].source, "Test Suite");
    EXPECT_EQ(diagram->relations[0].dest, "An Example");
}

}  // namespace
