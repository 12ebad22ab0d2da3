#include "render/blocks/formula.h"
#include "render/blocks/measurement.h"
#include "tests/support/test_output.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace lumora {
namespace {

const QColor foreground(0xE3, 0xE9, 0xE5);
const QColor accent(0x2D, 0xD4, 0xA8);
const QColor background(0x08, 0x0C, 0x0B);

TEST(FormulaBlockTest, DrawsFittedFormulasAndErrorBoxes) {
    // A slide-sized canvas drawn at twice its point size, as a 2560-pixel export would.
    QImage slide(2560, 1440, QImage::Format_ARGB32_Premultiplied);
    slide.fill(background);
    QPainter painter(&slide);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(2, 2);
    QStringList warnings;

    const QString gaussian =
        QStringLiteral("\\int_{-\\infty}^{\\infty} e^{-x^2}\\,dx = \\sqrt{\\pi}");
    QRectF flow(52, 40, 1176, 640);
    double height = NativeFormulaBlock::draw(painter, gaussian, flow, foreground, accent, warnings);
    EXPECT_EQ(height, NativeFormulaBlock::measuredHeight(gaussian, flow.width(), flow.height(),
                                                         foreground));
    // Small formulas are scaled up to twice their typeset size.
    const auto natural = NativeFormulaBlock::naturalSize(gaussian, foreground);
    ASSERT_TRUE(natural);
    EXPECT_DOUBLE_EQ(height, 2 * natural->height() + 28);
    flow.setTop(flow.top() + height + 18);

    const QString sum = QStringLiteral("\\sum_{k=1}^{n} k^2 = \\frac{n(n+1)(2n+1)}{6}");
    QRectF narrow(52, flow.top(), 1176, 140);
    height = NativeFormulaBlock::draw(painter, sum, narrow, foreground, accent, warnings);
    EXPECT_DOUBLE_EQ(height, 140);  // the room left: 112 points of formula and 28 around it
    flow.setTop(flow.top() + height + 18);

    EXPECT_TRUE(warnings.isEmpty());
    height =
        NativeFormulaBlock::draw(painter, QStringLiteral("\\frac{a}{"),
                                 QRectF(52, flow.top(), 1176, 200), foreground, accent, warnings);
    EXPECT_EQ(height, 68);
    EXPECT_EQ(warnings,
              QStringList{QStringLiteral("Fórmula inválida ou comando TeX não suportado.")});
    flow.setTop(flow.top() + height + 18);

    // With less room than the box needs, the box shrinks to the room; the block still
    // counts 68 points.
    const QRectF tight(52, flow.top(), 600, 40);
    EXPECT_EQ(NativeFormulaBlock::draw(painter, QString(), tight, foreground, accent, warnings),
              68);
    EXPECT_EQ(NativeFormulaBlock::measuredHeight(QString(), 600, 40, foreground), 68);
    painter.end();
    ASSERT_TRUE(slide.save(QString::fromStdString(testing::outputPath("formula_blocks.png"))));

    // The box is filled where it stands and nothing is drawn below the room it was given.
    EXPECT_EQ(slide.pixelColor(2 * 300, int(2 * (tight.top() + 20))), QColor(35, 29, 18));
    for (int x = int(2 * tight.left()); x < int(2 * tight.right()); ++x) {
        for (int y = int(2 * tight.bottom()) + 2; y < int(2 * (tight.top() + 68)); ++y) {
            ASSERT_EQ(slide.pixelColor(x, y), background) << x << "," << y;
        }
    }
}

TEST(FormulaBlockTest, FormulasThatCannotFitLegiblyWarn) {
    QImage slide(1280, 720, QImage::Format_ARGB32_Premultiplied);
    slide.fill(background);
    QPainter painter(&slide);
    QStringList warnings;
    const QString gaussian =
        QStringLiteral("\\int_{-\\infty}^{\\infty} e^{-x^2}\\,dx = \\sqrt{\\pi}");
    const auto natural = NativeFormulaBlock::naturalSize(gaussian, foreground);
    ASSERT_TRUE(natural);
    const double legible = natural->height() * 23 / 28;

    // Room for the formula at the size of body text: drawn there, no warning.
    EXPECT_NEAR(NativeFormulaBlock::draw(painter, gaussian, QRectF(0, 0, 1176, legible + 28),
                                         foreground, accent, warnings),
                legible + 28, 1e-9);
    EXPECT_TRUE(warnings.isEmpty());
    // Less room: drawn at that size all the same, past the room, and reported.
    EXPECT_NEAR(NativeFormulaBlock::draw(painter, gaussian, QRectF(0, 0, 1176, 40), foreground,
                                         accent, warnings),
                legible + 28, 1e-9);
    EXPECT_EQ(warnings, QStringList{QStringLiteral("Fórmula excede a área visível do slide.")});
    // Too wide for its block: shrunk to the width, and reported.
    warnings.clear();
    NativeFormulaBlock::draw(painter, gaussian, QRectF(0, 0, natural->width() / 2, 600), foreground,
                             accent, warnings);
    EXPECT_EQ(warnings, QStringList{QStringLiteral("Fórmula excede a área visível do slide.")});
}

}  // namespace
}  // namespace lumora
