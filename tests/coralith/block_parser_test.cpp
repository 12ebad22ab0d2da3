#include "coralith/parse/block_parser.h"

#include <gtest/gtest.h>

namespace {

using coralith::BlockDiagram;
using coralith::MermaidParser::parseBlock;
using Shape = BlockDiagram::Shape;

TEST(BlockParser, ReadsColumnsAndShapedBlocks) {
    const auto diagram = parseBlock({"columns 3", "a['Hello world'] b(Soft) c((Ring)) d{Ask}"});
    ASSERT_TRUE(diagram);
    EXPECT_EQ(diagram->columns, 3);
    const std::vector<BlockDiagram::Block> expected{
        {"a", "Hello world", Shape::rectangle},
        {"b", "Soft", Shape::rounded},
        {"c", "Ring", Shape::circle},
        {"d", "Ask", Shape::rectangle},
    };
    EXPECT_EQ(diagram->blocks, expected);
}

TEST(BlockParser, TakesTheColumnCountFromTheFirstRowWhenNoneIsUsable) {
    for (const char* columns : {"columns 0", "columns -2", "columns auto", "%% none"}) {
        const auto diagram = parseBlock({columns, "a space c", "d e f g"});
        ASSERT_TRUE(diagram);
        EXPECT_EQ(diagram->columns, 3) << columns;
        EXPECT_EQ(diagram->blocks.size(), 7u);
    }
}

TEST(BlockParser, TokensKeepBracketsAndQuotesTogether) {
    const auto diagram = parseBlock({"x[two words] \"a b\" space:4 [x]", "block:group1", "end",
                                     "style a fill:#f00", "classDef x fill:#fff", "class a x"});
    ASSERT_TRUE(diagram);
    ASSERT_EQ(diagram->blocks.size(), 3u);
    EXPECT_EQ(diagram->blocks[0].label, "two words");
    EXPECT_EQ(diagram->blocks[1].id, "\"a b\"");
    EXPECT_EQ(diagram->blocks[2], (BlockDiagram::Block{"", "", Shape::space}));
}

TEST(BlockParser, KeepsOnlyEdgesBetweenDeclaredBlocks) {
    const auto diagram = parseBlock({"a b", "a --> b", "a -->|yes| b", "a -->|\"yes\"| b",
                                     "a -->|| b", "a --> b --> c", "a[A] --> b[B]"});
    ASSERT_TRUE(diagram);
    using Edge = BlockDiagram::Edge;
    const std::vector<Edge> expected{
        {"a", "b", {}}, {"a", "b", "yes"}, {"a", "b", "yes"},
        {"a", "b", {}}, {"a", "b", {}},    {"a", "b", {}},
    };
    EXPECT_EQ(diagram->edges, expected);
    EXPECT_EQ(diagram->blocks.size(), 2u);
}

TEST(BlockParser, NeedsARealBlock) {
    EXPECT_FALSE(parseBlock({"space space"}));
    EXPECT_FALSE(parseBlock({"a --> b"}));
}

}  // namespace
