// Letter spacing: every character is followed by its run's spacing, in points, when text is
// measured, wrapped and drawn; headings get their default spacing.
#include "render/slide/appearance.h"
#include "render/text/block_text.h"
#include "render/text/frame.h"
#include "render/text/inline_markdown.h"
#include "tests/support/test_output.h"

#include <QFontDatabase>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace lumora {
namespace {

// Qt keeps spacing in 64ths of a percent and advances in 64ths of a point, so each
// character may be off by up to a 64th of a point.
double tolerance(qsizetype characters) {
    return static_cast<double>(characters) / 64 + 0.01;
}

StyledText plain(const QString& text, const QFont& font, std::optional<double> kern) {
    TextAttributes attributes;
    attributes.font = font;
    attributes.color = Qt::black;
    attributes.kern = kern;
    StyledText result;
    result.append(text, attributes);
    return result;
}

QFont proportionalFont(double size) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(size);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

TEST(LetterSpacing, AddsTheSpacingAfterEveryCharacter) {
    const QString twenty = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
    struct Case {
        const char* name;
        QFont font;
        QString text;
        double kern;
    };
    const Case cases[] = {
        {"heading face, negative", NativeMarkdownText::font(40, true), twenty, -1.4},
        {"heading face, positive", NativeMarkdownText::font(40, true), twenty, 2},
        {"heading face, zero", NativeMarkdownText::font(40, true), twenty, 0},
        {"body face, negative", NativeMarkdownText::bodyFont(40), twenty, -1.4},
        {"body face with spaces and accents", NativeMarkdownText::bodyFont(23),
         QStringLiteral("ação é dita, então"), 0.7},
        {"bold body face", NativeMarkdownText::bodyFont(30, true), twenty, 6},
        // Characters of unequal advance each get the same spacing.
        {"proportional face", proportionalFont(40), QStringLiteral("iiWWmm..ll"), -1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double unspaced = TextFrame::naturalWidth(plain(c.text, c.font, std::nullopt));
        const double spaced = TextFrame::naturalWidth(plain(c.text, c.font, c.kern));
        EXPECT_NEAR(spaced - unspaced, c.kern * static_cast<double>(c.text.size()),
                    tolerance(c.text.size()));
    }
}

TEST(LetterSpacing, StyledRunInsideAParagraph) {
    NativeMarkdownText::Options o;
    o.font = NativeMarkdownText::bodyFont(23);
    o.color = Qt::black;
    o.dimColor = Qt::gray;
    const QString markdown = QStringLiteral("antes **forte** e *leve* depois");
    const double unspaced = TextFrame::naturalWidth(NativeMarkdownText::attributed(markdown, o));
    struct Case {
        const char* name;
        double base;
        const char* strong;
        const char* emphasis;
        double expected;  // spacing added to the whole line
    };
    // "antes ", " e ", " depois" hold 16 characters, "forte" and "leve" 5 and 4.
    const Case cases[] = {
        {"only the strong run", 0, "kern(2)", "", 5 * 2},
        {"strong negative, emphasis positive", 0, "kern(-1.5)", "kern(3)", 5 * -1.5 + 4 * 3},
        {"base spacing with a strong run of its own", 0.5, "kern(-2)", "", (16 + 4) * 0.5 + 5 * -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        o.kern = c.base;
        o.strongStyle = NativeStyleValues(QString::fromUtf8(c.strong));
        o.emphasisStyle = NativeStyleValues(QString::fromUtf8(c.emphasis));
        const StyledText text = NativeMarkdownText::attributed(markdown, o);
        ASSERT_EQ(text.text(), QStringLiteral("antes forte e leve depois"));
        EXPECT_NEAR(TextFrame::naturalWidth(text) - unspaced, c.expected, tolerance(25));
    }
}

TEST(LetterSpacing, WrapsAtTheSpacedWidth) {
    const QFont font = NativeMarkdownText::bodyFont(20);
    const StyledText unspaced = plain(QStringLiteral("palavra palavra"), font, std::nullopt);
    const StyledText tight = plain(QStringLiteral("palavra palavra"), font, -3);
    const double oneLine = TextFrame(unspaced, TextFrame::unlimited).height();
    // A box a little narrower than the unspaced line: the tight text still fits on one line.
    const double width = TextFrame::naturalWidth(unspaced) - 10;
    EXPECT_GT(TextFrame(unspaced, width).height(), oneLine * 1.5);
    EXPECT_DOUBLE_EQ(TextFrame(tight, width).height(), oneLine);
}

TEST(LetterSpacing, HeadingsTakeTheirDefaultSpacing) {
    const NativeSlideAppearance appearance;
    const QString twenty = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
    const double byDefault =
        NativeTextBlocks::headingWidth(twenty, 40, appearance, NativeStyleValues());
    const double unspaced = NativeTextBlocks::headingWidth(
        twenty, 40, appearance, NativeStyleValues(QStringLiteral("kern(0)")));
    // −0.035 × 40 points after each of 20 characters; both widths are rounded up.
    EXPECT_NEAR(unspaced - byDefault, 28, 1);
}

// The right edge of the ink of a row band in an image on white.
int inkRight(const QImage& image, int top, int bottom) {
    for (int x = image.width() - 1; x >= 0; --x) {
        for (int y = top; y < bottom; ++y) {
            if (qGray(image.pixel(x, y)) < 128) {
                return x;
            }
        }
    }
    return -1;
}

TEST(LetterSpacing, DrawnTextIsSpaced) {
    const QFont font = NativeMarkdownText::font(40, true);
    const QString text = QStringLiteral("HHHHHHHHHH");
    const TextFrame unspaced(plain(text, font, std::nullopt), TextFrame::unlimited);
    const TextFrame tight(plain(text, font, -6), TextFrame::unlimited);
    const TextFrame wide(plain(text, font, 6), TextFrame::unlimited);
    const double line = unspaced.height() + 20;
    QImage image(560, static_cast<int>(3 * line), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        unspaced.draw(painter, QPointF(10, 10));
        tight.draw(painter, QPointF(10, 10 + line));
        wide.draw(painter, QPointF(10, 10 + 2 * line));
    }
    image.save(QString::fromStdString(testing::outputPath("letter-spacing.png")));
    const int rows = static_cast<int>(line);
    const int plainRight = inkRight(image, 0, rows);
    // The last of ten letters moves by nine spacings.
    EXPECT_NEAR(inkRight(image, rows, 2 * rows) - plainRight, 9 * -6, 1.5);
    EXPECT_NEAR(inkRight(image, 2 * rows, 3 * rows) - plainRight, 9 * 6, 1.5);
}

}  // namespace
}  // namespace lumora
