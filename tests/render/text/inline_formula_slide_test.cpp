// Inline formulas on whole slides, drawn through the render entry: in a paragraph, in list
// items and in a title, with the warning of a formula that cannot be set.
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "render/slide/renderer.h"
#include "render/text/frame.h"
#include "render/text/inline_markdown.h"
#include "tests/support/test_output.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

const QString invalidFormula = QStringLiteral("Fórmula inválida ou comando TeX não suportado.");

NativeSlideRenderResult renderSlide(const QString& markdown, const std::string& picture,
                                    int pixels = 1280) {
    const auto deck = DeckParser::parse(markdown);
    NativeSlideVisibility visibility;
    for (const auto& block : deck->slides.get().front()->blocks.get()) {
        visibility.visibleBlockIDs.insert(block->id);
    }
    NativeSlideRenderResult result =
        NativeSlideRenderer().render(*deck, 0, QString(), {}, &visibility, nullptr, pixels,
                                     NativeSlideRenderer::Layer::composite, {});
    EXPECT_TRUE(result.image.save(QString::fromStdString(testing::outputPath(picture))));
    return result;
}

std::vector<QRectF> frames(const NativeSlideRenderResult& result, BlockKind kind) {
    std::vector<QRectF> found;
    for (const auto& element : result.elements) {
        if (element.kind == kind && element.role == NativeSlideElement::Role::block) {
            found.push_back(element.frame);
        }
    }
    return found;
}

TEST(InlineFormulaSlide, ParagraphWarnsOnceForFormulasThatCannotBeSet) {
    const auto result =
        renderSlide(QStringLiteral("# Fórmulas na linha\n\n"
                                   "A área do círculo é $$\\pi r^2$$, e a média de $$n$$ valores é "
                                   "$$\\bar{x} = \\frac{1}{n}\\sum_{i=1}^{n} x_i$$.\n\n"
                                   "Quebrada: $$\\frac{1}{$$ e também $$\\naoexiste$$."),
                    "paragraph_formulas.png", 2560);
    EXPECT_EQ(result.warnings.count(invalidFormula), 1)
        << result.warnings.join(u'\n').toStdString();
    EXPECT_EQ(result.image.width(), 2560);
}

TEST(InlineFormulaSlide, ListItemsGrowWithTheirFormulas) {
    const QString plain = QStringLiteral("# Lista\n\n- primeiro item\n- segundo item\n");
    const QString withFormulas = QStringLiteral(
        "# Lista\n\n- primeiro $$\\frac{\\frac{a}{b}}{c_k}$$ item\n- segundo $$x^2$$ item\n");
    const auto plainSlide = renderSlide(plain, "list_plain.png");
    const auto formulaSlide = renderSlide(withFormulas, "list_formulas.png");
    const auto plainList = frames(plainSlide, BlockKind::bullets);
    const auto formulaList = frames(formulaSlide, BlockKind::bullets);
    ASSERT_EQ(plainList.size(), 1u);
    ASSERT_EQ(formulaList.size(), 1u);
    // The nested fraction is taller than a line of text: its card grows by the difference.
    NativeMarkdownText::Options options;
    options.font = NativeMarkdownText::bodyFont(23);
    options.color = Qt::white;
    const auto lineHeight = [&options](const QString& markdown) {
        return TextFrame::boundingHeight(NativeMarkdownText::attributed(markdown, options), 900);
    };
    const double growth =
        lineHeight(QStringLiteral("primeiro $$\\frac{\\frac{a}{b}}{c_k}$$ item")) -
        lineHeight(QStringLiteral("primeiro item"));
    EXPECT_GT(growth, 3);
    EXPECT_NEAR(formulaList[0].height() - plainList[0].height(), growth, 1.0);
    EXPECT_TRUE(formulaSlide.warnings.isEmpty()) << formulaSlide.warnings.join(u'\n').toStdString();
}

TEST(InlineFormulaSlide, TitleKeepsItsFixedLines) {
    const auto plain = renderSlide(QStringLiteral("# Área x\n"), "title_plain.png");
    const auto formula =
        renderSlide(QStringLiteral("# Área $$\\frac{\\frac{a}{b}}{c}$$\n"), "title_formula.png");
    const auto plainTitle = frames(plain, BlockKind::title);
    const auto formulaTitle = frames(formula, BlockKind::title);
    ASSERT_EQ(plainTitle.size(), 1u);
    ASSERT_EQ(formulaTitle.size(), 1u);
    EXPECT_NEAR(formulaTitle[0].height(), plainTitle[0].height(), 0.5);
    EXPECT_TRUE(formula.warnings.isEmpty()) << formula.warnings.join(u'\n').toStdString();
}

TEST(InlineFormulaSlide, TableCellsAndFootnotesSetFormulasToo) {
    const auto result =
        renderSlide(QStringLiteral("# Tabela\n\n"
                                   "| Grandeza | Fórmula |\n"
                                   "|---|---|\n"
                                   "| Área | $$\\pi r^2$$ |\n"
                                   "| Energia | $$E = mc^2$$ |\n\n"
                                   "Ver a nota[^1].\n\n"
                                   "[^1]: A constante $$c$$ é a velocidade da luz.\n"),
                    "table_footnote_formulas.png");
    EXPECT_EQ(frames(result, BlockKind::table).size(), 1u);
    EXPECT_TRUE(result.warnings.isEmpty()) << result.warnings.join(u'\n').toStdString();
}

}  // namespace
}  // namespace lumora
