// Writing decks: untouched text comes back byte for byte, edits are written canonically.
#include "deck/deck_writer.h"
#include "deck/deck_parser.h"
#include "deck_test_print.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

QStringList list(std::initializer_list<const char*> lines) {
    QStringList result;
    for (const char* line : lines) {
        result.append(QString::fromUtf8(line));
    }
    return result;
}

QString written(const Deck& deck) {
    return DeckWriter::lines(deck).join(QLatin1Char('\n'));
}

std::shared_ptr<Block> block(BlockKind kind, const QString& text = {}) {
    auto result = std::make_shared<Block>(kind, QUuid::createUuid());
    result->text.set(text);
    return result;
}

QStringList canonical(const std::shared_ptr<Block>& b) {
    return DeckWriter::blockLines(*b);
}

TEST(DeckWriter, UntouchedDeckComesBackAndAnEditRewritesOnlyItsLine) {
    const QString source = list({"---", "title: A", "---", "", "# One", "", "---", "", "# Two", ""})
                               .join(QLatin1Char('\n'));
    const auto deck = DeckParser::parse(source);
    EXPECT_EQ(written(*deck), source);

    deck->slides.get()[1]->blocks.get()[0]->text.set(QStringLiteral("Três"));
    QString expected = source;
    expected.replace(QStringLiteral("# Two"), QStringLiteral("# Três"));
    EXPECT_EQ(written(*deck), expected);
}

TEST(DeckWriter, RoundTripKeepsEverythingTheReaderDoesNotInterpret) {
    const QString source =
        QChar(0xFEFF) +
        QString::fromUtf8(
            "theme: escuro\r\nfooter: <<<\r\n  linha\r\n>>>\r\n\r\n<!-- comentário -->\r\n"
            "# Título  \r\n[.text: #fff]\r\n@unknown  valor\r\n$$ x^2 $$\r\n\r\n---   \r\n\r\n\r\n"
            "- a\r\n  cont\r\n1) b\r\n|a|b|\r\n|--|--|\r\n```\r\n````\r\n```\r\n\r\n^ nota  "
            "\r\n---\r\n");
    const auto deck = DeckParser::parse(source);
    QString normalized = source;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).remove(0, 1);
    EXPECT_EQ(written(*deck), normalized);
    EXPECT_EQ(written(*DeckParser::parse(QString())), QString());

    // Only the one mark at the very start is dropped; one that opens a later line stays.
    const QString marks = QChar(0xFEFF) + (QChar(0xFEFF) + QStringLiteral("# A\n")) +
                          QChar(0xFEFF) + QStringLiteral("---\n# B");
    EXPECT_EQ(written(*DeckParser::parse(marks)), marks.mid(1));
}

TEST(DeckWriter, APictureLineKeepsItsCommentAndAttributeList) {
    const QString source = QString::fromUtf8(
        "# T\n\n![](imagens/peso.png) <!-- .element width=\"60%\" -->\n\n"
        "![Sistema](imagens/c4.png){ width=70% }\n");
    EXPECT_EQ(written(*DeckParser::parse(source)), source);
}

TEST(DeckWriter, UnicodeBlanksComeBackAsWritten) {
    const QString source = QString::fromUtf8(
        "title:\u00A0A\u00A0\n\n# T\u00A0\n\u00A0\n\u00A0- item\u00A0\n\n^ nota\n\u2003\n"
        "texto\u3000\n---\n\u00A0\n---\n# B\n");
    const auto deck = DeckParser::parse(source);
    EXPECT_EQ(written(*deck), source);

    // An edited slide is laid out anew; its untouched blocks keep their lines as written.
    deck->slides.get()[0]->blocks.get()[2]->text.set(QStringLiteral("novo"));
    EXPECT_EQ(written(*deck),
              QString::fromUtf8("title:\u00A0A\u00A0\n\n# T\u00A0\n\n\u00A0- item\u00A0\n\nnovo\n\n"
                                "^ nota\n\n---\n\u00A0\n---\n# B\n"));
}

TEST(DeckWriter, EditingOneBlockKeepsTheOtherBlocksOfTheSlide) {
    const auto deck = DeckParser::parse(QStringLiteral("#   Título  \n\ntexto   solto\n\n- item"));
    deck->slides.get()[0]->blocks.get()[2]->items.get()[0]->text.set(QStringLiteral("novo"));
    EXPECT_EQ(written(*deck), QStringLiteral("#   Título  \n\ntexto   solto\n\n- novo\n"));
}

TEST(DeckWriter, CommentsInListItemsAndQuotesSurviveAnEdit) {
    const QString source = QString::fromUtf8(
        "- <!-- nota --> item um\n- item dois <!-- nota -->\n\n> Frase.\n> — Cícero <!-- fonte "
        "-->\n");
    const auto deck = DeckParser::parse(source);
    EXPECT_EQ(written(*deck), source);
    const auto& blocks = deck->slides.get()[0]->blocks.get();
    blocks[0]->items.get()[1]->text.set(QStringLiteral("item dois editado <!-- nota -->"));
    QString quote = blocks[1]->text.get();
    blocks[1]->text.set(quote.replace(QStringLiteral("Frase"), QStringLiteral("Outra")));
    EXPECT_EQ(written(*deck),
              QString::fromUtf8("- <!-- nota --> item um\n- item dois editado <!-- nota "
                                "-->\n\n> Outra.\n> — Cícero <!-- fonte -->\n"));
}

TEST(DeckWriter, SeparatorsBetweenEditedSlides) {
    const auto deck = std::make_shared<Deck>();
    auto first = std::make_shared<Slide>();
    first->blocks.set({block(BlockKind::paragraph, QStringLiteral("um"))});
    auto second = std::make_shared<Slide>();
    second->blocks.set({block(BlockKind::paragraph, QStringLiteral("dois"))});
    deck->slides.set({first, second});
    EXPECT_EQ(DeckWriter::lines(*deck), list({"um", "", "---", "", "dois", ""}));
    second->prefix = QStringList{QStringLiteral("---")};
    EXPECT_EQ(DeckWriter::lines(*deck), list({"um", "", "---", "", "dois", ""}));

    // An edited header and a first slide that starts with a directive: two blank lines.
    deck->setValue(QStringLiteral("title"), QStringLiteral("Plano"));
    first->layout.set(SlideLayout::cover);
    EXPECT_EQ(DeckWriter::lines(*deck).mid(0, 4), list({"title: Plano", "", "", "@layout cover"}));

    // No trailing lines and no slides: nothing at all, header or not.
    EXPECT_TRUE(DeckWriter::lines(Deck()).isEmpty());
}

TEST(DeckWriter, EndingAndDetailDirectives) {
    Slide slide;
    slide.endsPresentation.set(true);
    slide.endsPresentationTransition.set(SlideTransition::glitch);
    slide.endsPresentationDuration.set(1.25);
    slide.endsPresentationShowsContent.set(true);
    slide.endsPresentationDimming.set(1.7);
    slide.endsPresentationDimsContent.set(false);
    slide.forceEmpty(SlideDetail::kicker, true);
    slide.forceEmpty(SlideDetail::rules, true);
    slide.badge.set(QStringLiteral("novo\nselo"));
    slide.styles.set({std::make_shared<MetaEntry>(QStringLiteral("text"), QString())});
    EXPECT_EQ(DeckWriter::slideLines(slide, false),
              list({"@ends-presentation(glitch, 1.25)", "@ends-presentation-show-content",
                    "@ends-presentation-dimming 100%", "@ends-presentation-fade-targets background",
                    "@kicker \"\"", "@badge novo selo", "@rules \"\"", "[.text]"}));

    Slide plain;
    plain.endsPresentation.set(true);
    plain.endsPresentationDuration.set(2);
    EXPECT_EQ(DeckWriter::slideLines(plain, false), list({"@ends-presentation(2)"}));
    plain.endsPresentationDuration.set(std::nullopt);
    EXPECT_EQ(DeckWriter::slideLines(plain, false), list({"@ends-presentation"}));

    // Dimming is written whether or not the slide ends the show; show-content is not.
    Slide notEnding;
    notEnding.endsPresentationDimming.set(0.25);
    notEnding.endsPresentationShowsContent.set(true);
    EXPECT_EQ(DeckWriter::slideLines(notEnding, false), list({"@ends-presentation-dimming 25%"}));
}

TEST(DeckWriter, EndingWithoutTransitionRoundTrips) {
    const auto deck = std::make_shared<Deck>();
    auto slide = std::make_shared<Slide>();
    slide->endsPresentation.set(true);
    slide->endsPresentationTransition.set(SlideTransition::none);
    slide->endsPresentationDuration.set(0.5);
    deck->slides.set({slide});
    const QString text = written(*deck);
    EXPECT_EQ(text, QStringLiteral("@ends-presentation(none, 0.5)\n"));
    const auto reread = DeckParser::parse(text)->slides.get()[0];
    EXPECT_TRUE(reread->endsPresentation.get());
    EXPECT_EQ(reread->endsPresentationTransition.get(), SlideTransition::none);
    EXPECT_EQ(reread->endsPresentationDuration.get(), 0.5);
    EXPECT_TRUE(reread->blocks.get().empty());
}

TEST(DeckWriter, SlideBodiesAndNotes) {
    EXPECT_EQ(DeckWriter::slideLines(Slide(), false), list({"@layout content"}));
    Slide notesOnly;
    notesOnly.notes.set(QStringLiteral("  um \n\n dois"));
    EXPECT_EQ(DeckWriter::slideLines(notesOnly, false), list({"^ um", "^ dois"}));

    Slide body;
    body.layout.set(SlideLayout::center);
    auto blankHeading = block(BlockKind::heading, QStringLiteral("  "));
    auto noPath = block(BlockKind::image);
    body.blocks.set({block(BlockKind::paragraph, QStringLiteral("a")), blankHeading, noPath,
                     block(BlockKind::quote, QStringLiteral("q\n\n-- Autor"))});
    body.notes.set(QStringLiteral("n"));
    EXPECT_EQ(DeckWriter::slideLines(body, false),
              list({"@layout center", "", "a", "", "> q", "> -- Autor", "", "^ n"}));
}

TEST(DeckWriter, LoneCarriageReturnsBreakLinesAsTheReaderDoes) {
    Slide slide;
    slide.notes.set(QStringLiteral("um\r---\r![x](y)\r\ndois"));
    EXPECT_EQ(DeckWriter::slideLines(slide, false), list({"^ um", "^ ---", "^ ![x](y)", "^ dois"}));

    const auto deck = DeckParser::parse(DeckWriter::slideLines(slide, false).join(u'\n'));
    EXPECT_EQ(deck->slides.get().size(), 1u);
    EXPECT_TRUE(deck->slides.get().front()->blocks.get().empty());
}

TEST(DeckWriter, BlockForms) {
    auto heading = block(BlockKind::heading, QStringLiteral("a\nb"));
    heading->level.set(0);
    EXPECT_EQ(canonical(heading), list({"# a b"}));
    heading->level.set(9);
    heading->fitted.set(true);
    EXPECT_EQ(canonical(heading), list({"###### [fit] a b"}));
    auto title = block(BlockKind::title, QStringLiteral(" um \n\ndois"));
    title->level.set(3);
    EXPECT_EQ(canonical(title), list({"## um", "## dois"}));

    auto image = block(BlockKind::image);
    image->imagePath.set(QStringLiteral("img/a b.png"));
    image->imageAlt.set(QStringLiteral("right\nfit"));
    EXPECT_EQ(canonical(image), list({"![right fit](img/a b.png)"}));

    auto code = block(BlockKind::code, QStringLiteral("a ````\nb"));
    code->language.set(QStringLiteral(" swift "));
    EXPECT_EQ(canonical(code), list({"`````swift", "a ````", "b", "`````"}));
    EXPECT_EQ(canonical(block(BlockKind::code, QStringLiteral("x"))), list({"```", "x", "```"}));
    EXPECT_EQ(canonical(block(BlockKind::mermaid, QStringLiteral("graph"))),
              list({"```mermaid", "graph", "```"}));

    auto column = block(BlockKind::column);
    EXPECT_EQ(canonical(column), list({"[.column]"}));
    const std::pair<double, const char*> widths[] = {
        {50, "[.column: 50%]"}, {33.333, "[.column: 33.33%]"}, {12.5, "[.column: 12.5%]"}};
    for (const auto& [width, line] : widths) {
        column->columnWidth.set(width);
        EXPECT_EQ(canonical(column), list({line}));
    }
    EXPECT_EQ(canonical(block(BlockKind::columnEnd)), list({"[.end-columns]"}));
    EXPECT_EQ(canonical(block(BlockKind::raw, QStringLiteral("<!--\n\n  -->"))),
              list({"<!--", "", "  -->"}));
}

TEST(DeckWriter, ListsAndTables) {
    auto numbered = std::make_shared<Block>(BlockKind::numbered, QUuid::createUuid());
    numbered->items.set({
        std::make_shared<ListItem>(QStringLiteral("sete"), true, 0, std::nullopt, 7,
                                   QLatin1Char(')')),
        // A blank entry is not written but still counts.
        std::make_shared<ListItem>(QStringLiteral("  "), std::nullopt, 0, std::nullopt,
                                   std::nullopt, QLatin1Char(')')),
        std::make_shared<ListItem>(QStringLiteral("nove\ncont"), std::nullopt, 0, std::nullopt,
                                   std::nullopt, QLatin1Char(')')),
        std::make_shared<ListItem>(QStringLiteral("tarefa"), false, 1, false),
        std::make_shared<ListItem>(QStringLiteral("x"), std::nullopt, -2, false),
    });
    EXPECT_EQ(canonical(numbered),
              list({"7) sete", "9) nove", "   cont", "  - [ ] tarefa", "- x"}));

    auto table = std::make_shared<Block>(BlockKind::table, QUuid::createUuid());
    table->rows.set({std::make_shared<TableRow>(list({"a|b", "c\nd"})),
                     std::make_shared<TableRow>(list({"1"}))});
    table->tableAlignments.set(list({":---:"}));
    EXPECT_EQ(canonical(table), list({"| a\\|b | c d |", "| :---: | --- |", "| 1 |  |"}));
}

TEST(DeckWriter, HeaderForms) {
    const auto deck = DeckParser::parse(QStringLiteral("---\ntitle: A\n---\n# Um"));
    deck->setValue(QStringLiteral("footer"), QStringLiteral("linha 1\nlinha 2"));
    deck->setValue(QStringLiteral("author"), QStringLiteral("Ana\nBeatriz"));
    deck->meta.get()[0]->value.set(QStringLiteral("A \u00B0 \u00A0"));
    EXPECT_EQ(DeckWriter::headerLines(*deck),
              list({"---", "title: A \u00B0 \u00A0", "footer: <<<", "linha 1", "linha 2", ">>>",
                    "author: Ana Beatriz", "---"}));
    EXPECT_EQ(written(*deck).split(QLatin1Char('\n')).mid(7), list({"---", "", "# Um"}));
    // Removing every entry drops the header, fences included.
    deck->meta.set({});
    EXPECT_EQ(written(*deck), QStringLiteral("# Um"));
}

TEST(DeckWriter, UntouchedDividerSlideHasNoSeparatorUntilEdited) {
    const auto deck = DeckParser::parse(QStringLiteral("slide-dividers: #\n# A\ntexto\n# B\n"));
    EXPECT_EQ(written(*deck), QStringLiteral("slide-dividers: #\n# A\ntexto\n# B\n"));
    deck->slides.get()[1]->blocks.get()[0]->text.set(QStringLiteral("C"));
    EXPECT_EQ(written(*deck), QStringLiteral("slide-dividers: #\n# A\ntexto\n---\n\n# C\n"));
}

}  // namespace
}  // namespace lumora
