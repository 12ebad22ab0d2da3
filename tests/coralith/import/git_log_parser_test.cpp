#include <gtest/gtest.h>

#include <string>

#include "coralith/import/git_log_parser.h"

namespace coralith {
namespace {

using Commit = GitGraph::Commit;

std::vector<std::string> ids(const GitGraph& graph) {
    std::vector<std::string> out;
    for (const auto& c : graph.commits)
        out.push_back(c.id);
    return out;
}

TEST(GitLogParserTest, RecordsAndDecorations) {
    const auto one = GitLogParser::parse("abc1234 (HEAD -> main, tag: 1.0) Initial commit\n");
    ASSERT_TRUE(one);
    EXPECT_EQ(one->commits, (std::vector<Commit>{{"abc1234", "main", "1.0", false, {}, true}}));

    const std::pair<const char*, const char*> decorations[] = {
        {"(origin/feature)", "feature"},
        {"(HEAD)", "main"},
        {"(origin/HEAD -> origin/main)", "origin/main"},
        {"(upstream/dev, origin/x)", "upstream/dev"},
        {"(origin/x, local)", "local"},
        {"(tag: v2, origin/rel)", "rel"},
    };
    for (const auto& [decoration, branch] : decorations) {
        const auto graph =
            GitLogParser::parse(std::string("* | 1111111 ") + decoration + " subject\n");
        ASSERT_TRUE(graph) << decoration;
        EXPECT_EQ(graph->commits[0].branch, branch) << decoration;
    }
    EXPECT_FALSE(GitLogParser::parse("| / \\\n\nnot a hash\n"));
}

TEST(GitLogParserTest, LinksOrderParentsFirst) {
    // Newest first, as git prints it; the third line lists three parents.
    const auto graph = GitLogParser::parse(
        "* cccccccc bbbbbbbb (feature) C\n"
        "|\\\n"
        "* bbbbbbbb aaaaaaaa B\n"
        "* aaaaaaaa (main) A\n"
        "* aaaaaaaa duplicate\n"
        "ddddddd 1111111 2222222 3333333 merge of unknowns\n"
        "eeeeeee ffffffffffffffffffffffffffffffffffffffff long parent\n"
        "9999999 deadbeef subject read as parent\n");
    ASSERT_TRUE(graph);
    EXPECT_EQ(ids(*graph), (std::vector<std::string>{"aaaaaaa", "bbbbbbb", "ccccccc", "ddddddd",
                                                     "eeeeeee", "9999999"}));
    EXPECT_EQ(graph->commits[1].parents, (std::vector<std::int64_t>{0}));
    EXPECT_EQ(graph->commits[2].parents, (std::vector<std::int64_t>{1}));
    EXPECT_EQ(graph->commits[0].branch, "main");
    EXPECT_EQ(graph->commits[1].branch, "feature");
    EXPECT_EQ(graph->commits[2].branch, "feature");
    EXPECT_TRUE(graph->commits[3].isMerge);
    EXPECT_TRUE(graph->commits[3].parents.empty());
    EXPECT_TRUE(graph->commits[4].parents.empty());
    EXPECT_EQ(graph->branches, (std::vector<std::string>{"main", "feature"}));
}

TEST(GitLogParserTest, ReadyCommitsGoInTextOrder) {
    // Two roots late in the text; their children come after both, earliest line first.
    const auto graph = GitLogParser::parse(
        "1111111 3333333 child of three\n"
        "2222222 4444444 child of four\n"
        "3333333 root three\n"
        "4444444 root four\n");
    ASSERT_TRUE(graph);
    EXPECT_EQ(ids(*graph), (std::vector<std::string>{"3333333", "1111111", "4444444", "2222222"}));
}

TEST(GitLogParserTest, CyclesAndLinkLimit) {
    EXPECT_FALSE(GitLogParser::parse("aaaaaaa bbbbbbb\nbbbbbbb aaaaaaa\n"));
    const auto chain = [](int links) {
        std::string text;
        for (int i = links; i >= 0; --i) {
            char hash[16], parent[16];
            std::snprintf(hash, sizeof hash, "%07x", i + 0x100000);
            std::snprintf(parent, sizeof parent, "%07x", i - 1 + 0x100000);
            text += std::string(hash) + (i > 0 ? std::string(" ") + parent : "") + " c\n";
        }
        return text;
    };
    EXPECT_TRUE(GitLogParser::parse(chain(500)));
    EXPECT_TRUE(GitLogParser::diagnose(chain(500)).empty());
    EXPECT_FALSE(GitLogParser::parse(chain(501)));
}

TEST(GitLogParserTest, NoGraphSaysWhy) {
    std::string over;
    for (int i = 0; i < 700; ++i) {
        char line[40];
        std::snprintf(line, sizeof line, "%07x %07x\n", 0x200000 + i + 1, 0x200000 + i);
        over += line;
    }
    over += "0200000 root\n";
    const std::pair<std::string, std::string> cases[] = {
        {over, "history has 700 parent links; the limit is 500"},
        {"aaaaaaa bbbbbbb\nbbbbbbb aaaaaaa\n", "parent links form a cycle"},
        {"not a commit\n| / \n", "no commit line found"},
        {std::string(50001, 'a'), "source is over 50000 characters"},
    };
    for (const auto& [text, message] : cases) {
        const auto found = GitLogParser::diagnose(text);
        ASSERT_EQ(found.size(), 1u) << message;
        EXPECT_EQ(found[0].message, message);
        EXPECT_EQ(found[0].severity, ParseDiagnostic::Severity::error);
        EXPECT_FALSE(GitLogParser::parse(text));
    }
}

}  // namespace
}  // namespace coralith
