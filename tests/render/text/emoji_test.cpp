// Emoji sequences whose first character the text face also has (keycaps, a character asked
// for as emoji) are set whole in the colour emoji face, as every other emoji is.
#include "render/text/emoji.h"
#include "render/text/frame.h"
#include "render/text/inline_markdown.h"
#include "tests/support/test_output.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <optional>

#include <gtest/gtest.h>

namespace lumora {
namespace {

TEST(Emoji, SequencesThatBeginWithATextCharacter) {
    const struct {
        const char16_t* text;
        qsizetype position;
        qsizetype length;
    } cases[] = {
        {u"1\uFE0F\u20E3", 0, 3},      // keycap one
        {u"a #\uFE0F\u20E3 b", 2, 3},  // keycap number sign
        {u"*\u20E3", 0, 2},            // keycap without the selector
        {u"\u00A9\uFE0F", 0, 2},       // copyright sign asked for as emoji
        {u"\U0001F600\uFE0F", 0, 3},   // a pair of surrogates, then the selector
        {u"1\uFE0F\u20E3", 1, 0},      // inside a sequence: none starts there
        {u"12", 0, 0},                 // plain digits
        {u"x\u20E3", 0, 0},            // no keycap on a letter
        {u"\U0001F600", 0, 0},         // an emoji without a selector needs nothing
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(NativeEmoji::sequenceAt(text, c.position), c.length) << text.toStdString();
    }
}

// Pixels of the picture that are neither the red of the text nor the black ground: the
// colours of the emoji face's own drawing.
int otherColours(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.green() > 40 || c.blue() > 40;
        }
    }
    return count;
}

QImage drawn(const QString& text, std::optional<double> kern = std::nullopt) {
    TextAttributes attributes;
    attributes.font = NativeMarkdownText::bodyFont(48);
    attributes.color = QColor(255, 0, 0);
    attributes.kern = kern;
    StyledText styled;
    styled.append(text, attributes);
    QImage image(400, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    TextFrame(styled, TextFrame::unlimited).draw(painter, QPointF(10, 10));
    return image;
}

// The width of what was drawn.
int inkWidth(const QImage& image) {
    int left = image.width();
    int right = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != QColor(Qt::black)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return right - left + 1;
}

TEST(Emoji, KeycapsAreDrawnInTheColourFace) {
    const QImage keycaps = drawn(QString::fromUtf16(u"1\uFE0F\u20E3 2\uFE0F\u20E3 3\uFE0F\u20E3"));
    ASSERT_TRUE(keycaps.save(QString::fromStdString(testing::outputPath("keycaps.png"))));
    // One coloured picture as wide as a face emoji: not a digit beside an empty box.
    const QImage face = drawn(QString::fromUtf16(u"\U0001F600"));
    EXPECT_GT(otherColours(face), 300);
    for (const std::optional<double> kern : {std::optional<double>(), std::optional<double>(2)}) {
        const QImage one = drawn(QString::fromUtf16(u"1\uFE0F\u20E3"), kern);
        EXPECT_GT(otherColours(one), otherColours(face) / 2);
        EXPECT_NEAR(inkWidth(one), inkWidth(face), inkWidth(face) * 0.15) << kern.value_or(0);
        EXPECT_TRUE(one.save(QString::fromStdString(
            testing::outputPath(kern ? "keycap-letter-spaced.png" : "keycap.png"))));
    }
    // A character asked for as emoji is drawn by the colour face too; plain digits stay in
    // the text face.
    EXPECT_GT(otherColours(drawn(QString::fromUtf16(u"\u00A9\uFE0F"))), 300);
    EXPECT_EQ(otherColours(drawn(QStringLiteral("123"))), 0);
}

}  // namespace
}  // namespace lumora
