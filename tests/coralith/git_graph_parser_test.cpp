#include "coralith/parse/git_graph_parser.h"

#include <gtest/gtest.h>

namespace {

using coralith::GitGraph;
using coralith::MermaidParser::parseGitGraph;
using Commit = GitGraph::Commit;

TEST(GitGraphParser, ReplaysBranchesAndMerges) {
    const auto graph = parseGitGraph({
        "commit",
        "branch develop order: 2",
        "commit id: \"feat one\" tag: \"rel-1\"",
        "checkout main",
        "checkout nosuch",
        "commit",
        "merge develop",
        "cherry-pick id: \"c1\"",
        "cherry-pick",
        "branch unused",
        "checkout main",
        "commit id: \"open",
    });
    ASSERT_TRUE(graph);
    const std::vector<Commit> expected{
        {"c1", "main", {}, false, {}, false},
        {"feat one", "develop", "rel-1", false, {0}, true},
        {"c2", "main", {}, false, {0}, false},
        {"merge3", "main", {}, true, {2, 1}, false},
        {"cherry-pick c1", "main", "cherry-pick: c1", false, {3}, false},
        {"cherry-pick ?", "main", "cherry-pick: ?", false, {4}, false},
        {"open", "main", {}, false, {5}, true},
    };
    EXPECT_EQ(graph->commits, expected);
    EXPECT_EQ(graph->branches, (std::vector<std::string>{"main", "develop"}));
}

TEST(GitGraphParser, RedeclaringABranchMovesItsHead) {
    const auto graph = parseGitGraph({"branch develop", "commit", "checkout main", "commit",
                                      "merge develop", "commit", "branch develop", "commit"});
    ASSERT_TRUE(graph);
    EXPECT_EQ(graph->commits[4].parents, (std::vector<std::int64_t>{3}));
    EXPECT_EQ(graph->commits[4].branch, "develop");
}

TEST(GitGraphParser, MergeOfAnEmptyBranchAndEmptyHistory) {
    const auto graph = parseGitGraph({"branch feature", "checkout main", "merge feature"});
    ASSERT_TRUE(graph);
    EXPECT_EQ(graph->commits[0], (Commit{"merge1", "main", {}, true, {}, false}));
    EXPECT_FALSE(parseGitGraph({"branch develop", "checkout develop"}));
}

}  // namespace
