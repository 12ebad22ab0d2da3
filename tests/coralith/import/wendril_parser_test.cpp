#include <gtest/gtest.h>

#include <string>

#include "coralith/import/wendril_parser.h"

namespace coralith {
namespace {

using Shape = Flowchart::NodeShape;

std::vector<std::optional<std::string>> edgeLabels(const Flowchart& chart) {
    std::vector<std::optional<std::string>> labels;
    for (const auto& e : chart.edges)
        labels.push_back(e.label);
    return labels;
}

TEST(WendrilParserTest, Header) {
    EXPECT_FALSE(WendrilParser::parse("workflow: Release\n  agent A\n"));
    EXPECT_FALSE(WendrilParser::parse("# only a comment\n"));
    EXPECT_FALSE(WendrilParser::parse("workflow Release\n  goal: ship it\n"));  // no step
    for (const char* text : {"workflow Release\n  agent A\n", "Workflow Release\n  agent A\n",
                             "# c\n\nWDR 1.0 anything\n# c\nworkflow R\n  agent A\n"}) {
        EXPECT_TRUE(WendrilParser::parse(text)) << text;
    }
    // The body ends at the first line indented no more than the header.
    const auto chart = WendrilParser::parse("workflow R\n  agent A\nagent B\n");
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->nodes.size(), 1u);
}

TEST(WendrilParserTest, StepsShapesAndLabels) {
    const auto chart = WendrilParser::parse(
        "workflow Release   # the release flow\n"
        "  defaults\n    model: base\n"
        "  vars\n    agent Hidden\n"
        "  agent Writer\n    model: \"fast\"\n  agent Editor\n    label: 'Chief''s desk'\n"
        "  tool Lint\n    model: big\n"
        "  subgraph Review\n    ref: flows/review\n  manager_loop Boss\n    subgraph_ref: "
        "a\\\\b\\\n"
        "  conditional Gate\n  edges\n    Later -> Gate\n  human Later\n");
    ASSERT_TRUE(chart);
    std::vector<std::tuple<std::string, std::string, Shape>> seen;
    for (const auto& n : chart->nodes)
        seen.emplace_back(n.id, n.label, n.shape);
    EXPECT_EQ(seen, (std::vector<std::tuple<std::string, std::string, Shape>>{
                        {"Writer", "Writer\nfast", Shape::rectangle},
                        {"Editor", "Chief's desk\nbase", Shape::rectangle},
                        {"Lint", "Lint", Shape::cylinder},
                        {"Review", "Review\nreview", Shape::subroutine},
                        {"Boss", "Boss\nb", Shape::rounded},
                        {"Gate", "Gate", Shape::diamond},
                        {"Later", "Later", Shape::stadium}}));
}

TEST(WendrilParserTest, FanStatementsAndEdgeLabels) {
    const auto chart = WendrilParser::parse(
        "workflow W\n"
        "  parallel Split -> a, b\n    branch: c\n      ignored: x\n"
        "  fan_in Join <- a, b\n    branch: never\n"
        "  edges\n"
        "    Split -> a\n"
        "    Split -> a when x == y\n"
        "    Split -> c\n"
        "    A -> B when outcome == success\n"
        "    A -> B when status != done\n"
        "    A -> B on failure\n"
        "    A -> B loop\n"
        "    A -> B when x == y label: Retry\n"
        "    A -> B weight: 3\n"
        "    A -> B loop restart: false\n"
        "    A -> B label: \"#1 \\\"best\\\"\" # comment\n"
        "    else -> B\n"
        "    A ->\n"
        "    no arrow here\n"
        "    A#x -> B # trailing\n");
    ASSERT_TRUE(chart);
    EXPECT_EQ(edgeLabels(*chart),
              (std::vector<std::optional<std::string>>{
                  std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, "y",
                  "success", "status != done", "on failure", "restart", "Retry", std::nullopt,
                  std::nullopt, "#1 \"best\"", std::nullopt}));
    EXPECT_EQ(chart->edges[4].to, "Join");
    EXPECT_EQ(chart->edges.back().from, "A#x");
    EXPECT_EQ(chart->nodes[0].shape, Shape::hexagon);
    for (const auto& node : chart->nodes)
        EXPECT_NE(node.id, "never");
}

TEST(WendrilParserTest, EdgeLimit) {
    const auto workflow = [](int edges) {
        std::string text = "workflow W\n  edges\n";
        for (int i = 0; i < edges; ++i)
            text += "    n" + std::to_string(i) + " -> n" + std::to_string(i + 1) + "\n";
        return text;
    };
    EXPECT_TRUE(WendrilParser::parse(workflow(500)));
    EXPECT_FALSE(WendrilParser::parse(workflow(501)));
}

}  // namespace
}  // namespace coralith
