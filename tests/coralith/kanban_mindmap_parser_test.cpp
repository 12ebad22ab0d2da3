#include <gtest/gtest.h>

#include "coralith/parse/kanban_parser.h"
#include "coralith/parse/mindmap_parser.h"

namespace {

using coralith::KanbanBoard;
using coralith::MindmapNode;
using namespace coralith::MermaidParser;
using Card = KanbanBoard::Card;

TEST(KanbanParser, ColumnsAtTheOuterLevelAndCardsBelow) {
    const auto board = parseKanban(
        "kanban\n    orphan\n  Backlog\n    [Write docs]@{ ticket: T-12, priority: 'High' }\n"
        "      deeper\n  id1[Doing]\n    Fix login@{ assignee: ann }\n    x } y @{ a\n"
        "    @{ ticket: 5 }\n");
    ASSERT_TRUE(board);
    ASSERT_EQ(board->columns.size(), 2u);
    EXPECT_EQ(board->columns[0].title, "Backlog");
    EXPECT_EQ(board->columns[0].cards,
              (std::vector<Card>{{"Write docs", "T-12", "High"}, {"deeper", {}, {}}}));
    EXPECT_EQ(board->columns[1].title, "Doing");
    EXPECT_EQ(
        board->columns[1].cards,
        (std::vector<Card>{{"Fix login", {}, {}}, {"x } y", {}, {}}, {"{ ticket: 5 }", "5", {}}}));
}

TEST(KanbanParser, TabsWeighTwoSpaces) {
    const auto board = parseKanban("kanban\n\tColumn\n    Card\n");
    ASSERT_TRUE(board);
    ASSERT_EQ(board->columns.size(), 1u);
    EXPECT_EQ(board->columns[0].cards.size(), 1u);
    EXPECT_FALSE(parseKanban("kanban\n%% nothing\n"));
}

TEST(MindmapParser, NestsByIndentation) {
    const auto map = parseMindmap(
        "mindmap\n  root((Topic))\n    A\n      ::icon(book)\n      A1\n     :::urgent\n    B\n"
        "  Second\n   Between\n");
    ASSERT_TRUE(map);
    const MindmapNode expected{
        "Topic",
        {{"A", {{"A1", {}}}}, {"B", {}}, {"Second", {{"Between", {}}}}},
    };
    EXPECT_EQ(map->root, expected);
    EXPECT_FALSE(parseMindmap("mindmap\n"));
}

TEST(MindmapParser, StripsShapeBrackets) {
    EXPECT_EQ(mindmapLabel("id[Square]"), "Square");
    EXPECT_EQ(mindmapLabel("A{{Hex}}"), "Hex");
    EXPECT_EQ(mindmapLabel("id)Cloud("), "id)Cloud(");
    EXPECT_EQ(mindmapLabel("Plain"), "Plain");
    EXPECT_EQ(mindmapLabel("x( )"), "x( )");
}

TEST(MindmapParser, DeepNestingDoesNotRecurse) {
    std::string source = "mindmap\nroot\n";
    for (int depth = 1; depth <= 3000; ++depth) {
        source += std::string(static_cast<std::size_t>(depth), ' ') + "n\n";
    }
    const auto map = parseMindmap(source);
    ASSERT_TRUE(map);
    int depth = 0;
    const MindmapNode* node = &map->root;
    while (!node->children.empty()) {
        node = &node->children.front();
        ++depth;
    }
    EXPECT_EQ(depth, 3000);
}

}  // namespace
