#include "coralith/parse/ishikawa_parser.h"

#include <gtest/gtest.h>

namespace {

using coralith::IshikawaDiagram;
using coralith::MermaidParser::parseIshikawa;
using Cause = IshikawaDiagram::Cause;

TEST(IshikawaParser, GroupsDeeperLinesUnderTheCauseAbove) {
    const auto diagram = parseIshikawa(
        "stray\n%% x\nishikawa\n    \"Late delivery\"\n  Man\n    Training\n      Skills\n"
        "\n%% note\n Method\n\tMaterial\n    \"\n    \"say \"hi\"\"\n");
    ASSERT_TRUE(diagram);
    EXPECT_EQ(diagram->problem, "Late delivery");
    const std::vector<Cause> expected{
        {"Man", {"Training", "Skills"}},
        {"Method", {"Material", "\"", "say \"hi\""}},
    };
    EXPECT_EQ(diagram->causes, expected);
}

TEST(IshikawaParser, TabsWeighFourSpaces) {
    const auto diagram = parseIshikawa("ishikawa\nProblem\n\tA\n    B\n     b1\n");
    ASSERT_TRUE(diagram);
    EXPECT_EQ(diagram->causes, (std::vector<Cause>{{"A", {}}, {"B", {"b1"}}}));
}

TEST(IshikawaParser, NeedsAProblemAndACause) {
    EXPECT_FALSE(parseIshikawa("ishikawa\n"));
    EXPECT_FALSE(parseIshikawa("ishikawa\n  Problem only\n"));
    EXPECT_FALSE(parseIshikawa("Problem\n  Cause\n"));
}

}  // namespace
