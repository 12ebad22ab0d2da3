#include <gtest/gtest.h>

#include "coralith/parse/tree_view_parser.h"
#include "coralith/parse/treemap_parser.h"

namespace {

using coralith::TreemapNode;
using coralith::TreeViewNode;
using namespace coralith::MermaidParser;

TEST(TreemapParser, SumsChildrenIntoTheirParents) {
    const auto map = parseTreemap(
        "%% before\ntreemap-beta\n\"A\"\n  'x': 3\n  y: 4 ::: hot\n  P: 100\n    p1: 1\n"
        "    p2: 2\nB\n\ty: 2\n  a:b\n  t: 1e13\n  : 4\nclassDef hot fill:#f96\nclass Leaf hot\n");
    ASSERT_TRUE(map);
    // A and B both stand at the top level: siblings below an unnamed root.
    EXPECT_EQ(map->root.label, "");
    ASSERT_EQ(map->root.children.size(), 2u);
    const TreemapNode& a = map->root.children[0];
    EXPECT_EQ(
        a, (TreemapNode{"A",
                        3 + 4 + 3,
                        {{"x", 3, {}}, {"y", 4, {}}, {"P", 3, {{"p1", 1, {}}, {"p2", 2, {}}}}}}));
    // B's children: the tab (2) and the two spaces (2) are siblings.
    const TreemapNode& b = map->root.children[1];
    EXPECT_EQ(b, (TreemapNode{"B",
                              2 + 0 + 1e12 + 4,
                              {{"y", 2, {}}, {"a:b", 0, {}}, {"t", 1e12, {}}, {"", 4, {}}}}));
    EXPECT_DOUBLE_EQ(map->root.value, 3 + 4 + 3 + 2 + 1e12 + 4);

    // One line at the top level is the root itself.
    const auto single = parseTreemap("treemap\nA\n  x: 3\n  y: 4\n");
    ASSERT_TRUE(single);
    EXPECT_EQ(single->root, (TreemapNode{"A", 7, {{"x", 3, {}}, {"y", 4, {}}}}));
}

TEST(TreemapParser, NeedsAPositiveTotal) {
    const auto single = parseTreemap("treemap\nOnly: 5\n");
    ASSERT_TRUE(single);
    EXPECT_EQ(single->root, (TreemapNode{"Only", 5, {}}));
    EXPECT_FALSE(parseTreemap("treemap\nOnly\n"));
    EXPECT_FALSE(parseTreemap("treemap\nA\n  x: 1\n  y: -3\n"));
    EXPECT_FALSE(parseTreemap("A: 5\n"));
}

TEST(TreeViewParser, ReadsEntriesDescriptionsAndDirectories) {
    const auto tree = parseTreeView(
        "treeView-beta\n"
        "src/\n"
        "\u251C\u2500\u2500 main.c ## entry ::: hl\n"
        "\u2514\u2500\u2500 lib/\n"
        "    \u2514\u2500\u2500 util.c ::: hl ## helpers\n"
        "\u2502\u2502\n"
        "\"my docs\"/\n"
        "\"notes/\"\n"
        "icon(mdi:folder) assets/\n"
        "ICON(x) a ##\n"
        "src /\n");
    ASSERT_TRUE(tree);
    const std::vector<TreeViewNode> expected{
        {"src",
         {},
         true,
         {{"main.c", "entry ::: hl", false, {}},
          {"lib", {}, true, {{"util.c", "helpers", false, {}}}}}},
        {"my docs", {}, true, {}},
        {"notes/", {}, false, {}},
        {"assets", {}, true, {}},
        {"ICON(x) a", "", false, {}},
        {"src ", {}, true, {}},
    };
    EXPECT_EQ(tree->roots, expected);
}

TEST(TreeViewParser, RowsBetweenOpenLevelsEndTheTree) {
    const auto depths = [](const char* source) {
        std::vector<std::size_t> shape;
        const auto tree = parseTreeView(source);
        if (tree) {
            for (const TreeViewNode& root : tree->roots) {
                shape.push_back(root.children.size());
            }
        }
        return shape;
    };
    EXPECT_EQ(depths("treeView\na\n    b\n  c\nd\n"), (std::vector<std::size_t>{1}));
    EXPECT_EQ(depths("treeView\na\n    b\nc\n    d\n"), (std::vector<std::size_t>{1, 1}));
    EXPECT_EQ(depths("treeView\n  a\n  b\nc\n"), (std::vector<std::size_t>{0, 0}));
    EXPECT_EQ(depths("treeView\na\n\tb\n    c\n\t  d\n"), (std::vector<std::size_t>{2}));
    EXPECT_FALSE(parseTreeView("a\nb\n"));
    EXPECT_FALSE(parseTreeView("treeView\n%% c\n\n\u2502 \u2502\n"));
}

TEST(TreeViewParser, DeepNestingDoesNotRecurse) {
    std::string source = "treeView\nroot\n";
    for (int depth = 1; depth <= 3000; ++depth) {
        source += std::string(static_cast<std::size_t>(depth), ' ') + "n\n";
    }
    const auto tree = parseTreeView(source);
    ASSERT_TRUE(tree);
    int depth = 0;
    const TreeViewNode* node = &tree->roots.front();
    while (!node->children.empty()) {
        node = &node->children.front();
        ++depth;
    }
    EXPECT_EQ(depth, 3000);
}

}  // namespace
