#include "coralith/parse/architecture_parser.h"

#include <gtest/gtest.h>

namespace {

using coralith::ArchitectureDiagram;
using coralith::MermaidParser::parseArchitecture;
using Side = ArchitectureDiagram::Side;

TEST(ArchitectureParser, ReadsGroupsServicesAndJunctions) {
    const auto diagram = parseArchitecture({
        "group api(cloud)[API] in outer",
        "group  spaced",
        "service db(database)[Database] in api",
        "service a",
        "service b['Front end']",
        "junction j1 in api",
        "junction  j2",
    });
    ASSERT_TRUE(diagram);
    ASSERT_EQ(diagram->groups.size(), 2u);
    // The group that holds it is kept: the group is framed inside it.
    EXPECT_EQ(diagram->groups[0], (ArchitectureDiagram::Group{"api", "cloud", "API", "outer"}));
    // Two blanks after the keyword, as written in real diagrams, still name the id.
    EXPECT_EQ(diagram->groups[1], (ArchitectureDiagram::Group{"spaced", "", "spaced", {}}));
    ASSERT_EQ(diagram->services.size(), 5u);
    EXPECT_EQ(diagram->services[0],
              (ArchitectureDiagram::Service{"db", "database", "Database", "api", false}));
    EXPECT_EQ(diagram->services[1], (ArchitectureDiagram::Service{"a", "", "a", {}, false}));
    EXPECT_EQ(diagram->services[2].label, "Front end");
    EXPECT_EQ(diagram->services[3], (ArchitectureDiagram::Service{"j1", "", "", "api", true}));
    EXPECT_EQ(diagram->services[4], (ArchitectureDiagram::Service{"j2", "", "", {}, true}));
}

TEST(ArchitectureParser, ReadsEdgesWithSides) {
    const auto diagram = parseArchitecture({
        "service a",
        "a:R --> L:b",
        "a:R -- L:b",
        "a -- b",
        "a:x -- y:b",
        "a:r -- t:b",
        "a -- b -- c",
        "a --",
        ": -- b",
        "x <--> y",
        "x:B <-- T:y",
        "a{group}:R -[Calls API]- L:b{group}",
        "a:R -[\"with quotes\"]-> L:b",
    });
    ASSERT_TRUE(diagram);
    using Edge = ArchitectureDiagram::Edge;
    const std::vector<Edge> expected{
        {"a", Side::right, "b", Side::left, true, false, true, ""},
        {"a", Side::right, "b", Side::left, false, false, false, ""},
        {"a", {}, "b", {}, false, false, false, ""},
        {"a", {}, "b", {}, false, false, false, ""},
        {"a", Side::right, "b", Side::top, false, false, false, ""},
        {"x", {}, "y", {}, true, true, true, ""},
        {"x", Side::bottom, "y", Side::top, true, true, false, ""},
        {"a", Side::right, "b", Side::left, false, false, false, "Calls API"},
        {"a", Side::right, "b", Side::left, true, false, true, "with quotes"},
    };
    EXPECT_EQ(diagram->edges, expected);
}

TEST(ArchitectureParser, NeedsAServiceOrJunction) {
    EXPECT_FALSE(parseArchitecture({}));
    EXPECT_FALSE(parseArchitecture({"group g", "a -- b"}));
}

}  // namespace
