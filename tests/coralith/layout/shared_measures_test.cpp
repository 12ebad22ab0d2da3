#include <gtest/gtest.h>

#include <limits>

#include "coralith/layout/diagram_layout_engine.h"
#include "coralith/layout/surface_fit.h"
#include "fixed_metrics.h"

namespace coralith {
namespace {

TEST(PolylinePoint, WalksSegmentsByLength) {
    const Route route{{0, 0}, {10, 0}, {10, 30}};
    EXPECT_EQ(polylinePoint(route, 0.5), (Point{10, 10}));
    EXPECT_EQ(polylinePoint(route, 0.125), (Point{5, 0}));
    EXPECT_EQ(polylinePoint(route, -3), (Point{0, 0}));
    EXPECT_EQ(polylinePoint(route, 7), (Point{10, 30}));
    EXPECT_EQ(polylinePoint(route, std::numeric_limits<double>::quiet_NaN()), (Point{0, 0}));
}

TEST(PolylinePoint, DegenerateInputs) {
    EXPECT_EQ(polylinePoint({}, 0.5), (Point{0, 0}));
    EXPECT_EQ(polylinePoint({{3, 4}}, 0.5), (Point{3, 4}));
    EXPECT_EQ(polylinePoint({{3, 4}, {3, 4}, {3, 4}}, 0.9), (Point{3, 4}));
    // A zero-length segment in the middle is passed over.
    EXPECT_EQ(polylinePoint({{0, 0}, {0, 0}, {0, 8}}, 0.25), (Point{0, 2}));
}

TEST(SegmentInsideLength, ClipsAgainstTheRectangle) {
    const Rect rect{10, 10, 20, 20};
    struct Case {
        Point a, b;
        double expected;
    };
    const Case cases[] = {
        {{0, 20}, {40, 20}, 20},                     // straight through
        {{15, 20}, {25, 20}, 10},                    // wholly inside
        {{0, 0}, {40, 40}, std::hypot(20.0, 20.0)},  // diagonal, corner to corner
        {{0, 5}, {40, 5}, 0},                        // parallel above
        {{0, 20}, {5, 20}, 0},                       // stops short
        {{20, 0}, {20, 20}, 10},                     // enters from the top, ends inside
        {{10, 0}, {10, 40}, 20},                     // runs along the left edge
        {{7, 7}, {7, 7}, 0},                         // a point
        {{20, 20}, {20, 20}, 0},                     // a point inside still has no length
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(segmentInsideLength(c.a, c.b, rect), c.expected)
            << c.a.x << "," << c.a.y << " → " << c.b.x << "," << c.b.y;
}

TEST(WordWrap, GreedyLinesWithLimit) {
    const auto measure = testing::fixedMetrics();  // 7 per character
    const WordWrap wrap{.width = 70, .fontSize = 10.5, .maxLines = 3};
    // "aaaa bbbb" is 9 characters, 63 wide: fits; adding " cc" makes 84: a new line.
    EXPECT_EQ(wrapWords("aaaa bbbb cc", wrap, measure),
              (std::vector<std::string>{"aaaa bbbb", "cc"}));
    // A word wider than the width stands alone and is not broken.
    EXPECT_EQ(wrapWords("tiny enormouslylongword x", wrap, measure),
              (std::vector<std::string>{"tiny", "enormouslylongword", "x"}));
    // Runs of spaces vanish; tabs stay inside words.
    EXPECT_EQ(wrapWords("  a\tb   c  ", wrap, measure), (std::vector<std::string>{"a\tb c"}));
    // Third line reached: the word that did not fit is the last line, the rest is dropped.
    EXPECT_EQ(wrapWords("aaaaaaaaa bbbbbbbbb ccccccccc ddd eee", wrap, measure),
              (std::vector<std::string>{"aaaaaaaaa", "bbbbbbbbb", "ccccccccc"}));
    const WordWrap two{.width = 70, .fontSize = 10.5, .maxLines = 2};
    EXPECT_EQ(wrapWords("aaaaaaaaa bbbbbbbbb c", two, measure),
              (std::vector<std::string>{"aaaaaaaaa", "bbbbbbbbb"}));
}

TEST(WordWrap, AMarkedCutEndsItsLastLineWithAnEllipsis) {
    const auto measure = testing::fixedMetrics();  // 7 per character, "…" one of them
    const auto cut = [](int lines) {
        return WordWrap{.width = 70, .fontSize = 10.5, .maxLines = lines, .markCut = true};
    };
    // The last line holds what fits of the rest, then the mark.
    EXPECT_EQ(wrapWords("aaaa bbbb cc dd ee ff gg", cut(2), measure),
              (std::vector<std::string>{"aaaa bbbb", "cc dd ee\u2026"}));
    EXPECT_EQ(wrapWords("aaaaaaaaa bbbbbbbbb c", cut(1), measure),
              (std::vector<std::string>{"aaaaaaaaa\u2026"}));
    // A word too wide for the line is shortened to make room for the mark.
    EXPECT_EQ(wrapWords("enormouslylongword x", cut(1), measure),
              (std::vector<std::string>{"enormousl\u2026"}));
    // Nothing left out, nothing marked: a lone wide word still stands whole.
    EXPECT_EQ(wrapWords("aaaa bbbb cc", cut(2), measure),
              (std::vector<std::string>{"aaaa bbbb", "cc"}));
    EXPECT_EQ(wrapWords("enormouslylongword", cut(1), measure),
              (std::vector<std::string>{"enormouslylongword"}));
    // Words written further apart are joined by one space; a cut line beyond ASCII loses
    // whole characters.
    EXPECT_EQ(wrapWords("ação  ção   éé ü ö ñññ ëë", cut(2), measure),
              (std::vector<std::string>{"ação ção", "éé ü ö ññ\u2026"}));
}

TEST(WordWrap, LimitsAndEmptyTexts) {
    const auto measure = testing::fixedMetrics();
    const WordWrap one{.width = 70, .fontSize = 12, .maxLines = 1};
    EXPECT_EQ(wrapWords("aaaaaaaaa bbbbbbbbb c", one, measure),
              (std::vector<std::string>{"aaaaaaaaa"}));
    EXPECT_TRUE(
        wrapWords("words here", {.width = 70, .fontSize = 12, .maxLines = 0}, measure).empty());
    EXPECT_TRUE(wrapWords("   ", one, measure).empty());
    const WordWrap asIs{
        .width = 70, .fontSize = 12, .maxLines = 4, .whenEmpty = WordWrap::WhenEmpty::textAsIs};
    EXPECT_EQ(wrapWords("   ", asIs, measure), (std::vector<std::string>{"   "}));
    EXPECT_EQ(wrapWords("", asIs, measure), (std::vector<std::string>{""}));
}

// Japanese and Chinese are written without spaces: their lines break between characters, never
// before a closing mark or a combining mark, nor after an opening mark.
TEST(WordWrap, ScriptsWithoutSpacesBreakBetweenCharacters) {
    const auto measure = testing::fixedMetrics();  // 7 per character: ten to a line
    const WordWrap wrap{.width = 70, .fontSize = 10.5, .maxLines = 9};
    const struct {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"リポジトリの状態を一覧で表示できること", {"リポジトリの状態を一", "覧で表示できること"}},
        {"一二三四五六七八九十、一", {"一二三四五六七八九", "十、一"}},
        {"一二三四五六七八九「十」", {"一二三四五六七八九", "「十」"}},
        {"一二三四五六七八九か\u3099き", {"一二三四五六七八九か\u3099", "き"}},
        // Latin words next to them break there too, and keep their spaces.
        {"Gitリポジトリの閲覧 viewer", {"Gitリポジトリの閲", "覧 viewer"}},
        {"aa  一二三", {"aa 一二三"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wrapWords(c.text, wrap, measure), c.lines) << c.text;
}

// Card texts (C4 cards, block labels, timeline events) keep the line breaks their authors
// write: each written line wraps on its own, the limit counts every line.
TEST(WordWrap, WrittenLineBreaksKept) {
    const auto measure = testing::fixedMetrics();  // 7 per character
    const WordWrap wrap{.width = 70, .fontSize = 10.5, .maxLines = 9};
    const struct {
        const char* text;
        int maxLines;
        std::vector<std::string> lines;
    } cases[] = {
        {"Native UI,<br/>permissions,<br/>lifecycle",
         9,
         {"Native UI,", "permissions,", "lifecycle"}},
        {"aaaa bbbb cc<br>dd<BR />ee", 9, {"aaaa bbbb", "cc", "dd", "ee"}},
        {"one\\ntwo", 9, {"one", "two"}},
        // Plain text wraps as wrapWords wraps it.
        {"aaaa bbbb cc", 9, {"aaaa bbbb", "cc"}},
        // The limit counts the lines of every written line; what it leaves out is marked.
        {"aaaa bbbb cc<br/>dd<br/>ee", 2, {"aaaa bbbb", "cc\u2026"}},
        {"aa<br/>bb<br/>cc", 2, {"aa", "bb\u2026"}},
    };
    for (const auto& c : cases) {
        WordWrap options = wrap;
        options.maxLines = c.maxLines;
        options.markCut = c.maxLines < 9;
        EXPECT_EQ(wrapWrittenLines(c.text, options, measure), c.lines) << c.text;
    }
    EXPECT_EQ(wrapWrittenLines("aaaa bbbb cc dd", wrap, measure),
              wrapWords("aaaa bbbb cc dd", wrap, measure));
}

TEST(SurfaceFit, HoldsWhatIsPlacedAndNothingMore) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        std::vector<Rect> placed;
        double title;
        SurfaceFit fit;
    } cases[] = {
        {"nothing placed", {}, 0, {0, 0, {100, 50}}},
        {"all on the surface", {{0, 0, 100, 50}, {10, 10, 5, 5}}, 0, {0, 0, {100, 50}}},
        {"left and above", {{-30, -4, 40, 10}}, 0, {44, 18, {144, 68}}},
        {"past the far sides", {{90, 40, 30, 20}}, 0, {0, 0, {134, 74}}},
        {"both sides", {{-30, 0, 150, 10}}, 0, {44, 0, {178, 50}}},
        {"a wide title", {}, 300, {114, 0, {328, 50}}},
        {"a title narrower than the grown surface", {{-30, 0, 10, 10}}, 100, {44, 0, {144, 50}}},
        {"a frame that is not finite", {{nan, 0, 10, 10}}, nan, {0, 0, {100, 50}}},
    };
    for (const auto& c : cases) {
        PlacedExtent placed;
        for (const Rect& frame : c.placed)
            placed.add(frame);
        const SurfaceFit fit = fitSurface({100, 50}, placed, 14, c.title);
        EXPECT_EQ(fit.dx, c.fit.dx) << c.name;
        EXPECT_EQ(fit.dy, c.fit.dy) << c.name;
        EXPECT_EQ(fit.size, c.fit.size) << c.name;
    }
}

TEST(SurfaceFit, TitlesAreMeasuredInTheirSemiboldWeight) {
    const TextMeasurer measure(
        [](std::string_view text, double size) {
            return Size{static_cast<double>(text.size()) * size / 2, size};
        },
        [](std::string_view text, double size) {
            return Size{static_cast<double>(text.size()) * size * 0.6, size};
        });
    EXPECT_EQ(titleWidth(std::string(10, 'x'), measure, 10), 60);
    EXPECT_EQ(titleWidth(std::string(), measure, 10), 0);
    EXPECT_EQ(titleWidth(std::nullopt, measure, 10), 0);
    // A measurer of one weight measures the title in it.
    EXPECT_EQ(titleWidth(std::string(10, 'x'), testing::fixedMetrics(), 10),
              testing::fixedMetrics()(std::string(10, 'x'), 10).width);
}

}  // namespace
}  // namespace coralith
