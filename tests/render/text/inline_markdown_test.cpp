// Inline Markdown to styled text: markers, links, custom colours, fonts, capitalization and
// typographic punctuation.
#include "render/text/inline_markdown.h"
#include "render/text/frame.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

using Capitalization = NativeStyleValues::Capitalization;

NativeMarkdownText::Options options() {
    NativeMarkdownText::Options o;
    o.font = NativeMarkdownText::bodyFont(20);
    o.color = QColor(200, 200, 200);
    o.dimColor = QColor(50, 50, 50);
    return o;
}

StyledText build(const QString& markdown, const NativeMarkdownText::Options& o = options()) {
    return NativeMarkdownText::attributed(markdown, o);
}

TEST(MarkdownText, FontsAreRegisteredFromTheResources) {
    EXPECT_EQ(NativeMarkdownText::registeredFonts(), 6);
    EXPECT_EQ(NativeMarkdownText::font(24, true).family(), QStringLiteral("Press Start 2P"));
    EXPECT_EQ(NativeMarkdownText::font(24, false).family(), QStringLiteral("JetBrains Mono"));
}

TEST(MarkdownText, DimSpans) {
    const StyledText closed = build(QStringLiteral("a [dim]bc[/dim] d"));
    EXPECT_EQ(closed.text(), QStringLiteral("a bc d"));
    EXPECT_EQ(closed.attributesAt(2).color, QColor(50, 50, 50));
    EXPECT_EQ(closed.attributesAt(5).color, QColor(200, 200, 200));

    const StyledText open = build(QStringLiteral("[dim]ab\ncd"));
    EXPECT_EQ(open.text(), QStringLiteral("ab\ncd"));
    EXPECT_EQ(open.attributesAt(1).color, QColor(50, 50, 50));
    EXPECT_EQ(open.attributesAt(3).color, QColor(200, 200, 200));

    const StyledText stray = build(QStringLiteral("ab[/dim]c"));
    EXPECT_EQ(stray.text(), QStringLiteral("abc"));
    EXPECT_EQ(stray.attributesAt(2).color, QColor(200, 200, 200));
}

TEST(MarkdownText, LinesThatLookLikeBlocksKeepTheirMarkers) {
    // The text is inline: a marker the deck reader did not take keeps all its characters.
    for (const char* text :
         {"#\tTítulo", "-\titem", "+\titem", "*\titem", "1.\tum", "2)\tdois", "> citação",
          "texto\n===", "***", "a\n#\tb", "a\n-\tb", "###### seis", "-"}) {
        EXPECT_EQ(build(QString::fromUtf8(text)).text(), QString::fromUtf8(text)) << text;
    }
    // Inline markup at the start of a line is still markup.
    EXPECT_EQ(build(QStringLiteral("*a* e **b**\n_c_ #d")).text(), QStringLiteral("a e b\nc #d"));
}

TEST(MarkdownText, OnlySafeLinksAreKept) {
    const StyledText text = build(QStringLiteral(
        "[a](https://x.org) [b](javascript:alert(1)) [c](ftp://x) [d](#intro) [e](mailto:a@b.c) "
        "[f](relative/path)"));
    EXPECT_EQ(text.text(), QStringLiteral("a b c d e f"));
    const auto linkAt = [&text](qsizetype i) { return text.attributesAt(i).link; };
    EXPECT_EQ(linkAt(0), QStringLiteral("https://x.org"));
    EXPECT_TRUE(text.attributesAt(0).underline);
    EXPECT_TRUE(linkAt(2).isEmpty());
    EXPECT_FALSE(text.attributesAt(2).underline);
    EXPECT_TRUE(linkAt(4).isEmpty());
    EXPECT_EQ(linkAt(6), QStringLiteral("#intro"));
    EXPECT_EQ(linkAt(8), QStringLiteral("mailto:a@b.c"));
    EXPECT_TRUE(linkAt(10).isEmpty());
}

TEST(MarkdownText, CustomColoursSpareLinksHtmlAndCode) {
    NativeMarkdownText::Options o = options();
    o.customColors.strong = {true, QStringLiteral("#FF0000")};
    o.customColors.text = {true, QStringLiteral("not a colour")};
    const StyledText text =
        build(QStringLiteral("**a** [**b**](https://x.org) <span>**c**</span> `d` e"), o);
    EXPECT_EQ(text.text(), QStringLiteral("a b c d e"));
    EXPECT_EQ(text.attributesAt(0).color, QColor(255, 0, 0));
    EXPECT_EQ(text.attributesAt(2).color, o.color);
    EXPECT_EQ(text.attributesAt(4).color, o.color);
    EXPECT_EQ(text.attributesAt(6).color, o.color);
    EXPECT_EQ(text.attributesAt(8).color, o.color);  // invalid text colour: the base colour
}

TEST(MarkdownText, StrongStyleScaleAndKern) {
    NativeMarkdownText::Options o = options();
    o.strongStyle = NativeStyleValues(QStringLiteral("text-scale(1.5) kern(2)"));
    const StyledText noKern = build(QStringLiteral("a **b**"), o);
    const TextAttributes& bold = noKern.attributesAt(2);
    EXPECT_DOUBLE_EQ(bold.font.pointSizeF(), 30);
    EXPECT_EQ(bold.font.family(), QStringLiteral("JetBrains Mono"));
    EXPECT_EQ(bold.font.weight(), QFont::Bold);
    EXPECT_FALSE(bold.kern.has_value());
    o.kern = 0.5;
    const StyledText kerned = build(QStringLiteral("a **b**"), o);
    EXPECT_EQ(kerned.attributesAt(0).kern, 0.5);
    EXPECT_EQ(kerned.attributesAt(2).kern, 2);
}

TEST(MarkdownText, TraitsWithoutAFaceAreNotImitated) {
    NativeMarkdownText::Options o = options();
    o.font = NativeMarkdownText::font(30, true);
    const StyledText text = build(QStringLiteral("**a** *b*"), o);
    EXPECT_EQ(text.attributesAt(0).font.weight(), o.font.weight());
    EXPECT_FALSE(text.attributesAt(2).font.italic());
}

TEST(MarkdownText, CapitalizationAndPunctuation) {
    NativeMarkdownText::Options o = options();
    o.capitalization = Capitalization::upper;
    EXPECT_EQ(build(QStringLiteral("a `code` [link](https://x.org)"), o).text(),
              QStringLiteral("A CODE LINK"));
    o.capitalization = Capitalization::title;
    EXPECT_EQ(build(QStringLiteral("dois MUNDOS"), o).text(), QStringLiteral("Dois Mundos"));
    EXPECT_EQ(build(QStringLiteral("\"aspas\" -- e --- fim")).text(),
              QStringLiteral("“aspas” – e — fim"));
    EXPECT_EQ(build(QStringLiteral("a\nb")).text(), QStringLiteral("a\nb"));
}

TEST(MarkdownText, CommentsAreHiddenWhereTheyStand) {
    const struct {
        const char* markdown;
        const char* shown;
    } cases[] = {
        {"<!-- nota --> item um", "item um"},
        {"item dois <!-- nota -->", "item dois"},
        {"— Cícero <!-- fonte -->", "— Cícero"},
        {"<!-- a --> **forte** e *ênfase*", "forte e ênfase"},
        {"<!-- a --> - não vira lista", "- não vira lista"},
        {"`<!-- fica -->` no código", "<!-- fica --> no código"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(build(QString::fromUtf8(c.markdown)).text(), QString::fromUtf8(c.shown))
            << c.markdown;
    }
}

TEST(MarkdownText, ParagraphsAreSeparatedByAnEmptyLine) {
    EXPECT_EQ(build(QStringLiteral("Primeiro parágrafo.\n\nSegundo parágrafo.")).text(),
              QStringLiteral("Primeiro parágrafo.\n\nSegundo parágrafo."));
    EXPECT_EQ(build(QStringLiteral("um\n\n\n\n  dois\n\ntrês")).text(),
              QStringLiteral("um\n\ndois\n\ntrês"));
    // Lines of one paragraph stay one line break apart; a break at the end is dropped.
    EXPECT_EQ(build(QStringLiteral("um\ndois\n\n")).text(), QStringLiteral("um\ndois"));
}

TEST(TextFrame, WrapsMeasuresAndFindsLinksPerLine) {
    const StyledText text =
        build(QStringLiteral("um texto com [um link bem comprido que quebra](https://x.org) fim"));
    const TextFrame wide(text, 2000);
    const TextFrame narrow(text, 300);
    EXPECT_GT(narrow.height(), wide.height() * 1.5);
    EXPECT_EQ(wide.linkRects().size(), 1u);
    const auto rects = narrow.linkRects();
    ASSERT_GE(rects.size(), 2u);
    for (const TextLinkRect& rect : rects) {
        EXPECT_EQ(rect.destination, QStringLiteral("https://x.org"));
        EXPECT_TRUE(QRectF(0, 0, 300, 10000).contains(rect.frame));
    }
    EXPECT_LT(rects[0].frame.top(), rects[1].frame.top());
    EXPECT_TRUE(TextFrame(text, 0, 0).linkRects().empty());
    EXPECT_TRUE(NativeTextLinks::rectangles(text, QSizeF(0, 100)).empty());
    // A box too short for the second line keeps only the first line's part.
    const double lineHeight = TextFrame(build(QStringLiteral("x")), 300).height();
    EXPECT_EQ(NativeTextLinks::rectangles(text, QSizeF(300, lineHeight)).size(), 1u);
}

}  // namespace
}  // namespace lumora
