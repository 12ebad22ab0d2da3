// Code tokens by language, and the contrast rules of code colours on the code card.
#include "render/blocks/code_contrast.h"
#include "render/blocks/code_highlighter.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

using NativeCodeHighlighter::Piece;
using Token = NativeCodeHighlighter::Token;

std::vector<Piece> tokens(const char* line, const char* language) {
    return NativeCodeHighlighter::tokens(QString::fromUtf8(line), QString::fromUtf8(language));
}

TEST(CodeHighlighter, TokenizesByTheRulesOfEachLanguage) {
    struct Case {
        const char* line;
        const char* language;
        std::vector<Piece> expected;
    };
    const std::vector<Case> cases = {
        {"print(x)",
         "javascript",
         {{"print", Token::name}, {"(", Token::plain}, {"x", Token::plain}, {")", Token::plain}}},
        {"print (x)",
         "js",
         {{"print", Token::plain}, {" (", Token::plain}, {"x", Token::plain}, {")", Token::plain}}},
        {"@media x", "css", {{"@media", Token::keyword}, {" ", Token::plain}, {"x", Token::plain}}},
        {"#include", "c", {{"#include", Token::plain}}},
        {"$var", "javascript", {{"$var", Token::keyword}}},
        {"x = 1 # note",
         "Python ",
         {{"x", Token::plain},
          {" = ", Token::plain},
          {"1", Token::number},
          {" ", Token::plain},
          {"# note", Token::comment}}},
        {"s = '# no'",
         "PY",
         {{"s", Token::plain}, {" = ", Token::plain}, {"'# no'", Token::literal}}},
        {"SELECT select",
         "sql",
         {{"SELECT", Token::plain}, {" ", Token::plain}, {"select", Token::keyword}}},
        {"\"a\\\"b\" c",
         "js",
         {{"\"a\\\"b\"", Token::literal}, {" ", Token::plain}, {"c", Token::plain}}},
        {"'open", "js", {{"'open", Token::literal}}},
        {"3.14 1_000 10.0.1",
         "go",
         {{"3.14", Token::number},
          {" ", Token::plain},
          {"1_000", Token::number},
          {" ", Token::plain},
          {"10.0.1", Token::number}}},
        {"1e5 x2",
         "rust",
         {{"1", Token::number}, {"e5", Token::plain}, {" ", Token::plain}, {"x2", Token::plain}}},
        {"-- c", "sql", {{"-- c", Token::comment}}},
        {"fn main() {}", "lua", {{"fn main() {}", Token::plain}}},
        {"", "text", {{"", Token::plain}}},
        {"", "swift", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tokens(c.line, c.language), c.expected) << c.line << " / " << c.language;
    }
}

TEST(CodeContrast, LuminanceHexAndReadableColours) {
    EXPECT_EQ(NativeCodeContrast::hex(QColor(255, 0, 0)), QStringLiteral("#FF0000"));
    EXPECT_EQ(NativeCodeContrast::hex(QColor::fromRgbF(0.5f, 0.5f, 0.5f)),
              QStringLiteral("#808080"));
    EXPECT_NEAR(NativeCodeContrast::luminance(Qt::white), 1.0, 1e-6);
    EXPECT_NEAR(NativeCodeContrast::contrastRatio(Qt::white, Qt::black), 21.0, 1e-6);

    const QColor card = NativeCodeContrast::cardBackground();
    const QColor white(Qt::white);
    EXPECT_EQ(NativeCodeContrast::readable(white, card, 4.5), white);
    const QColor dark(20, 40, 30);
    const QColor lifted = NativeCodeContrast::readable(dark, card, 4.5);
    EXPECT_GE(NativeCodeContrast::contrastRatio(lifted, card), 4.5);
    // No brightness reaches an impossible ratio: brightness 1 is the answer.
    const QColor best = NativeCodeContrast::readable(dark, card, 30);
    EXPECT_NEAR(best.valueF(), 1.0, 1e-3);
}

TEST(CodeContrast, PaletteChangesOnlyOnLightSlides) {
    const QColor ink(30, 30, 30);
    const QColor accent(0, 90, 60);
    const QColor muted(100, 100, 100);
    const auto dark = NativeCodeContrast::palette(ink, accent, muted, QColor(8, 12, 11));
    EXPECT_EQ(dark, (NativeCodeContrast::Palette{ink, accent, muted, false}));
    const auto light = NativeCodeContrast::palette(ink, accent, muted, Qt::white);
    EXPECT_TRUE(light.inverted);
    EXPECT_GE(NativeCodeContrast::contrastRatio(light.ink, NativeCodeContrast::cardBackground()),
              4.5);
    EXPECT_GE(NativeCodeContrast::contrastRatio(light.muted, NativeCodeContrast::cardBackground()),
              3.0);
    EXPECT_FALSE(NativeCodeContrast::defaultPalette().inverted);
}

}  // namespace
}  // namespace lumora
