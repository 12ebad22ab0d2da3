// Formulas inside lines of slide text: the builder puts one typeset image in place of each
// formula, or its source and a diagnostic when it cannot be set; the text frame gives the
// image its width in the line, stands it on the baseline and grows the line to hold it.
#include "render/formula/renderer.h"
#include "render/text/frame.h"
#include "render/text/inline_markdown.h"
#include "tests/support/test_output.h"

#include <QFontMetricsF>
#include <QPainter>

#include <gtest/gtest.h>

namespace lumora {
namespace {

const QColor ink(230, 230, 230);
const QString invalidFormula = QStringLiteral("Fórmula inválida ou comando TeX não suportado.");
const QChar objectReplacement = QChar::ObjectReplacementCharacter;

NativeMarkdownText::Options options(double size = 23) {
    NativeMarkdownText::Options o;
    o.font = NativeMarkdownText::bodyFont(size);
    o.color = ink;
    o.dimColor = QColor(90, 90, 90);
    return o;
}

StyledText build(const QString& markdown, const NativeMarkdownText::Options& o = options()) {
    return NativeMarkdownText::attributed(markdown, o);
}

QFontMetricsF metrics(const QFont& font) {
    return QFontMetricsF(font, canvasMetricsDevice());
}

// Columns of the image holding pixels brighter than the background, within rows [top, bottom).
std::vector<int> inkedColumns(const QImage& image, int top, int bottom) {
    std::vector<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = std::max(top, 0); y < std::min(bottom, image.height()); ++y) {
            if (qGray(image.pixel(x, y)) > 60) {
                columns.push_back(x);
                break;
            }
        }
    }
    return columns;
}

TEST(InlineFormulaText, EachFormulaBecomesOneImageCharacter) {
    // The marker tokens hold a hyphen, which the parser's smart punctuation looks at.
    const StyledText text = build(QStringLiteral("Área -- $$\\pi r^2$$ e $$x_k$$."));
    EXPECT_EQ(text.text(), QStringLiteral("Área \u2013 ") + objectReplacement +
                               QStringLiteral(" e ") + objectReplacement + u'.');

    const TextAttributes& area = text.attributesAt(7);
    ASSERT_TRUE(area.inlineImage);
    EXPECT_EQ(area.font.pointSizeF(), 23);
    EXPECT_EQ(area.color, ink);
    EXPECT_TRUE(area.formulaWarning.isEmpty());
    // Set in text style at the size of the surrounding text.
    const auto typeset = NativeFormulaRenderer().render(QStringLiteral("\\pi r^2"), 23, ink, true);
    EXPECT_EQ(area.inlineImage->size, typeset.size);
    EXPECT_DOUBLE_EQ(area.inlineImage->descent, typeset.descent);

    const TextAttributes& index = text.attributesAt(11);
    ASSERT_TRUE(index.inlineImage);
    EXPECT_GT(index.inlineImage->descent, 0);
    EXPECT_NE(area.inlineImage, index.inlineImage);

    // Strong text sets its formula in the strong font; a code span keeps its dollars.
    const StyledText strong = build(QStringLiteral("**a $$y$$** `$$z$$`"));
    EXPECT_EQ(strong.text(), QStringLiteral("a ") + objectReplacement + QStringLiteral(" $$z$$"));
    EXPECT_TRUE(strong.attributesAt(2).font.bold());
    EXPECT_FALSE(strong.attributesAt(5).inlineImage);
}

TEST(InlineFormulaText, AFormulaThatCannotBeSetStaysSourceWithItsDiagnostic) {
    struct Case {
        QString markdown;
        QString shown;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("a $$\\frac{1}{$$ b"), QStringLiteral("a $$\\frac{1}{$$ b")},
        {QStringLiteral("a $$\\naoexiste{x}$$ b"), QStringLiteral("a $$\\naoexiste{x}$$ b")},
        {QStringLiteral("a $$ $$ b"), QStringLiteral("a $$ $$ b")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markdown.toStdString());
        NativeMarkdownText::Options o = options();
        o.capitalization = NativeStyleValues::Capitalization::upper;
        o.customColors.text = {true, QStringLiteral("#FF0000")};
        const StyledText text = build(c.markdown, o);
        EXPECT_EQ(text.text(), c.shown.toUpper());
        int diagnosed = 0;
        for (const auto& run : text.runs()) {
            EXPECT_FALSE(run.attributes->inlineImage);
            if (!run.attributes->formulaWarning.isEmpty()) {
                ++diagnosed;
                EXPECT_EQ(run.attributes->formulaWarning, invalidFormula);
                EXPECT_EQ(text.text().mid(run.start, run.length),
                          c.shown.mid(2, c.shown.size() - 4).toUpper());
                // The source is shielded from the custom text colour.
                EXPECT_EQ(run.attributes->color, ink);
            } else {
                EXPECT_EQ(run.attributes->color, QColor(255, 0, 0));
            }
        }
        EXPECT_EQ(diagnosed, 1);
    }
}

TEST(InlineFormulaText, ImagesTakeTheirWidthAndGrowTheirLine) {
    const QString fraction = QStringLiteral("\\frac{\\frac{a^2}{b}}{c_k}");
    const StyledText text = build(QStringLiteral("a $$") + fraction + QStringLiteral("$$ b"));
    const StyledText plain = build(QStringLiteral("a b"));
    const InlineImage& image = *text.attributesAt(2).inlineImage;
    const QFontMetricsF font = metrics(text.attributesAt(0).font);
    ASSERT_GT(image.ascent(), font.ascent());
    ASSERT_GT(image.descent, font.descent());

    // One line holding the text and the image: the image's width between the words, its
    // ascent and descent in the line's height.
    const TextFrame frame(text, 600);
    const TextFrame plainFrame(plain, 600);
    EXPECT_NEAR(frame.width(),
                plainFrame.width() + image.size.width() + font.horizontalAdvance(u' '), 0.05);
    EXPECT_NEAR(frame.height(), image.ascent() + image.descent + font.leading(), 0.05);
    EXPECT_NEAR(TextFrame::boundingHeight(text, 600), frame.height(), 1e-9);

    // Fixed line heights stay fixed.
    NativeMarkdownText::Options fixed = options();
    fixed.lineHeight = 5;
    EXPECT_NEAR(
        TextFrame(build(QStringLiteral("a $$") + fraction + QStringLiteral("$$ b"), fixed), 600)
            .height(),
        28, 1e-9);

    // Drawn at twice the canvas scale, the image stands between the words with its baseline
    // on the text's, lowered by its descent.
    const double scale = 2;
    QImage picture(qCeil(frame.width() * scale) + 20, qCeil(frame.height() * scale) + 20,
                   QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.translate(10, 10);
    painter.scale(scale, scale);
    frame.draw(painter, QPointF(0, 0));
    painter.end();
    ASSERT_TRUE(
        picture.save(QString::fromStdString(testing::outputPath("inline_fraction_2x.png"))));

    const double imageLeft = font.horizontalAdvance(QStringLiteral("a "));
    const double imageTop = 0;  // the image's ascent is the line's
    const double baseline = image.ascent();
    // Ink of the image rows above the letters' tops lies within the image's columns.
    const int fractionTop = 10 + qFloor(imageTop * scale);
    const int letterTop = 10 + qFloor((baseline - font.ascent()) * scale);
    const std::vector<int> above = inkedColumns(picture, fractionTop, letterTop);
    ASSERT_FALSE(above.empty());
    EXPECT_GE(above.front(), 10 + qFloor(imageLeft * scale) - 1);
    EXPECT_LE(above.back(), 10 + qCeil((imageLeft + image.size.width()) * scale) + 1);
    // The letters stand on the baseline: their ink ends there, the fraction goes below it.
    const int baselineRow = 10 + qRound(baseline * scale);
    const std::vector<int> below = inkedColumns(picture, baselineRow + 3, picture.height());
    ASSERT_FALSE(below.empty());
    EXPECT_GE(below.front(), 10 + qFloor(imageLeft * scale) - 1);
    EXPECT_LE(below.back(), 10 + qCeil((imageLeft + image.size.width()) * scale) + 1);
}

TEST(InlineFormulaText, LinksCoverTheirFormulas) {
    const StyledText text =
        build(QStringLiteral("Veja [a soma $$\\sum_{i=1}^{n} i$$ aqui](#soma)."));
    const qsizetype sum = text.text().indexOf(objectReplacement);
    ASSERT_GE(sum, 0);
    EXPECT_EQ(text.attributesAt(sum).link, QStringLiteral("#soma"));
    EXPECT_TRUE(text.attributesAt(sum).underline);
    const QFontMetricsF font = metrics(text.attributesAt(0).font);
    const TextFrame frame(text, 900);
    const auto links = frame.linkRects();
    ASSERT_EQ(links.size(), 1u);
    EXPECT_NEAR(links[0].frame.left(), font.horizontalAdvance(QStringLiteral("Veja ")), 0.05);
    EXPECT_NEAR(links[0].frame.width(),
                font.horizontalAdvance(QStringLiteral("a soma  aqui")) +
                    text.attributesAt(sum).inlineImage->size.width(),
                0.05);

    // The underline runs on under the formula: every column of the link has ink below
    // the baseline.
    QImage picture(qCeil(frame.width()) + 2, qCeil(frame.height()) + 2,
                   QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    frame.draw(painter, QPointF(0, 0));
    painter.end();
    ASSERT_TRUE(picture.save(QString::fromStdString(testing::outputPath("inline_link.png"))));
    const double descent = std::max(font.descent(), text.attributesAt(sum).inlineImage->descent);
    const int belowBaseline = qCeil(frame.height() - descent) + 1;
    const QRectF link = links[0].frame;
    for (int x = qCeil(link.left()) + 1; x < qFloor(link.right()) - 1; ++x) {
        bool inked = false;
        for (int y = belowBaseline; y < picture.height(); ++y) {
            inked = inked || qGray(picture.pixel(x, y)) > 60;
        }
        EXPECT_TRUE(inked) << "column " << x;
    }
}

TEST(InlineFormulaText, LinesBreakAroundFormulas) {
    QString markdown = QStringLiteral("Termos:");
    for (int i = 0; i < 10; ++i) {
        markdown += QStringLiteral(" $$x_%1^2 + \\frac{1}{%1}$$,").arg(i);
    }
    const StyledText text = build(markdown);
    const double width = 260;
    const TextFrame frame(text, width);
    const QFontMetricsF font = metrics(text.attributesAt(0).font);
    EXPECT_LE(frame.width(), width + 0.01);
    EXPECT_GT(frame.height(), 4 * font.height());
    EXPECT_EQ(text.text().count(objectReplacement), 10);

    QImage picture(qCeil(width) * 2 + 20, qCeil(frame.height()) * 2 + 20,
                   QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(8, 12, 11));
    QPainter painter(&picture);
    painter.translate(10, 10);
    painter.scale(2, 2);
    painter.setPen(QColor(60, 60, 60));
    painter.drawRect(QRectF(0, 0, width, frame.height()));
    frame.draw(painter, QPointF(0, 0));
    painter.end();
    ASSERT_TRUE(picture.save(QString::fromStdString(testing::outputPath("inline_wrapped.png"))));
}

}  // namespace
}  // namespace lumora
