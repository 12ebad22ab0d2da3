// Footnote numbering per slide, definitions read from the whole deck, references replaced by
// superscript numbers, and the text of the footnote area.
#include "render/slide/footnotes.h"
#include "deck/block.h"
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "deck/model_id.h"
#include "deck/slide.h"
#include "render/slide/appearance.h"
#include "render/slide/footnote_area.h"
#include "render/slide/options.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

using Note = NativeFootnotes::Note;

NativeFootnotes footnotesOf(const Deck& deck, int index) {
    return NativeFootnotes(deck, *deck.slides.get()[static_cast<std::size_t>(index)]);
}

// A raw block with exactly this text, as the reader keeps definition lines.
std::shared_ptr<Block> rawBlock(const QString& text) {
    auto block = std::make_shared<Block>(BlockKind::raw, newModelId());
    block->text.set(text);
    return block;
}

TEST(Footnotes, NumberedByFirstReferenceWithDefinitionsFromAnySlide) {
    const auto deck = DeckParser::parse(QStringLiteral(
        "# Notas\n\nUm[^a] dois[^b] três[^a] e [^x], mas não [^c]: nem [^my note].\n\n"
        "---\n\n# Fontes\n\n[^a]: Primeira fonte\n\n---\n\n[^b]: Segunda\n\n[^c]: Terceira\n"));
    const NativeFootnotes notes = footnotesOf(*deck, 0);
    EXPECT_EQ(notes.notes, (std::vector<Note>{{1, "a", "Primeira fonte"}, {2, "b", "Segunda"}}));
    EXPECT_EQ(notes.numbers, (std::map<QString, int>{{"a", 1}, {"b", 2}}));
    EXPECT_TRUE(notes.definitionBlockIDs.empty());
    EXPECT_EQ(notes.annotate(QStringLiteral("Um[^a] dois[^b] três[^a] e [^x]"), false),
              QStringLiteral("Um¹ dois² três¹ e [^x]"));
    EXPECT_EQ(notes.annotate(QStringLiteral("[^a][^b][^a]"), false), QStringLiteral("¹²¹"));
    EXPECT_EQ(notes.annotate(QStringLiteral("x[^a]"), true), QStringLiteral("x\uE002¹\uE003"));
    EXPECT_EQ(notes.annotate(QStringLiteral("x[^z]"), true), QStringLiteral("x\uE002[^z]\uE003"));

    // The slide that holds a definition lists its block and shows no note it does not use.
    const NativeFootnotes sources = footnotesOf(*deck, 1);
    EXPECT_TRUE(sources.notes.empty());
    EXPECT_EQ(sources.definitionBlockIDs.size(), 1u);
    EXPECT_EQ(footnotesOf(*deck, 2).definitionBlockIDs.size(), 2u);
}

TEST(Footnotes, DefinitionReadLastWinsAndContinuationLines) {
    const auto deck = DeckParser::parse(QStringLiteral(
        "Ver[^a] e[^b] e[^c] e[^d] e[^e].\n\n---\n\n[^a]: Antiga\n\n---\n\n[^a]: Nova\n"));
    // Lines after the last slide are read too, after every slide.
    deck->trailing = {QStringLiteral("[^e]: Do fim"), QStringLiteral("    continua")};
    Slide& slide = *deck->slides.get()[0];
    BlockList blocks = slide.blocks.get();
    blocks.push_back(rawBlock(QStringLiteral("[^b]: First\n    second")));
    blocks.push_back(rawBlock(QStringLiteral("[^c]: Um\n\n\tdois\n        ")));
    blocks.push_back(rawBlock(QStringLiteral("[^d]: Início\nfim\n    ignorado")));
    slide.blocks.set(blocks);

    const NativeFootnotes notes = footnotesOf(*deck, 0);
    EXPECT_EQ(notes.notes, (std::vector<Note>{{1, "a", "Nova"},
                                              {2, "b", "First second"},
                                              {3, "c", "Um dois "},
                                              {4, "d", "Início"},
                                              {5, "e", "Do fim continua"}}));
    EXPECT_EQ(notes.definitionBlockIDs.size(), 3u);
}

TEST(Footnotes, ReferencesInListsTablesAndCode) {
    const auto deck = DeckParser::parse(
        QStringLiteral("- item[^b]\n- outro[^a]\n\n| x[^d] | y[^c] |\n|---|---|\n| z[^e] | w |\n\n"
                       "```\ncódigo[^f]\n```\n\n"
                       "[^a]: A\n\n[^b]: B\n\n[^c]: C\n\n[^d]: D\n\n[^e]: E\n\n[^f]: F\n"));
    QStringList order;
    for (const Note& note : footnotesOf(*deck, 0).notes) {
        order.append(note.name);
    }
    EXPECT_EQ(order, (QStringList{"b", "a", "d", "c", "e", "f"}));
}

TEST(Footnotes, SuperscriptDigits) {
    EXPECT_EQ(NativeFootnotes::superscript(3), QStringLiteral("³"));
    EXPECT_EQ(NativeFootnotes::superscript(10), QStringLiteral("¹⁰"));
    EXPECT_EQ(NativeFootnotes::superscript(12), QStringLiteral("¹²"));
    EXPECT_EQ(NativeFootnotes::superscript(4567890), QStringLiteral("⁴⁵⁶⁷⁸⁹⁰"));
}

NativeSlideAppearance appearanceOf(const Deck& deck, int index) {
    const Slide& slide = *deck.slides.get()[static_cast<std::size_t>(index)];
    return NativeSlideAppearance::make(deck, slide, NativeSlideOptions::resolve(deck, slide));
}

TEST(FootnoteArea, OneLinePerNoteInTheSlideStyle) {
    const auto none = DeckParser::parse(QStringLiteral("# Sem notas\n\n[^a]: Solta\n"));
    const NativeSlideAppearance plain = appearanceOf(*none, 0);
    EXPECT_FALSE(NativeFootnoteArea::footnoteBlock(plain).has_value());
    // The definition is consumed, not drawn.
    EXPECT_EQ(plain.consumedRaw, plain.footnotes.definitionBlockIDs);

    const auto deck = DeckParser::parse(QStringLiteral(
        "Texto[^a][^b].\n\n[^a]: Primeira *nota*\n\n[^b]: Segunda [dim]apagada[/dim]\n"));
    const NativeSlideAppearance appearance = appearanceOf(*deck, 0);
    const auto text = NativeFootnoteArea::footnoteBlock(appearance);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->text(), QStringLiteral("1. Primeira nota\n2. Segunda apagada"));
    EXPECT_EQ(text->attributesAt(0).color, appearance.accent);
    EXPECT_EQ(text->attributesAt(3).color, appearance.muted);
    EXPECT_DOUBLE_EQ(text->attributesAt(0).font.pointSizeF(), 13);
    EXPECT_DOUBLE_EQ(text->attributesAt(3).paragraph.lineSpacing, 13 * 0.4);
    EXPECT_DOUBLE_EQ(text->attributesAt(3).paragraph.headIndent, 20);
    EXPECT_TRUE(text->attributesAt(13).font.italic());
    const qsizetype dimmed = text->text().indexOf(QStringLiteral("apagada"));
    EXPECT_NEAR(text->attributesAt(dimmed).color.alphaF(), 0.55, 0.01);

    const auto styled = DeckParser::parse(QStringLiteral(
        "[.footnote: text-scale(1.5) line-height(6) alignment(right)]\n\nTexto[^a].\n\n"
        "[^a]: Nota\n"));
    const auto large = NativeFootnoteArea::footnoteBlock(appearanceOf(*styled, 0));
    ASSERT_TRUE(large.has_value());
    EXPECT_DOUBLE_EQ(large->attributesAt(0).font.pointSizeF(), 19.5);
    EXPECT_DOUBLE_EQ(large->attributesAt(0).paragraph.lineSpacing, 6);
    EXPECT_EQ(large->attributesAt(0).paragraph.alignment, TextAlignment::right);
}

}  // namespace
}  // namespace lumora
