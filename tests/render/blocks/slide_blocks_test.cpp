// Whole slides with formula, code and table blocks, drawn through the render entry.
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "deck/slide.h"
#include "render/blocks/list.h"
#include "render/slide/appearance.h"
#include "render/slide/renderer.h"
#include "render/text/block_text.h"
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

// Text as other tools write it: comments beside list items, quote lines and table cells, a
// quote of two paragraphs, keycap emoji.
TEST(SlideBlocksTest, DrawsTextWrittenElsewhere) {
    const auto deck =
        DeckParser::parse(QString::fromUtf8("## Escrito em outro lugar\n\n"
                                            "- <!-- nota --> item um\n"
                                            "- item dois <!-- nota -->\n"
                                            "- 1\uFE0F\u20E3 2\uFE0F\u20E3 3\uFE0F\u20E3 passos\n\n"
                                            "> Primeiro parágrafo.\n"
                                            ">\n"
                                            "> Segundo parágrafo.\n"
                                            "> — Cícero <!-- fonte -->\n\n"
                                            "| Termo | Nota |\n"
                                            "|---|---|\n"
                                            "| a <!-- b --> | c |\n"));
    const auto result = renderSlide(*deck, "written_elsewhere.png");
    std::vector<BlockKind> kinds;
    for (const auto& element : result.elements) {
        kinds.push_back(element.kind);
    }
    EXPECT_EQ(kinds, (std::vector{BlockKind::title, BlockKind::bullets, BlockKind::quote,
                                  BlockKind::table}));
    const Slide& slide = *deck->slides.get()[0];
    const NativeSlideAppearance appearance =
        NativeSlideAppearance::make(*deck, slide, NativeSlideOptions::resolve(*deck, slide));
    const auto& blocks = slide.blocks.get();
    const NativeListFrame list = NativeListBlock::listFrame(*blocks[1], 1000, appearance, nullptr);
    ASSERT_EQ(list.cards.size(), 3u);
    EXPECT_EQ(list.cards[0].text.text(), QStringLiteral("item um"));
    EXPECT_EQ(list.cards[1].text.text(), QStringLiteral("item dois"));
    // The paragraphs of the quote an empty line apart, its author after them.
    const QString quote =
        NativeTextBlocks::textLayout(*blocks[2], appearance, 64, 1000).text.text();
    EXPECT_EQ(quote, QString::fromUtf8("Primeiro parágrafo.\n\nSegundo parágrafo.\nCícero"));
}

}  // namespace
}  // namespace lumora
