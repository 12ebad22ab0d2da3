// Markdown as other slide tools write it: setext titles, lazy continuation lines and front
// matter with nested keys are read as those tools read them and written back as written.
#include "deck/deck_parser.h"
#include "deck/deck_writer.h"
#include "deck_test_print.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

QString text(std::initializer_list<const char*> lines) {
    QStringList list;
    for (const char* line : lines) {
        list.append(QString::fromUtf8(line));
    }
    return list.join(QLatin1Char('\n'));
}

QString written(const Deck& deck) {
    return DeckWriter::lines(deck).join(QLatin1Char('\n'));
}

std::vector<BlockKind> kinds(const Slide& slide) {
    std::vector<BlockKind> result;
    for (const auto& block : slide.blocks.get()) {
        result.push_back(block->kind.get());
    }
    return result;
}

QStringList itemTexts(const Block& block) {
    QStringList texts;
    for (const auto& item : block.items.get()) {
        texts.append(QString::number(item->indent.get()) + u' ' + item->text.get());
    }
    return texts;
}

TEST(OtherToolsMarkdown, SetextTitleIsALevelOneTitleWrittenBackAsWritten) {
    const QString source = text({"Objetivos", "=========", "", "Texto do slide.", "", "---", "",
                                 "Duas linhas", "de título", "  ===", "Depois", ""});
    const auto deck = DeckParser::parse(source);
    ASSERT_EQ(deck->slides.get().size(), 2u);
    const Slide& first = *deck->slides.get()[0];
    ASSERT_EQ(kinds(first), (std::vector{BlockKind::title, BlockKind::paragraph}));
    EXPECT_EQ(first.blocks.get()[0]->level.get(), 1);
    EXPECT_EQ(first.blocks.get()[0]->text.get(), QStringLiteral("Objetivos"));
    EXPECT_EQ(first.displayTitle(), QStringLiteral("Objetivos"));
    // The underline ends the title: the next line opens a paragraph of its own.
    const Slide& second = *deck->slides.get()[1];
    ASSERT_EQ(kinds(second), (std::vector{BlockKind::title, BlockKind::paragraph}));
    EXPECT_EQ(second.blocks.get()[0]->text.get(), QStringLiteral("Duas linhas\nde título"));
    EXPECT_EQ(written(*deck), source);

    // Edited, the title takes the dialect's own form.
    first.blocks.get()[0]->text.set(QStringLiteral("Metas"));
    EXPECT_TRUE(written(*deck).startsWith(QStringLiteral("# Metas\n\nTexto do slide.")));

    // A run of dashes under a line of text still separates slides; an underline with four
    // spaces before it, or with other characters, is text.
    const auto dashes = DeckParser::parse(text({"Título", "------", "Outro slide"}));
    EXPECT_EQ(dashes->slides.get().size(), 2u);
    for (const char* underline : {"    ===", "== =", "=x="}) {
        const auto slide = DeckParser::parseSlide({QStringLiteral("Texto"), underline});
        EXPECT_EQ(kinds(*slide), std::vector{BlockKind::paragraph}) << underline;
    }
}

TEST(OtherToolsMarkdown, LazyContinuationLinesStayInTheirItemOrQuote) {
    struct Case {
        const char* name;
        std::initializer_list<const char*> lines;
        std::vector<BlockKind> kinds;
        QStringList first;  // the first block's items ("indent text") or its text
    };
    const std::vector<Case> cases{
        {"bullet",
         {"- Primeiro item que o editor", "quebrou aqui", "  - aninhado", "- Segundo"},
         {BlockKind::bullets},
         {"0 Primeiro item que o editor\nquebrou aqui", "1 aninhado", "0 Segundo"}},
        {"numbered",
         {"1. Um passo", "que continua", "   - detalhe"},
         {BlockKind::numbered},
         {"0 Um passo\nque continua", "1 detalhe"}},
        {"quote",
         {"> Uma citação", "que continua", "> e volta"},
         {BlockKind::quote},
         {"Uma citação\nque continua\ne volta"}},
        // A blank line still ends them, and a heading in a quote takes no lazy line.
        {"blank", {"- a", "", "texto"}, {BlockKind::bullets, BlockKind::paragraph}, {"0 a"}},
        {"quote heading",
         {"> ### Frase", "texto"},
         {BlockKind::quote, BlockKind::paragraph},
         {"### Frase"}},
        {"empty item", {"- ", "texto"}, {BlockKind::bullets, BlockKind::paragraph}, {"0 "}},
        {"tag", {"- a", "<div>b</div>"}, {BlockKind::bullets, BlockKind::paragraph}, {"0 a"}},
    };
    for (const Case& c : cases) {
        QStringList lines;
        for (const char* line : c.lines) {
            lines.append(QString::fromUtf8(line));
        }
        const QString source = lines.join(u'\n');
        const auto deck = DeckParser::parse(source);
        ASSERT_EQ(deck->slides.get().size(), 1u) << c.name;
        const Slide& slide = *deck->slides.get()[0];
        EXPECT_EQ(kinds(slide), c.kinds) << c.name;
        const Block& block = *slide.blocks.get()[0];
        const QStringList first =
            block.kind.get() == BlockKind::quote ? QStringList{block.text.get()} : itemTexts(block);
        EXPECT_EQ(first, c.first) << c.name;
        EXPECT_EQ(written(*deck), source) << c.name;
    }

    // Edited, the lazy line is written indented under its item, and reads back the same.
    const auto deck = DeckParser::parse(text({"- a", "b", "- c"}));
    deck->slides.get()[0]->blocks.get()[0]->items.get()[1]->text.set(QStringLiteral("d"));
    EXPECT_EQ(written(*deck), text({"- a", "  b", "- d", ""}));
}

TEST(OtherToolsMarkdown, NestedKeysOfAFencedFrontMatterBelongToTheHeader) {
    const QString source = text({"---",
                                 "theme: seriph",
                                 "title: Boas-vindas",
                                 "info: |",
                                 "  ## Apresentação",
                                 "",
                                 "  Mais em [site](https://exemplo.org)",
                                 "drawings:",
                                 "  persist: false",
                                 "tags:",
                                 "- aula",
                                 "- slides",
                                 "footer: Rodapé",
                                 "---",
                                 "",
                                 "# Primeiro slide",
                                 "",
                                 "---",
                                 "",
                                 "# Segundo",
                                 ""});
    const auto deck = DeckParser::parse(source);
    ASSERT_EQ(deck->slides.get().size(), 2u);
    EXPECT_EQ(deck->slides.get()[0]->displayTitle(), QStringLiteral("Primeiro slide"));
    QStringList keys;
    for (const auto& entry : deck->meta.get()) {
        keys.append(entry->key.get());
    }
    EXPECT_EQ(keys, (QStringList{"theme", "title", "info", "drawings", "tags", "footer"}));
    EXPECT_EQ(deck->firstValue(QStringLiteral("title")), QStringLiteral("Boas-vindas"));
    EXPECT_EQ(deck->footer(), QStringLiteral("Rodapé"));
    EXPECT_EQ(deck->meta.get()[2]->nested,
              (QStringList{"  ## Apresentação", "", "  Mais em [site](https://exemplo.org)"}));
    EXPECT_EQ(written(*deck), source);

    // An edited header writes the nested lines back under their keys, as written.
    deck->setValue(QStringLiteral("lumora-visual"), QStringLiteral("{}"));
    QString expected = source;
    expected.replace(QStringLiteral("footer: Rodapé\n---"),
                     QStringLiteral("footer: Rodapé\nlumora-visual: {}\n---"));
    EXPECT_EQ(written(*deck), expected);
    const auto again = DeckParser::parse(expected);
    EXPECT_EQ(again->slides.get().size(), 2u);
    EXPECT_EQ(again->meta.get().size(), 7u);

    // Without its closing line the header ends where its plain entries end, as before.
    const auto unclosed = DeckParser::parse(text({"---", "title: A", "  recuado", "# Slide"}));
    EXPECT_EQ(unclosed->meta.get().size(), 1u);
    EXPECT_TRUE(unclosed->meta.get()[0]->nested.isEmpty());
    ASSERT_EQ(unclosed->slides.get().size(), 1u);
    EXPECT_EQ(unclosed->slides.get()[0]->raw->front(), QStringLiteral("  recuado"));
    // A bare header takes no nested lines either.
    const auto bare = DeckParser::parse(text({"title: A", "  recuado", "", "# Slide"}));
    EXPECT_EQ(bare->slides.get().size(), 1u);
    EXPECT_EQ(bare->slides.get()[0]->raw->front(), QStringLiteral("  recuado"));
}

TEST(OtherToolsMarkdown, TitlesInListsLeaveOutIconsAndStrikes) {
    const auto slide = DeckParser::parseSlide(
        {QStringLiteral("## ![inline 5%](icone.png) Seguindo ~~quase~~ em frente")});
    EXPECT_EQ(slide->displayTitle(), QStringLiteral("Seguindo quase em frente"));
}

}  // namespace
}  // namespace lumora
