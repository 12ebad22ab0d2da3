#include "render/formula/renderer.h"
#include "render/formula/typesetter.h"
#include "tests/support/test_output.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <future>
#include <vector>

namespace lumora {
namespace {

const QColor ink(0xE3, 0xE9, 0xE5);

NativeFormulaError renderError(const QString& latex) {
    try {
        NativeFormulaRenderer().render(latex, 28, ink, false);
    } catch (const NativeFormulaError& error) {
        return error;
    }
    ADD_FAILURE() << "no error for " << latex.toStdString();
    return NativeFormulaError(QString(), -1, QString());
}

TEST(FormulaRendererTest, TypesetsFormulasOnTheirBaseline) {
    const NativeFormulaRenderer renderer;
    QImage sheet(900, 340, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0x08, 0x0C, 0x0B));
    QPainter painter(&sheet);
    painter.setPen(QColor(0x2D, 0xD4, 0xA8));

    // Inline formulas side by side on one baseline, as the text walker places them.
    const double baseline = 60;
    double x = 20;
    for (const QString& latex : {QStringLiteral("x^2 + y_k"), QStringLiteral("\\frac{a}{b}"),
                                 QStringLiteral("\\sqrt{2}"), QStringLiteral("\\text{ação}")}) {
        const auto result = renderer.render(latex, 24, ink, true, 2.0);
        EXPECT_GT(result.size.width(), 0);
        EXPECT_NEAR(result.ascent + result.descent, result.size.height(), 1e-9);
        EXPECT_EQ(result.image.width(), qCeil(result.size.width() * 2));
        EXPECT_TRUE(result.warnings.isEmpty());
        painter.drawImage(QPointF(x, baseline - result.ascent), result.image);
        x += result.size.width() + 30;
    }
    painter.drawLine(QPointF(10, baseline), QPointF(x, baseline));

    // Display style is larger than text style for the same formula.
    const QString sum = QStringLiteral("\\sum_{i=1}^{n} i = \\frac{n(n+1)}{2}");
    const auto display = renderer.render(sum, 28, ink, false, 2.0);
    const auto text = renderer.render(sum, 28, ink, true, 2.0);
    EXPECT_GT(display.size.height(), text.size.height());
    painter.drawImage(QPointF(20, 110), display.image);
    painter.drawImage(QPointF(20, 250),
                      renderer
                          .render(QStringLiteral("\\begin{pmatrix} a & b \\\\ c & d "
                                                 "\\end{pmatrix} \\cdot \\vec{v} = "
                                                 "\\int_0^\\infty e^{-x^2}\\,dx"),
                                  28, QColor(0xFF, 0xB0, 0x40), false, 2.0)
                          .image);
    painter.end();
    ASSERT_TRUE(sheet.save(QString::fromStdString(testing::outputPath("formulas.png"))));

    // A formula with a descender sits partly below the baseline.
    EXPECT_GT(renderer.render(QStringLiteral("y_k"), 24, ink, true).descent, 0);
}

// The bands of pixel rows that hold ink in the middle three fifths of the image, where a
// matrix's entries stand and its delimiters do not: one band for each row of entries.
int entryRows(const QImage& image) {
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        for (int x = image.width() / 5; x < image.width() * 4 / 5 && !ink; ++x) {
            ink = qAlpha(image.pixel(x, y)) > 128;
        }
        bands += ink && !inBand ? 1 : 0;
        inBand = ink;
    }
    return bands;
}

TEST(FormulaRendererTest, MatricesOfAnySizeKeepEveryRow) {
    struct Case {
        const char* latex;
        int rows;
    };
    // Wide entries, so that the delimiters stay in the outer fifths.
    const Case cases[] = {
        {"\\begin{pmatrix} 111 & 222 \\\\ 333 & 444 \\end{pmatrix}", 2},
        {"\\begin{pmatrix} 111 & 222 \\\\ 333 & 444 \\\\ 555 & 666 \\end{pmatrix}", 3},
        {"\\begin{bmatrix} 11111 \\\\ 22222 \\\\ 33333 \\\\ 44444 \\\\ 55555 \\\\ \\end{bmatrix}",
         5},
        {"\\begin{Bmatrix} 111 & 222 \\\\ 333 & 444 \\\\ 555 & 666 \\end{Bmatrix}", 3},
        {"\\begin{vmatrix} 111 & 222 \\\\ 333 & 444 \\\\ 555 & 666 \\end{vmatrix}", 3},
        {"\\begin{Vmatrix} 111 & 222 \\\\ 333 & 444 \\\\ 555 & 666 \\end{Vmatrix}", 3},
        {"\\begin{matrix} 111 & 222 \\\\ 333 & 444 \\\\ 555 & 666 \\end{matrix}", 3},
        {"\\begin{cases} 111 & 222 \\\\ 333 & 444 \\\\ 555 & 666 \\end{cases}", 3},
        {"\\left( \\begin{array}{cc} 111 & 222 \\\\ 333 & 444 \\\\ 555 & 666 \\end{array} \\right)",
         3},
        {"\\left\\{ \\begin{array}{ll} 111 & 222 \\\\ 333 & 444 \\\\ 555 & 666 \\\\ 777 & 888 "
         "\\end{array} \\right.",
         4},
    };
    const NativeFormulaRenderer renderer;
    QImage sheet(1400, 380 * int(std::size(cases)), QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0x08, 0x0C, 0x0B));
    QPainter painter(&sheet);
    int top = 10;
    for (const Case& c : cases) {
        const QString latex = QString::fromUtf8(c.latex);
        const auto result = renderer.render(latex, 28, ink, false, 2.0);
        EXPECT_EQ(entryRows(result.image), c.rows) << c.latex;
        // The closing delimiter is drawn too: ink in the image's last tenth.
        bool closing = false;
        for (int y = 0; y < result.image.height() && !closing; ++y) {
            for (int x = result.image.width() * 9 / 10; x < result.image.width(); ++x) {
                closing = closing || qAlpha(result.image.pixel(x, y)) > 128;
            }
        }
        EXPECT_TRUE(closing) << c.latex;
        painter.drawImage(QPointF(10, top), result.image);
        top += 380;
    }
    painter.end();
    ASSERT_TRUE(sheet.save(QString::fromStdString(testing::outputPath("matrices.png"))));
}

TEST(FormulaRendererTest, ColoursTheWholeFormula) {
    const auto result =
        NativeFormulaRenderer().render(QStringLiteral("x"), 40, QColor(255, 0, 0), true);
    bool sawInk = false;
    for (int y = 0; y < result.image.height(); ++y) {
        for (int x = 0; x < result.image.width(); ++x) {
            const QColor pixel = result.image.pixelColor(x, y);
            if (pixel.alpha() == 255) {
                sawInk = true;
                EXPECT_EQ(pixel, QColor(255, 0, 0));
            }
        }
    }
    EXPECT_TRUE(sawInk);
}

TEST(FormulaRendererTest, ReportsFormulasThatCannotBeTypeset) {
    const NativeFormulaError blank = renderError(QStringLiteral(" \n\t"));
    EXPECT_EQ(blank.domain(), QStringLiteral("Lumora.NativeFormulaRenderer"));
    EXPECT_EQ(blank.code(), 1);
    EXPECT_STREQ(blank.what(), "A fórmula LaTeX está vazia.");

    // TeX errors pass through with the typesetter's own message.
    for (const QString& latex :
         {QStringLiteral("\\undefinedcommand"), QStringLiteral("x^{"), QStringLiteral("\\frac{a}"),
          QStringLiteral("}"), QStringLiteral("\\require{physics}"),
          QStringLiteral("\\def\\x{\\x}\\x"), QStringLiteral("E = mc^2 \\tag{1}")}) {
        const NativeFormulaError error = renderError(latex);
        EXPECT_EQ(error.domain(), QStringLiteral("MathJax")) << latex.toStdString();
        EXPECT_FALSE(error.localizedDescription().isEmpty());
    }
    // The same bad formula fails the same way when asked again (from the cache).
    EXPECT_EQ(renderError(QStringLiteral("x^{")).localizedDescription(),
              renderError(QStringLiteral("x^{")).localizedDescription());
}

TEST(FormulaRendererTest, ServesConcurrentCallersAndRepeatsFromTheCache) {
    const NativeFormulaRenderer renderer;
    std::vector<std::future<NativeFormulaRenderer::RenderResult>> results;
    for (int i = 0; i < 8; ++i) {
        results.push_back(std::async(std::launch::async, [&renderer, i] {
            return renderer.render(QStringLiteral("a_{%1} + b^{%1}").arg(i), 20, ink, true);
        }));
    }
    for (int i = 0; i < 8; ++i) {
        const auto result = results[i].get();
        EXPECT_FALSE(result.image.isNull());
        EXPECT_EQ(result, renderer.render(QStringLiteral("a_{%1} + b^{%1}").arg(i), 20, ink, true));
    }
}

TEST(FormulaRendererTest, AMissingEngineFailsWithoutBlocking) {
    FormulaTypesetter typesetter(QStringLiteral("/nonexistent/MathJax"));
    const auto outcome = typesetter.typeset(QStringLiteral("x"), false);
    EXPECT_FALSE(outcome.svg);
    EXPECT_EQ(outcome.failure, FormulaTypesetter::Outcome::Failure::unavailable);
    EXPECT_TRUE(outcome.message.contains(QStringLiteral("MathJax")));
}

}  // namespace
}  // namespace lumora
