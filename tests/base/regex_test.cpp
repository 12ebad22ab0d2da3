#include "base/regex.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace base {
namespace {

TEST(Regex, MatchesWithGroupsAsByteOffsets) {
    const Regex pattern(R"((\w+)\s*:\s*(\d+)?)");
    const auto match = pattern.firstMatch("ação: 42");
    ASSERT_TRUE(match);
    EXPECT_EQ(match->str(1), "ação");
    EXPECT_EQ(match->str(2), "42");
    EXPECT_EQ(match->range(2)->begin, 8u);  // "ação: " is 8 bytes
    const auto noNumber = pattern.firstMatch("ab:");
    ASSERT_TRUE(noNumber);
    EXPECT_FALSE(noNumber->group(2));
}

TEST(Regex, SupportsLookbehindAndUnicodeProperties) {
    const Regex lookbehind(R"((?<!\\)\$)");
    EXPECT_EQ(lookbehind.allMatches(R"(a\$b$c$)").size(), 2u);
    EXPECT_TRUE(Regex(R"(^\p{L}+$)").matches("Ótimo"));
    EXPECT_FALSE(Regex(R"(^\p{L}+$)").matches("Ótimo!"));
}

TEST(Regex, WholeMatchOptionsAndReplacement) {
    EXPECT_TRUE(Regex("abc", {.caseInsensitive = true}).matches("ABC"));
    EXPECT_FALSE(Regex("abc").matches("abcd"));
    EXPECT_EQ(Regex(R"((\d+)px)").replaceAll("10px 20px", "$1pt"), "10pt 20pt");
    EXPECT_EQ(Regex("^x", {.multiline = true}).allMatches("x\nx\ny").size(), 2u);
    // Empty matches count wherever the engine finds them, as the platform engine does.
    EXPECT_EQ(Regex("a*").replaceAll("bab", "-"), "-b--b-");
    EXPECT_THROW(Regex("(unclosed"), std::invalid_argument);
}

}  // namespace
}  // namespace base
