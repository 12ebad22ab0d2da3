// A frame walks the style runs once over all its paragraphs: in a long text of many runs,
// each paragraph must still get the attributes and link areas of its own characters.
#include "render/text/frame.h"
#include "render/text/inline_markdown.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace lumora {
namespace {

TEST(TextFrameRuns, LongTextsKeepEachParagraphsStylesAndLinks) {
    TextAttributes plain;
    plain.font = NativeMarkdownText::bodyFont(12);
    plain.color = Qt::white;
    TextAttributes other = plain;
    other.color = Qt::yellow;
    TextAttributes large = plain;
    large.font = NativeMarkdownText::bodyFont(36);
    TextAttributes link = plain;
    link.link = QStringLiteral("https://exemplo.com.br");
    link.underline = true;
    TextAttributes inside = link;
    inside.link = QStringLiteral("#fim");

    // 400 paragraphs of three runs each; paragraph 250 has a large word; links on paragraph 0,
    // one run from the end of 120 over its line feed into 121, and on the last paragraph.
    constexpr int count = 400;
    StyledText text;
    StyledText uniform;
    for (int i = 0; i < count; ++i) {
        const bool last = i + 1 == count;
        if (i == 121) {
            text.append(QStringLiteral("seguinte "), inside);
            uniform.append(QStringLiteral("seguinte "), plain);
        }
        text.append(QStringLiteral("linha %1 ").arg(i), i % 2 ? plain : other);
        uniform.append(QStringLiteral("linha %1 ").arg(i), i % 2 ? plain : other);
        text.append(QStringLiteral("meio"), i == 250 ? large : i == 0 || last ? link : plain);
        uniform.append(QStringLiteral("meio"), i == 0 || last ? link : plain);
        const QString end = last ? QStringLiteral(" fim") : QStringLiteral(" fim\n");
        text.append(end, i == 120 ? inside : plain);
        uniform.append(end, plain);
    }
    const TextFrame frame(text, 2000, 1e6);
    const TextFrame flat(uniform, 2000, 1e6);
    const double line = QFontMetricsF(plain.font, canvasMetricsDevice()).lineSpacing();
    const double largeLine = QFontMetricsF(large.font, canvasMetricsDevice()).lineSpacing();
    // Only paragraph 250 takes the large word's height.
    EXPECT_NEAR(frame.height() - flat.height(), largeLine - line, 1);

    const std::vector<TextLinkRect> links = frame.linkRects();
    ASSERT_EQ(links.size(), 4u);
    EXPECT_EQ(links[0].destination, QStringLiteral("https://exemplo.com.br"));
    EXPECT_LT(links[0].frame.top(), line / 2);
    // "#fim" runs from the end of paragraph 120 over its line feed: a rectangle on each line.
    EXPECT_EQ(links[1].destination, QStringLiteral("#fim"));
    EXPECT_EQ(links[2].destination, QStringLiteral("#fim"));
    EXPECT_NEAR(links[1].frame.top(), 120 * line, 120 * 0.5);
    EXPECT_NEAR(links[2].frame.top() - links[1].frame.top(), links[1].frame.height(), 0.01);
    const QFontMetricsF metrics(plain.font, canvasMetricsDevice());
    EXPECT_NEAR(links[1].frame.left(), metrics.horizontalAdvance(QStringLiteral("linha 120 meio")),
                1);
    EXPECT_NEAR(links[2].frame.left(), 0, 0.01);
    EXPECT_NEAR(links[2].frame.width(), metrics.horizontalAdvance(QStringLiteral("seguinte ")), 1);
    EXPECT_EQ(links[3].destination, QStringLiteral("https://exemplo.com.br"));
    EXPECT_NEAR(links[3].frame.bottom(), frame.height(), 0.01);
}

}  // namespace
}  // namespace lumora
