#include "coralith/parse/parser_helpers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using coralith::MermaidParser::finiteDouble;
using namespace coralith::parsing;

TEST(NumberRule, ReadsWholeCLocaleNumbersClampedToATrillion) {
    const struct {
        std::string text;
        std::optional<double> value;
    } cases[] = {
        {"2.5", 2.5},         {"+2.5", 2.5},         {"1e13", 1e12},          {"-1e13", -1e12},
        {"0x10", 16.0},       {"1e3", 1000.0},       {"", std::nullopt},      {" 5", std::nullopt},
        {"5 ", std::nullopt}, {"\t5", std::nullopt}, {"inf", std::nullopt},   {"nan", std::nullopt},
        {"5d", std::nullopt}, {"1,5", std::nullopt}, {"1e400", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(finiteDouble(c.text), c.value) << "«" << c.text << "»";
    }
}

TEST(IntegerRule, AcceptsOnlyASignAndDigits) {
    const struct {
        std::string text;
        std::optional<std::int64_t> value;
    } cases[] = {
        {"+7", 7},
        {"-0", 0},
        {"007", 7},
        {"", std::nullopt},
        {"7 ", std::nullopt},
        {" 7", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"1.0", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(integerValue(c.text), c.value) << "«" << c.text << "»";
    }
}

TEST(Trimming, RemovesTabsAndUnicodeSpacesButNotLineBreaks) {
    EXPECT_EQ(trimmed("\t\u00A0a b\u3000 "), "a b");
    EXPECT_EQ(trimmed("\na\n"), "\na\n");
    EXPECT_EQ(trimmedOfQuotes(" \"'x'\" "), "x");
}

TEST(LeadingName, ReadsAQuotedNameWholeAndABareOneToItsSpace) {
    const struct {
        std::string text;
        std::optional<std::string> name;
    } cases[] = {
        {"develop order: 2", "develop"},
        {"\"pet feature\" order: 2", "pet feature"},
        {" 'time' ", "time"},
        {"\"it's\"", "it's"},
        {"'say \"hi\"' x", "say \"hi\""},
        {"\"\"", ""},
        {"\"open quote", "open"},
        {"", std::nullopt},
        {"   ", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto name = leadingName(c.text);
        EXPECT_EQ(name ? std::optional(std::string(*name)) : std::nullopt, c.name)
            << "«" << c.text << "»";
    }
}

TEST(IndentedLines, CountTabsByKindAndSkipWhatComesBeforeTheHeader) {
    const std::string source =
        "stray\n%% note\nishikawa-beta\n  \t \n\tTab\n    Four\n%% skip\n\nishikawa again\n";
    const auto lines = indentedLines(source, "ishikawa", 4);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], (IndentedLine{4, "Tab"}));
    EXPECT_EQ(lines[1], (IndentedLine{4, "Four"}));
    EXPECT_EQ(lines[2], (IndentedLine{0, "ishikawa again"}));

    const auto kanban = indentedLines("kanban\n\tTab\n    Four\n", "kanban", 2);
    ASSERT_EQ(kanban.size(), 2u);
    EXPECT_EQ(kanban[0].indent, 2);
    EXPECT_EQ(kanban[1].indent, 4);

    const auto mindmap =
        indentedLines("mindmap\n  root\n    ::icon(x)\n    :::hot\n", "mindmap", 2, true);
    ASSERT_EQ(mindmap.size(), 1u);
}

TEST(Keys, CompareByCanonicalEquivalence) {
    EXPECT_TRUE(sameKey("Jos\u00E9", "Jose\u0301"));
    EXPECT_FALSE(sameKey("a", "A"));
    EXPECT_EQ(keyOf("Jose\u0301"), keyOf("Jos\u00E9"));
}

}  // namespace
