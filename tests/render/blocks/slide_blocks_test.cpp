// Whole slides with formula, code and table blocks, drawn through the render entry.
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "render/slide/renderer.h"
#include "tests/support/test_output.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

NativeSlideRenderResult renderSlide(const Deck& deck, const std::string& picture,
                                    const NativeSlideVisibility* visibility = nullptr) {
    NativeSlideRenderResult result =
        NativeSlideRenderer().render(deck, 0, QString(), {}, visibility, nullptr, 1280,
                                     NativeSlideRenderer::Layer::composite, {});
    EXPECT_TRUE(result.image.save(QString::fromStdString(testing::outputPath(picture))));
    return result;
}

TEST(SlideBlocksTest, DrawsDisplayFormulasAndTheirErrors) {
    const auto deck =
        DeckParser::parse(QStringLiteral("# Fórmulas\n\n"
                                         "A média de $$n$$ valores:\n\n"
                                         "$$\n\\bar{x} = \\frac{1}{n}\\sum_{i=1}^{n} x_i\n$$\n\n"
                                         "$$\\frac{1}{$$\n"));
    const auto result = renderSlide(*deck, "formula_slide.png");
    EXPECT_EQ(
        result.warnings.count(QStringLiteral("Fórmula inválida ou comando TeX não suportado.")), 1);
}

TEST(SlideBlocksTest, DrawsCodeWithItsBuildStepAndTables) {
    const QString markdown = QStringLiteral(
        "# Código\n\n"
        "```python\n"
        "def media(valores):\n"
        "    total = sum(valores)\n"
        "    return total / len(valores)\n"
        "```\n\n"
        "| Linguagem | Ano |\n"
        "|:---|---:|\n"
        "| Python | 1991 |\n"
        "| Rust | 2015 |\n"
        "| Go | 2009 |\n");
    const auto deck = DeckParser::parse(markdown);
    NativeSlideVisibility visibility;
    for (const auto& block : deck->slides.get().front()->blocks.get()) {
        visibility.visibleBlockIDs.insert(block->id);
        if (block->kind.get() == BlockKind::code) {
            visibility.codeHighlights[block->id] =
                NativeCodeHighlight{NativeCodeHighlight::Selection::of({{2, 2}})};
        }
    }
    const auto result = renderSlide(*deck, "code_table_slide.png", &visibility);
    EXPECT_TRUE(result.warnings.isEmpty()) << result.warnings.join(u'\n').toStdString();
    int codeAndTables = 0;
    for (const auto& element : result.elements) {
        codeAndTables += element.kind == BlockKind::code || element.kind == BlockKind::table;
    }
    EXPECT_EQ(codeAndTables, 2);
}

}  // namespace
}  // namespace lumora
