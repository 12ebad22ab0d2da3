#include "render/blocks/code.h"
#include "render/blocks/ascii_diagram_typography.h"
#include "render/text/frame.h"
#include "tests/support/test_output.h"

#include <QFontMetricsF>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace lumora {
namespace {

std::shared_ptr<Block> code(const QString& text, const QString& language) {
    auto block = std::make_shared<Block>(BlockKind::code, QUuid::createUuid());
    block->text.set(text);
    block->language.set(language);
    return block;
}

// The alpha of each line's first character, from the laid-out text.
std::vector<double> lineAlphas(const StyledText& text) {
    std::vector<double> alphas;
    bool lineStart = true;
    for (qsizetype i = 0; i < text.length(); ++i) {
        if (lineStart) {
            // Colours keep 16 bits of alpha; two decimals tell the levels apart.
            alphas.push_back(std::round(text.attributesAt(i).color.alphaF() * 100) / 100);
        }
        lineStart = text.text()[i] == u'\n';
    }
    return alphas;
}

TEST(CodeBlockTest, LabelsTheCardWithItsLanguage) {
    NativeSlideAppearance appearance;
    EXPECT_EQ(NativeCodeBlock::codeLanguage(*code({}, QStringLiteral(" TeXt ")), appearance),
              QString());
    EXPECT_EQ(NativeCodeBlock::codeLanguage(*code({}, QStringLiteral("Swift")), appearance),
              QStringLiteral("Swift"));
    // Attributes after the language are no part of it.
    EXPECT_EQ(NativeCodeBlock::codeLanguage(*code({}, QStringLiteral("swift {1,3}")), appearance),
              QStringLiteral("swift"));
    appearance.codeLanguage = QStringLiteral("python");
    EXPECT_EQ(NativeCodeBlock::codeLanguage(*code({}, QString()), appearance),
              QStringLiteral("python"));

    // The label adds 20 points; an empty text is one line.
    const NativeSlideAppearance plain;
    const double bare =
        NativeCodeBlock::neededHeight(*code({}, QStringLiteral("text")), 600, plain);
    const double labelled =
        NativeCodeBlock::neededHeight(*code({}, QStringLiteral("python")), 600, plain);
    EXPECT_EQ(labelled - bare, 20);
    const StyledText line = NativeCodeBlock::codeTextLayout(*code({}, QString()), 572, plain, {});
    EXPECT_EQ(line.text(), QStringLiteral(" "));
    EXPECT_EQ(bare, std::ceil(TextFrame::boundingHeight(line, 572) + 28));
}

TEST(CodeBlockTest, DimsLinesOutsideTheHighlight) {
    const auto block = code(QStringLiteral("a\nb\nc\nd\ne"), QStringLiteral("python"));
    NativeSlideAppearance appearance;
    const auto alphas = [&](std::optional<NativeCodeHighlight> highlight) {
        return lineAlphas(NativeCodeBlock::codeTextLayout(*block, 600, appearance, highlight));
    };
    using Selection = NativeCodeHighlight::Selection;
    const double dim = 0.25;
    EXPECT_EQ(alphas(NativeCodeHighlight{Selection::of({{2, 3}})}),
              (std::vector<double>{dim, 1, 1, dim, dim}));
    EXPECT_EQ(alphas(NativeCodeHighlight{Selection::none()}),
              (std::vector<double>{dim, dim, dim, dim, dim}));
    EXPECT_EQ(alphas(NativeCodeHighlight{Selection::all()}), (std::vector<double>(5, 1)));
    EXPECT_EQ(alphas(std::nullopt), (std::vector<double>(5, 1)));
    // The line feed after a dimmed line is dimmed with it.
    const StyledText text = NativeCodeBlock::codeTextLayout(
        *block, 600, appearance, NativeCodeHighlight{Selection::of({{2, 3}})});
    EXPECT_NEAR(text.attributesAt(1).color.alphaF(), dim, 1e-4);

    appearance.styleSheet.sources[QStringLiteral("code")] =
        QStringLiteral("dimmed-opacity(0.5) text-scale(1.5) line-height(6)");
    const StyledText styled = NativeCodeBlock::codeTextLayout(
        *block, 600, appearance, NativeCodeHighlight{Selection::none()});
    EXPECT_NEAR(styled.attributesAt(0).color.alphaF(), 0.5, 1e-4);
    EXPECT_DOUBLE_EQ(styled.attributesAt(0).font.pointSizeF(), 28.5);
    EXPECT_EQ(styled.attributesAt(0).paragraph.minimumLineHeight, 34.5);
    EXPECT_EQ(styled.attributesAt(0).paragraph.maximumLineHeight, 34.5);
}

TEST(CodeBlockTest, ShrinksBoxDrawingDiagramsToFit) {
    const QString line(40, QChar(0x2500));
    const QFont base = NativeASCIIDiagramTypography::font(line, 10000, 19);
    EXPECT_DOUBLE_EQ(base.pointSizeF(), 19);
    const double widest = QFontMetricsF(base, canvasMetricsDevice()).horizontalAdvance(line);
    EXPECT_DOUBLE_EQ(NativeASCIIDiagramTypography::font(line, widest, 19).pointSizeF(), 19);
    EXPECT_NEAR(NativeASCIIDiagramTypography::font(line, widest / 2, 19).pointSizeF(),
                19 * (widest / 2 - 2) / widest, 1e-9);
}

// Heights are kept per line and summed: they must stay those of the whole text laid out
// in one frame, with lines that wrap, empty lines, a trailing line feed, and after an edit.
TEST(CodeBlockTest, MeasuresLineByLineAsTheWholeText) {
    const NativeSlideAppearance appearance;
    QString text;
    for (int i = 0; i < 300; ++i) {
        text += i % 7 == 3   ? QString()
                : i % 5 == 0 ? QStringLiteral(
                                   "resultado_%1 = calcula(%1, \"um texto longo que quebra a "
                                   "linha em larguras estreitas\")  # nota")
                                   .arg(i)
                             : QStringLiteral("x%1 = %1").arg(i);
        text += u'\n';
    }
    const auto block = code(text, QStringLiteral("python"));
    for (const double width : {1176.0, 420.0, 200.0}) {
        for (const QString& edited : {text, text + QStringLiteral("fim"),
                                      QStringLiteral("x = 1\n") + text.left(text.size() / 2)}) {
            block->text.set(edited);
            const StyledText whole =
                NativeCodeBlock::codeTextLayout(*block, width - 28, appearance, {});
            const double expected = std::ceil(TextFrame::boundingHeight(whole, width - 28) + 48);
            EXPECT_NEAR(NativeCodeBlock::neededHeight(*block, width, appearance), expected, 1)
                << width << " " << edited.size();
        }
    }
}

TEST(CodeBlockTest, DrawsCardsAndReportsOverflow) {
    NativeSlideAppearance appearance;
    QImage slide(1280, 720, QImage::Format_ARGB32_Premultiplied);
    slide.fill(appearance.background);
    QPainter painter(&slide);
    painter.setRenderHint(QPainter::Antialiasing);
    QStringList warnings;

    const auto python = code(QStringLiteral("# Soma dos quadrados\n"
                                            "def soma(n):\n"
                                            "    total = 0\n"
                                            "    for k in range(1, n + 1):\n"
                                            "        total += k * k  # \"quadrado\"\n"
                                            "    return total"),
                             QStringLiteral("python"));
    const QRectF top(52, 40, 1176, 400);
    const double height =
        NativeCodeBlock::draw(painter, *python, top, appearance, warnings,
                              NativeCodeHighlight{NativeCodeHighlight::Selection::of({{4, 5}})});
    EXPECT_EQ(height, NativeCodeBlock::neededHeight(*python, top.width(), appearance));
    EXPECT_TRUE(warnings.isEmpty());

    const auto diagram = code(QStringLiteral("┌───────┐    ┌───────┐\n"
                                             "│ Ideia │───▶│ Slide │\n"
                                             "└───────┘    └───────┘"),
                              QStringLiteral("ascii"));
    const QRectF middle(52, top.top() + height + 18, 420, 200);
    const double diagramHeight =
        NativeCodeBlock::draw(painter, *diagram, middle, appearance, warnings, std::nullopt);

    // Too little room: the card is cut, the warning given, the full height returned.
    const QRectF cut(560, middle.top(), 668, 60);
    EXPECT_EQ(NativeCodeBlock::draw(painter, *python, cut, appearance, warnings, std::nullopt),
              NativeCodeBlock::neededHeight(*python, cut.width(), appearance));
    EXPECT_EQ(warnings,
              QStringList{QStringLiteral("Bloco de código excede a área visível do slide.")});
    painter.end();
    ASSERT_TRUE(slide.save(QString::fromStdString(testing::outputPath("code.png"))));
    EXPECT_GT(diagramHeight, 28);
    EXPECT_EQ(slide.pixelColor(600, int(cut.bottom()) + 3), appearance.background);
}

}  // namespace
}  // namespace lumora
