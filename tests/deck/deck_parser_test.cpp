// Reading deck text: document structure, header, slide grammar and comment scanning.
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

QStringList list(std::initializer_list<const char*> lines) {
    QStringList result;
    for (const char* line : lines) {
        result.append(QString::fromUtf8(line));
    }
    return result;
}

std::shared_ptr<Slide> slideOf(std::initializer_list<const char*> lines) {
    return DeckParser::parseSlide(list(lines));
}

std::vector<BlockKind> kinds(const Slide& slide) {
    std::vector<BlockKind> result;
    for (const auto& block : slide.blocks.get()) {
        result.push_back(block->kind.get());
    }
    return result;
}

TEST(DeckStructure, EmptyText) {
    const auto deck = DeckParser::parse(QString());
    EXPECT_TRUE(deck->meta.get().empty());
    EXPECT_TRUE(deck->slides.get().empty());
    EXPECT_EQ(deck->headerRaw, QStringList());
    EXPECT_FALSE(deck->yamlFenced);
    EXPECT_EQ(deck->trailing, QStringList{QString()});
}

TEST(DeckStructure, FencedHeaderAndTwoSlides) {
    const auto deck = DeckParser::parse(
        text({"---", "title: A", "---", "", "# One", "", "---", "", "# Two", ""}));
    ASSERT_EQ(deck->meta.get().size(), 1u);
    EXPECT_EQ(deck->meta.get()[0]->key.get(), QStringLiteral("title"));
    EXPECT_EQ(deck->meta.get()[0]->value.get(), QStringLiteral("A"));
    EXPECT_TRUE(deck->yamlFenced);
    EXPECT_EQ(deck->headerRaw, list({"---", "title: A", "---"}));
    ASSERT_EQ(deck->slides.get().size(), 2u);
    const auto& first = deck->slides.get()[0];
    const auto& second = deck->slides.get()[1];
    EXPECT_TRUE(first->prefix.isEmpty());
    EXPECT_EQ(first->sourceLine, 3);
    EXPECT_EQ(first->raw, list({"", "# One", ""}));
    EXPECT_EQ(second->prefix, list({"---"}));
    EXPECT_EQ(second->sourceLine, 7);
    EXPECT_EQ(second->raw, list({"", "# Two", ""}));
    EXPECT_TRUE(deck->trailing.isEmpty());
}

TEST(DeckStructure, HeaderForms) {
    const auto bare = DeckParser::parse(text({"title: A", "# One"}));
    EXPECT_EQ(bare->meta.get().size(), 1u);
    EXPECT_EQ(bare->slides.get()[0]->sourceLine, 1);

    // Line 1 is no header entry: no header, and both slides open with a separator.
    const auto none = DeckParser::parse(text({"---", "# One", "---", "# Two"}));
    EXPECT_TRUE(none->meta.get().empty());
    ASSERT_EQ(none->slides.get().size(), 2u);
    EXPECT_EQ(none->slides.get()[0]->prefix, list({"---"}));
    EXPECT_EQ(none->slides.get()[0]->sourceLine, 1);
    EXPECT_EQ(none->slides.get()[1]->sourceLine, 3);

    // A fenced header whose lines are not all keys, comments and blank lines ends at its
    // first line that is no entry; the later "---" separates slides.
    const auto broken = DeckParser::parse(text({"---", "title: A", "", "Texto", "---", "# X"}));
    EXPECT_TRUE(broken->yamlFenced);
    EXPECT_EQ(broken->meta.get().size(), 1u);
    ASSERT_EQ(broken->slides.get().size(), 2u);

    const auto quoted = DeckParser::parse(text({"Title: \"Plano\"", "a: \"", "b: 'x\"", "c: ''"}));
    const auto& meta = quoted->meta.get();
    EXPECT_EQ(meta[0]->key.get(), QStringLiteral("title"));
    EXPECT_EQ(meta[0]->value.get(), QStringLiteral("Plano"));
    EXPECT_EQ(meta[1]->value.get(), QStringLiteral("\""));
    EXPECT_EQ(meta[2]->value.get(), QStringLiteral("'x\""));
    EXPECT_EQ(meta[3]->value.get(), QString());
}

TEST(DeckStructure, FooterBlockValue) {
    const auto deck = DeckParser::parse(text({"Footer: <<<", "line 1", "  line 2", ">>>", "# A"}));
    ASSERT_EQ(deck->meta.get().size(), 1u);
    EXPECT_EQ(deck->meta.get()[0]->key.get(), QStringLiteral("footer"));
    EXPECT_EQ(deck->meta.get()[0]->value.get(), QStringLiteral("line 1\n  line 2"));
    EXPECT_EQ(deck->blockMetaKeys, std::set<QString>{QStringLiteral("footer")});
    EXPECT_EQ(deck->slides.get()[0]->sourceLine, 4);

    const auto unclosed = DeckParser::parse(text({"footer: <<<", "line 1", "# A"}));
    EXPECT_TRUE(unclosed->meta.get().empty());
    EXPECT_EQ(unclosed->slides.get()[0]->raw->front(), QStringLiteral("footer: <<<"));
}

TEST(DeckStructure, SeparatorsCommentsAndFences) {
    const auto deck =
        DeckParser::parse(text({"# A", "<!--", "---", "-->", "```", "---", "```", "~~~~", "---",
                                "~~~~~", "--- <!-- x -->", "# B", "---", ""}));
    ASSERT_EQ(deck->slides.get().size(), 2u);
    EXPECT_EQ(deck->slides.get()[1]->prefix, list({"--- <!-- x -->"}));
    EXPECT_EQ(deck->trailing, list({"---", ""}));
}

TEST(DeckStructure, HeadingDividers) {
    const auto deck =
        DeckParser::parse(text({"slide-dividers: #", "# A", "text", "# B", "---", "", "# C"}));
    ASSERT_EQ(deck->slides.get().size(), 3u);
    EXPECT_EQ(deck->slides.get()[0]->sourceLine, 1);
    EXPECT_EQ(deck->slides.get()[1]->sourceLine, 3);
    EXPECT_TRUE(deck->slides.get()[1]->prefix.isEmpty());
    EXPECT_EQ(deck->slides.get()[2]->prefix, list({"---"}));
    EXPECT_EQ(deck->slides.get()[2]->raw, list({"", "# C"}));

    // "h1" and seven "#" give no level; "##" among them does.
    const auto levels =
        DeckParser::parse(text({"slide-dividers: h1, #######, ##", "## A", "b", "# C", "## D"}));
    EXPECT_EQ(levels->slides.get().size(), 2u);
}

// Trimmed and blank count every horizontal white space (no-break space, em space,
// ideographic space), as spaces and tabs do; line breaks stay text.
TEST(DeckStructure, UnicodeBlankStretchIsNoSlide) {
    const auto deck = DeckParser::parse(text({"# A", "---", "\u00A0", "\u2003\t", "---", "# B"}));
    ASSERT_EQ(deck->slides.get().size(), 2u);
    EXPECT_EQ(deck->slides.get()[1]->prefix, list({"---", "\u00A0", "\u2003\t", "---"}));
    EXPECT_EQ(DeckParser::parse(text({"# A", "---", "\u2028"}))->slides.get().size(), 2u);

    const auto footer =
        DeckParser::parse(text({"footer:\u00A0<<<\u00A0", "x", "\u3000>>>", "# A"}));
    ASSERT_EQ(footer->meta.get().size(), 1u);
    EXPECT_EQ(footer->meta.get()[0]->value.get(), QStringLiteral("x"));
    const auto dividers =
        DeckParser::parse(text({"slide-dividers:\u00A0#\u00A0", "# A", "b", "# C"}));
    EXPECT_EQ(dividers->slides.get().size(), 2u);
}

TEST(DeckSlide, UnicodeBlanksTrimAndEndLikeSpaces) {
    // A line of only a no-break space ends the notes.
    const auto notes = slideOf({"^ nota", "\u00A0", "texto"});
    EXPECT_EQ(notes->notes.get(), QStringLiteral("nota"));
    ASSERT_EQ(kinds(*notes), std::vector{BlockKind::paragraph});
    EXPECT_EQ(notes->blocks.get()[0]->text.get(), QStringLiteral("texto"));

    EXPECT_EQ(kinds(*slideOf({"a", "\u2003", "b"})),
              (std::vector{BlockKind::paragraph, BlockKind::paragraph}));

    // Leading white space is indentation, each character counting one.
    const auto items = slideOf({"\u00A0- item", "\u00A0\u00A0- sub", "\u3000cont"});
    ASSERT_EQ(kinds(*items), std::vector{BlockKind::bullets});
    const auto& entries = items->blocks.get()[0]->items.get();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->text.get(), QStringLiteral("item"));
    EXPECT_EQ(entries[0]->indent.get(), 0);
    EXPECT_EQ(entries[1]->text.get(), QStringLiteral("sub\ncont"));
    EXPECT_EQ(entries[1]->indent.get(), 1);
    EXPECT_EQ(DeckParser::orderedItem(QStringLiteral("\u00A0\u00A01. a"))->indent.get(), 1);

    const auto trimmed =
        slideOf({"\u00A0# T\u00A0", "", "\u2003texto\u3000", "", "|\u00A0a\u00A0|b\u2003|", "",
                 "\u00A0```js\u00A0", "x", "\u00A0```\u00A0", "@badge\u00A0b\u00A0"});
    ASSERT_EQ(kinds(*trimmed), (std::vector{BlockKind::title, BlockKind::paragraph,
                                            BlockKind::table, BlockKind::code}));
    const auto& blocks = trimmed->blocks.get();
    EXPECT_EQ(blocks[0]->text.get(), QStringLiteral("T"));
    EXPECT_EQ(blocks[1]->text.get(), QStringLiteral("texto"));
    EXPECT_EQ(blocks[2]->rows.get()[0]->cells.get(), list({"a", "b"}));
    EXPECT_EQ(blocks[3]->language.get(), QStringLiteral("js"));
    EXPECT_EQ(blocks[3]->text.get(), QStringLiteral("x"));
    EXPECT_EQ(trimmed->badge.get(), QStringLiteral("b"));
}

TEST(DeckSlide, TitlesAndHeadings) {
    const auto joined = slideOf({"# A", "# B"});
    ASSERT_EQ(joined->blocks.get().size(), 1u);
    EXPECT_EQ(joined->blocks.get()[0]->text.get(), QStringLiteral("A\nB"));
    EXPECT_EQ(joined->blocks.get()[0]->raw, list({"# A", "# B"}));
    EXPECT_EQ(slideOf({"# A", "# [fit] B"})->blocks.get().size(), 2u);
    EXPECT_EQ(slideOf({"## A", "## B"})->blocks.get().size(), 2u);

    const auto fitted = slideOf({"# [fit] Big"})->blocks.get()[0];
    EXPECT_TRUE(fitted->fitted.get());
    EXPECT_EQ(fitted->text.get(), QStringLiteral("Big"));
    const auto heading = slideOf({"#### Sub"})->blocks.get()[0];
    EXPECT_EQ(heading->kind.get(), BlockKind::heading);
    EXPECT_EQ(heading->level.get(), 4);
    EXPECT_EQ(kinds(*slideOf({"#Title"})), std::vector{BlockKind::paragraph});
    EXPECT_EQ(kinds(*slideOf({"####### x"})), std::vector{BlockKind::paragraph});
    EXPECT_EQ(DeckParser::headingLevel(QStringLiteral("  ### a")), 3);
    EXPECT_EQ(DeckParser::headingLevel(QStringLiteral("#\ta")), std::nullopt);
    EXPECT_EQ(DeckParser::headingLevel(QStringLiteral("###")), 3);
    EXPECT_EQ(DeckParser::headingLevel(QStringLiteral("#######")), std::nullopt);
    EXPECT_EQ(DeckParser::headingLevel(QStringLiteral("##x")), std::nullopt);
}

TEST(DeckSlide, Lists) {
    const auto bullets = slideOf({"- a", "  continued", "- b"});
    ASSERT_EQ(bullets->blocks.get().size(), 1u);
    const auto& items = bullets->blocks.get()[0]->items.get();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->text.get(), QStringLiteral("a\ncontinued"));
    EXPECT_EQ(items[1]->text.get(), QStringLiteral("b"));
    // Blank lines between entries leave them one list.
    EXPECT_EQ(slideOf({"- a", "", "- b"})->blocks.get().size(), 1u);

    const auto nested = slideOf({"1. a", "  - b"});
    ASSERT_EQ(kinds(*nested), std::vector{BlockKind::numbered});
    EXPECT_EQ(nested->blocks.get()[0]->items.get()[1]->indent.get(), 1);
    EXPECT_EQ(nested->blocks.get()[0]->items.get()[1]->ordered.get(), false);
    EXPECT_EQ(kinds(*slideOf({"- a", "1. b"})),
              (std::vector{BlockKind::bullets, BlockKind::numbered}));
    EXPECT_EQ(kinds(*slideOf({"-a"})), std::vector{BlockKind::paragraph});
    EXPECT_EQ(kinds(*slideOf({"*bold*"})), std::vector{BlockKind::paragraph});

    const auto done = DeckParser::bulletItem(QStringLiteral("- [X] done"));
    EXPECT_EQ(done->done.get(), true);
    EXPECT_EQ(done->text.get(), QStringLiteral("done"));
    const auto open = DeckParser::bulletItem(QStringLiteral("- [ ]"));
    EXPECT_EQ(open->done.get(), false);
    EXPECT_TRUE(open->text.get().isEmpty());
    EXPECT_EQ(DeckParser::bulletItem(QStringLiteral("-\tx")), nullptr);

    const auto third = DeckParser::orderedItem(QStringLiteral("    3) third"));
    EXPECT_EQ(third->sourceOrdinal.get(), 3);
    EXPECT_EQ(third->orderedDelimiter.get(), QLatin1Char(')'));
    EXPECT_EQ(third->text.get(), QStringLiteral("third"));
    EXPECT_EQ(third->indent.get(), 2);
    EXPECT_EQ(DeckParser::orderedItem(QStringLiteral("1. [x] a"))->text.get(),
              QStringLiteral("[x] a"));
    EXPECT_EQ(DeckParser::orderedItem(QStringLiteral("1234567890. a")), nullptr);
}

TEST(DeckSlide, TablesAndQuotes) {
    const auto table = slideOf({"| a | b |", "|:--|--:|", "| x\\|y | z\\n |"})->blocks.get()[0];
    ASSERT_EQ(table->rows.get().size(), 2u);
    EXPECT_EQ(table->rows.get()[0]->cells.get(), list({"a", "b"}));
    EXPECT_EQ(table->tableAlignments.get(), list({":---", "---:"}));
    EXPECT_EQ(table->rows.get()[1]->cells.get(), list({"x|y", "z\\n"}));
    EXPECT_EQ(slideOf({"| - |"})->blocks.get()[0]->rows.get().size(), 1u);
    EXPECT_EQ(DeckParser::tableCells(QStringLiteral("|")), list({""}));
    EXPECT_EQ(DeckParser::tableCells(QStringLiteral("a\\")), list({"a\\"}));

    const auto quote = slideOf({"> a", ">b", "-- Someone"});
    ASSERT_EQ(quote->blocks.get().size(), 1u);
    EXPECT_EQ(quote->blocks.get()[0]->text.get(), QStringLiteral("a\nb\n-- Someone"));
    EXPECT_EQ(kinds(*slideOf({"-- Someone"})), std::vector{BlockKind::paragraph});
}

TEST(DeckSlide, FencesNotesFormulasAndFootnotes) {
    const auto code = slideOf({"```json", "{", "```", "~~~ mermaid", "graph", "~~~"});
    ASSERT_EQ(kinds(*code), (std::vector{BlockKind::code, BlockKind::mermaid}));
    EXPECT_EQ(code->blocks.get()[0]->language.get(), QStringLiteral("json"));
    EXPECT_EQ(code->blocks.get()[0]->text.get(), QStringLiteral("{"));
    EXPECT_EQ(code->blocks.get()[1]->text.get(), QStringLiteral("graph"));
    // The language is the info string's first word; what follows it is no language.
    const auto attributed = slideOf({"```mermaid {scale: 0.5}", "graph LR", "```",
                                     "```python {1,3}", "x = 1", "```", "```mermaidx", "```"});
    ASSERT_EQ(kinds(*attributed),
              (std::vector{BlockKind::mermaid, BlockKind::code, BlockKind::code}));
    EXPECT_EQ(attributed->blocks.get()[0]->text.get(), QStringLiteral("graph LR"));
    EXPECT_EQ(attributed->blocks.get()[1]->language.get(), QStringLiteral("python {1,3}"));
    for (const auto& [info, language] :
         std::vector<std::pair<const char*, const char*>>{{"python {1,3}", "python"},
                                                          {"  mermaid\t{scale: 0.5}", "mermaid"},
                                                          {"ascii", "ascii"},
                                                          {"", ""},
                                                          {"   ", ""}}) {
        EXPECT_EQ(DeckParser::fenceLanguage(QString::fromUtf8(info)), QString::fromUtf8(language))
            << info;
    }
    const auto open = slideOf({"```", "a", "", "b"});
    EXPECT_EQ(open->blocks.get()[0]->text.get(), QStringLiteral("a\n\nb"));

    const auto notes = slideOf({"^ Note one", "continues here", "", "Body"});
    EXPECT_EQ(notes->notes.get(), QStringLiteral("Note one\ncontinues here"));
    EXPECT_EQ(kinds(*notes), std::vector{BlockKind::paragraph});

    EXPECT_EQ(slideOf({"$$ x $$"})->blocks.get()[0]->text.get(), QStringLiteral("$$ x $$"));
    const auto formula = slideOf({"$$", "x^2", "$$", "after"});
    EXPECT_EQ(kinds(*formula), (std::vector{BlockKind::raw, BlockKind::paragraph}));
    EXPECT_EQ(formula->blocks.get()[0]->raw->size(), 3);
    const auto footnote = slideOf({"[^1]: Nota", "    mais", "fim"});
    EXPECT_EQ(footnote->blocks.get()[0]->text.get(), QStringLiteral("[^1]: Nota\n    mais"));
}

TEST(DeckSlide, CommentsAndImages) {
    const auto comment = slideOf({"texto <!-- a", "b --> fim", "![alt](pic.png)"});
    ASSERT_EQ(kinds(*comment), (std::vector{BlockKind::raw, BlockKind::image}));
    EXPECT_EQ(comment->blocks.get()[0]->text.get(), QStringLiteral("texto <!-- a\nb --> fim"));
    EXPECT_EQ(comment->blocks.get()[1]->imagePath.get(), QStringLiteral("pic.png"));
    EXPECT_EQ(comment->blocks.get()[1]->imageAlt.get(), QStringLiteral("alt"));
    EXPECT_EQ(kinds(*slideOf({"use `<!--` aqui"})), std::vector{BlockKind::paragraph});
    EXPECT_EQ(kinds(*slideOf({"![alt](pic.png) mais"})), std::vector{BlockKind::paragraph});
}

TEST(DeckSlide, ACommentClosedOnALineWithTextLeavesTheLineWhatItIs) {
    // The comment is hidden where it stands; the text keeps it, so the line is written back
    // as it was.
    const auto list = slideOf({"- <!-- nota --> item um", "- item dois <!-- nota -->", "- três"});
    ASSERT_EQ(kinds(*list), std::vector{BlockKind::bullets});
    const auto& items = list->blocks.get()[0]->items.get();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->text.get(), QStringLiteral("<!-- nota --> item um"));
    EXPECT_EQ(items[1]->text.get(), QStringLiteral("item dois <!-- nota -->"));

    const auto numbered = slideOf({"1. um <!-- a -->", "2. dois"});
    ASSERT_EQ(kinds(*numbered), std::vector{BlockKind::numbered});
    EXPECT_EQ(numbered->blocks.get()[0]->items.get().size(), 2u);

    const auto quote = slideOf({"> Ser ou não ser.", "> — Cícero <!-- fonte -->"});
    ASSERT_EQ(kinds(*quote), std::vector{BlockKind::quote});
    EXPECT_EQ(quote->blocks.get()[0]->text.get(),
              QStringLiteral("Ser ou não ser.\n— Cícero <!-- fonte -->"));

    const auto table = slideOf({"| a | b |", "|---|---|", "| x <!-- y --> | z |"});
    ASSERT_EQ(kinds(*table), std::vector{BlockKind::table});
    EXPECT_EQ(table->blocks.get()[0]->rows.get().size(), 2u);

    // A line that is only a comment, or whose comment runs on, is still a comment block.
    EXPECT_EQ(kinds(*slideOf({"- a", "<!-- nota -->", "- b"})),
              (std::vector{BlockKind::bullets, BlockKind::raw, BlockKind::bullets}));
    EXPECT_EQ(kinds(*slideOf({"- a <!-- nota", "segue -->"})), std::vector{BlockKind::raw});
}

TEST(DeckSlide, APictureKeepsItsLineWithACommentOrAnAttributeList) {
    struct Case {
        const char* line;
        const char* alt;
        const char* path;
    };
    for (const Case& c : {
             Case{"![](imagens/peso.png) <!-- .element width=\"60%\" -->", "", "imagens/peso.png"},
             Case{"![texto alternativo](imagens/peso.png) <!-- c -->", "texto alternativo",
                  "imagens/peso.png"},
             Case{"![Sistema](imagens/c4.png){ width=70% }", "Sistema", "imagens/c4.png"},
             Case{"![a](b.png) { .classe }  <!-- x -->", "a", "b.png"},
             Case{"<!-- antes --> ![a](b.png)", "a", "b.png"},
         }) {
        const auto slide = slideOf({c.line});
        ASSERT_EQ(kinds(*slide), std::vector{BlockKind::image}) << c.line;
        EXPECT_EQ(slide->blocks.get()[0]->imageAlt.get(), QString::fromUtf8(c.alt)) << c.line;
        EXPECT_EQ(slide->blocks.get()[0]->imagePath.get(), QString::fromUtf8(c.path)) << c.line;
    }
    // A comment left open past the line, or words after the picture, are no picture line.
    EXPECT_EQ(kinds(*slideOf({"![a](b.png) <!-- aberto", "fim -->"})), std::vector{BlockKind::raw});
    EXPECT_EQ(kinds(*slideOf({"![a](b.png){ width=70% } e mais"})),
              std::vector{BlockKind::paragraph});
}

TEST(DeckSlide, StyleSheetsAndScriptsAreOneRawBlock) {
    // Blank lines inside a style sheet do not end it: none of its rules becomes slide text.
    const auto styled = slideOf({"# Oficina", "<style>", "h1 { color: red }", "", "",
                                 "li { font-size: 0.8em }", "</STYLE>", "Texto"});
    ASSERT_EQ(kinds(*styled),
              (std::vector{BlockKind::title, BlockKind::raw, BlockKind::paragraph}));
    EXPECT_EQ(styled->blocks.get()[1]->text.get(),
              QStringLiteral("<style>\nh1 { color: red }\n\n\nli { font-size: 0.8em }\n</STYLE>"));
    EXPECT_EQ(styled->blocks.get()[1]->canonical, styled->blocks.get()[1]->raw);
    // A script on one line, a script without an end (to the end of the slide), and lines
    // that only look like one.
    EXPECT_EQ(kinds(*slideOf({"<script>go()</script>", "texto"})),
              (std::vector{BlockKind::raw, BlockKind::paragraph}));
    const auto open = slideOf({"<script type=\"module\">", "", "a()", "", "# Não é título"});
    ASSERT_EQ(kinds(*open), std::vector{BlockKind::raw});
    EXPECT_EQ(open->blocks.get()[0]->raw->size(), 5);
    EXPECT_EQ(kinds(*slideOf({"<styles>", "", "x"})),
              (std::vector{BlockKind::paragraph, BlockKind::paragraph}));
}

TEST(DeckSlide, DetailDirectives) {
    const auto slide = slideOf({"@layout cover", "@label Rótulo", "@badge \"\"", "@accent \"\"",
                                "@background #101010", "@hint  dica ", "@progress \"\"",
                                "@hide-details", "[.footer: rodapé]"});
    EXPECT_EQ(slide->layout.get(), SlideLayout::cover);
    EXPECT_EQ(slide->kicker.get(), QStringLiteral("Rótulo"));
    EXPECT_EQ(slide->individualEmptyDetails.get(),
              (std::set<SlideDetail>{SlideDetail::badge, SlideDetail::progress}));
    EXPECT_EQ(slide->accent.get(), QStringLiteral("\"\""));
    EXPECT_EQ(slide->background.get(), QStringLiteral("#101010"));
    EXPECT_EQ(slide->hint.get(), QStringLiteral("rodapé"));
    EXPECT_TRUE(slide->hidesDetails.get());
    EXPECT_TRUE(slide->blocks.get().empty());
    EXPECT_EQ(kinds(*slideOf({"@layout Cover"})), std::vector{BlockKind::raw});
}

TEST(DeckSlide, EndingDirectives) {
    const auto fade =
        slideOf({"@ends-presentation(fade, 2.5)", "@ends-presentation-dimming 40%",
                 "@ends-presentation-fade-targets content", "@ends-presentation-show-content"});
    EXPECT_TRUE(fade->endsPresentation.get());
    EXPECT_EQ(fade->endsPresentationTransition.get(), SlideTransition::fade);
    EXPECT_EQ(fade->endsPresentationDuration.get(), 2.5);
    EXPECT_EQ(fade->endsPresentationDimming.get(), 0.4);
    EXPECT_FALSE(fade->endsPresentationDimsBackground.get());
    EXPECT_TRUE(fade->endsPresentationDimsContent.get());
    EXPECT_TRUE(fade->endsPresentationShowsContent.get());

    const auto shutdown = slideOf({"@endsPresentation(shutdown)"});
    EXPECT_TRUE(shutdown->endsPresentation.get());
    EXPECT_EQ(shutdown->endsPresentationTransition.get(), std::nullopt);
    const auto push = slideOf({"@ends-presentation 3"});
    EXPECT_EQ(push->endsPresentationDuration.get(), 3.0);

    // The writer names an ending without transition "none"; it reads back as that ending.
    const auto none = slideOf({"@ends-presentation(none, 1.5)"});
    EXPECT_TRUE(none->endsPresentation.get());
    EXPECT_EQ(none->endsPresentationTransition.get(), SlideTransition::none);
    EXPECT_EQ(none->endsPresentationDuration.get(), 1.5);

    for (const char* line : {"@ends-presentation 12", "@ends-presentation(fade, 0.01)",
                             "@ends-presentation-dimming 150%", "@ends-presentation(Fade)"}) {
        const auto slide = slideOf({line});
        EXPECT_FALSE(slide->endsPresentation.get()) << line;
        EXPECT_FALSE(slide->endsPresentationDimming.get()) << line;
        EXPECT_EQ(kinds(*slide), std::vector{BlockKind::raw}) << line;
    }
}

TEST(DeckSlide, RawDirectivesStylesAndColumns) {
    EXPECT_EQ(slideOf({"@foo", "@bar"})->blocks.get().size(), 1u);
    EXPECT_EQ(slideOf({"@foo", "", "@bar"})->blocks.get().size(), 2u);

    const auto styles = slideOf(
        {"[.text: #fff]", "[.Text: x]", "[.transition: fade]", "[.end-columns: x]", "[.quote]"});
    ASSERT_EQ(styles->styles.get().size(), 2u);
    EXPECT_EQ(styles->styles.get()[0]->key.get(), QStringLiteral("text"));
    EXPECT_EQ(styles->styles.get()[0]->value.get(), QStringLiteral("#fff"));
    EXPECT_EQ(styles->styles.get()[1]->value.get(), QString());
    EXPECT_EQ(kinds(*styles), (std::vector{BlockKind::raw, BlockKind::raw, BlockKind::raw}));

    const auto columns = slideOf(
        {"[.column: 40%]", "[.column: 0.5%]", "[.column: 40]", "@col", "[.end-columns]", "@end"});
    ASSERT_EQ(columns->blocks.get().size(), 6u);
    EXPECT_EQ(columns->blocks.get()[0]->columnWidth.get(), 40.0);
    EXPECT_EQ(columns->blocks.get()[1]->columnWidth.get(), std::nullopt);
    EXPECT_EQ(columns->blocks.get()[2]->columnWidth.get(), std::nullopt);
    EXPECT_EQ(columns->blocks.get()[2]->raw, list({"[.column: 40]"}));
    EXPECT_EQ(columns->blocks.get()[4]->kind.get(), BlockKind::columnEnd);
    EXPECT_EQ(columns->blocks.get()[5]->kind.get(), BlockKind::columnEnd);
}

TEST(DeckParserHelpers, MetaPairAndMatch) {
    const auto pair = DeckParser::metaPair(QStringLiteral("Slide-Dividers:   #, ##  "));
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->key, QStringLiteral("slide-dividers"));
    EXPECT_EQ(pair->value, QStringLiteral("#, ##  "));
    EXPECT_EQ(DeckParser::metaPair(QStringLiteral("no colon here")), std::nullopt);
    EXPECT_EQ(DeckParser::metaPair(QStringLiteral("título: ok"))->key, QStringLiteral("título"));

    EXPECT_EQ(DeckParser::match(QStringLiteral("ab12"), QStringLiteral("([a-z]+)(x)?(\\d+)")),
              list({"ab12", "ab", "", "12"}));
    EXPECT_EQ(DeckParser::match(QStringLiteral("ab"), QStringLiteral("(")), std::nullopt);
    EXPECT_EQ(DeckParser::match(QStringLiteral("ab"), QStringLiteral("z")), std::nullopt);
}

TEST(CommentScanning, VisibleLines) {
    EXPECT_EQ(DeckParser::visibleLines(list({"a <!-- b", "c", "d --> e"})), list({"a ", "", " e"}));
    EXPECT_EQ(DeckParser::visibleLines(list({"`<!--` x"})), list({"`<!--` x"}));
    EXPECT_EQ(DeckParser::visibleLines(list({"```", "<!-- x", "```", "y"})),
              list({"```", "<!-- x", "```", "y"}));
    // An unmatched backtick is shown alone and the rest of its run is tried again.
    EXPECT_EQ(DeckParser::visibleLines(list({"``a` <!-- b --> c"})), list({"``a`  c"}));
    EXPECT_EQ(DeckParser::visibleLines(list({"``a <!-- b -->``"})), list({"``a <!-- b -->``"}));
    EXPECT_EQ(DeckParser::visibleLines(list({"`` a <!-- b --> c"})), list({"`` a  c"}));
}

TEST(CommentScanning, CommentRangesAreWhatTheReaderHides) {
    using Ranges = std::vector<std::pair<qsizetype, qsizetype>>;
    // Offsets count UTF-16 units, past letters of two bytes and of four.
    EXPECT_EQ(DeckParser::commentRanges(QStringLiteral("é <!-- 😀 --> ç")), (Ranges{{2, 13}}));
    // Left open, a comment hides the rest of the text, separators and headings included.
    EXPECT_EQ(DeckParser::commentRanges(QStringLiteral("# A\n<!-- aberto\n\n---\n\n# B")),
              (Ranges{{4, 25}}));
    EXPECT_TRUE(DeckParser::commentRanges(QStringLiteral("`<!--` x\n```\n<!--\n```\n")).empty());
    // Taking the ranges out of a text leaves the lines the reader reads.
    for (const char* text : {"a <!-- b\nc\nd --> e", "``a` <!-- b --> c\n<!--x-->y<!--z",
                             "```\n<!-- x\n```\ny <!-- q\n\nw --> ```\n<!-- p -->",
                             "ção <!-- à\n\n--> fim <!---->!"}) {
        QString source = QString::fromUtf8(text);
        const Ranges ranges = DeckParser::commentRanges(source);
        for (auto range = ranges.rbegin(); range != ranges.rend(); ++range) {
            // The break that joins two lines of a comment stays a break.
            const QString inside = source.mid(range->first, range->second - range->first);
            source.replace(range->first, range->second - range->first,
                           QString(inside.count(u'\n'), u'\n'));
        }
        EXPECT_EQ(source.split(u'\n'),
                  DeckParser::visibleLines(QString::fromUtf8(text).split(u'\n')))
            << text;
    }
}

TEST(CommentScanning, FenceMarks) {
    EXPECT_EQ(DeckParser::fenceMark(QStringLiteral("  ````js")), QStringLiteral("````"));
    EXPECT_EQ(DeckParser::fenceMark(QStringLiteral("``")), std::nullopt);
    EXPECT_EQ(DeckParser::fenceMark(QStringLiteral("``~")), std::nullopt);
    EXPECT_TRUE(DeckParser::closesFence(QStringLiteral("~~~~~"), QStringLiteral("~~~~")));
    EXPECT_FALSE(DeckParser::closesFence(QStringLiteral("~~~"), QStringLiteral("```")));
    EXPECT_FALSE(DeckParser::closesFence(QStringLiteral("``` js"), QStringLiteral("```")));
    EXPECT_FALSE(DeckParser::closesFence(QStringLiteral("```"), QStringLiteral("````")));
}

// Markdown as other slide tools write it: setext titles, lazy continuation lines and front
// matter with nested keys, read as those tools read them and written back as written.

QString written(const Deck& deck) {
    return DeckWriter::lines(deck).join(QLatin1Char('\n'));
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
        std::vector<const char*> lines;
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

TEST(OtherToolsMarkdown, AFencedHeaderIsAHeaderHoweverYamlWritesIt) {
    struct Case {
        const char* name;
        std::vector<const char*> lines;
        QStringList keys;  // "key=value" of each entry
        bool unread;
    };
    const std::vector<Case> cases{
        {"comment line",
         {"---", "# vim: set spell spelllang=pt_br sw=4:", "title: Frações", "footer: Matemática",
          "---", "", "# Início", ""},
         {"title=Frações", "footer=Matemática"},
         false},
        {"indented keys",
         {"---", "    title: Aula", "    slidenumbers: false", "---", "", "# Início", ""},
         {"title=Aula", "slidenumbers=false"},
         false},
        {"space before the colon",
         {"---", "theme : \"night\"", "title :  Aula", "---", "# Início"},
         {"theme=night", "title=Aula"},
         false},
        {"comments between keys",
         {"---", "# try also 'default' to start simple", "theme: seriph",
          "# random image from a curated collection", "background: https://exemplo.org/a.png", "",
          "# some information about your slides", "title: Bem-vindo", "info: |", "  ## Modelo", "",
          "  Texto com # no meio", "---", "", "# Início", ""},
         {"theme=seriph", "background=https://exemplo.org/a.png", "title=Bem-vindo", "info=|"},
         false},
        {"blank lines",
         {"---", "", "title: A", "", "", "author: B", "---", "# Início"},
         {"title=A", "author=B"},
         false},
        {"keys this dialect does not read",
         {"---", "\"autor principal\": Ana", "site.url: https://exemplo.org", "  - lista", "---",
          "", "# Início"},
         {},
         true},
        {"some keys read, some not",
         {"---", "title: Aula", "\"og:image\": capa.png", "---", "# Início"},
         {"title=Aula"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList lines;
        for (const char* line : c.lines) {
            lines.append(QString::fromUtf8(line));
        }
        const QString source = lines.join(u'\n');
        const auto deck = DeckParser::parse(source);
        EXPECT_TRUE(deck->yamlFenced);
        QStringList keys;
        for (const auto& entry : deck->meta.get()) {
            keys.append(entry->key.get() + u'=' + entry->value.get());
        }
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(deck->headerUnread, c.unread);
        // Every header line is the header's, none a slide's.
        ASSERT_EQ(deck->slides.get().size(), 1u);
        EXPECT_EQ(deck->slides.get()[0]->displayTitle(), QStringLiteral("Início"));
        EXPECT_EQ(deck->headerRaw->size() + deck->slides.get()[0]->raw->size(), lines.size());
        EXPECT_EQ(written(*deck), source);
        EXPECT_EQ(DeckParser::slideSourceLines(source),
                  std::vector<int>{deck->slides.get()[0]->sourceLine});

        // What reads or edits header keys elsewhere finds the same header, and each key on
        // its line, indented as the header's keys are.
        const DeckParser::HeaderLayout layout = DeckParser::headerLayout(lines);
        EXPECT_TRUE(layout.fenced);
        EXPECT_EQ(layout.start, deck->headerRaw->size());
        QStringList placed;
        for (const auto& entry : layout.entries) {
            placed.append(entry.pair.key + u'=' + entry.pair.value);
            const QString line = lines[entry.line];
            EXPECT_EQ(line.left(layout.keyIndent).trimmed(), QString());
            EXPECT_TRUE(line.mid(layout.keyIndent).toLower().startsWith(entry.pair.key))
                << line.toStdString();
        }
        EXPECT_EQ(placed, c.keys);

        // Edited, the header keeps its comments and the lines it does not read, and reads
        // back as the same header.
        deck->setValue(QStringLiteral("accent"), QStringLiteral("#FFB000"));
        const QString edited = written(*deck);
        const QStringList editedLines = edited.split(u'\n');
        for (const QString& line : lines.mid(1, int(deck->headerRaw->size()) - 2)) {
            if (line.trimmed().startsWith(u'#') || line.startsWith(u'"') ||
                line.startsWith(QStringLiteral("site."))) {
                EXPECT_TRUE(editedLines.contains(line)) << line.toStdString();
            }
        }
        const auto again = DeckParser::parse(edited);
        EXPECT_EQ(again->meta.get().size(), deck->meta.get().size());
        EXPECT_EQ(again->firstValue(QStringLiteral("accent")), QStringLiteral("#FFB000"));
        EXPECT_EQ(again->slides.get().size(), 1u);
        EXPECT_EQ(written(*again), edited);
    }

    // A header whose entries are all taken away goes with its comments, which would read
    // back as a slide.
    const auto emptied =
        DeckParser::parse(text({"---", "# vim: set spell:", "title: A", "---", "", "# Um"}));
    emptied->setValue(QStringLiteral("title"), QString());
    EXPECT_EQ(written(*emptied), text({"", "# Um"}));

    // Lines between fences that are not all header lines are slides, as before.
    const auto slides = DeckParser::parse(text({"---", "# Um", "texto", "---", "# Dois"}));
    EXPECT_TRUE(slides->meta.get().empty());
    EXPECT_EQ(slides->slides.get().size(), 2u);
    const auto heading = DeckParser::parse(text({"---", "# Um", "---", "# Dois"}));
    EXPECT_TRUE(heading->meta.get().empty());
    EXPECT_EQ(heading->slides.get().size(), 2u);
}

TEST(OtherToolsMarkdown, LooseListsKeepTheirNesting) {
    struct Case {
        const char* name;
        const char* loose;
        const char* tight;
    };
    const Case cases[] = {
        {"nested bullets", "- Um\n\n  - aninhado\n\n    - mais fundo\n\n- Dois\n",
         "- Um\n  - aninhado\n    - mais fundo\n- Dois\n"},
        {"numbered with bullets", "1. Primeiro\n\n   - detalhe\n\n2. Segundo\n\n\n3. Terceiro\n",
         "1. Primeiro\n   - detalhe\n2. Segundo\n3. Terceiro\n"},
        {"list without a parent entry", "Texto\n\n  - a\n\n  - b\n", "Texto\n\n  - a\n  - b\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString loose = QString::fromUtf8(c.loose);
        const auto deck = DeckParser::parse(loose);
        const auto tight = DeckParser::parse(QString::fromUtf8(c.tight));
        ASSERT_EQ(deck->slides.get().size(), 1u);
        const Slide& slide = *deck->slides.get()[0];
        const Slide& own = *tight->slides.get()[0];
        ASSERT_EQ(kinds(slide), kinds(own));
        for (std::size_t b = 0; b < slide.blocks.get().size(); ++b) {
            const Block& block = *slide.blocks.get()[b];
            if (!block.items.get().empty()) {
                EXPECT_EQ(itemTexts(block), itemTexts(*own.blocks.get()[b]));
            }
        }
        EXPECT_EQ(written(*deck), loose);
    }
    // A paragraph between entries still ends the list.
    const auto parted = DeckParser::parseSlide(list({"- a", "", "Texto", "", "- b"}));
    EXPECT_EQ(kinds(*parted),
              (std::vector{BlockKind::bullets, BlockKind::paragraph, BlockKind::bullets}));
}

TEST(OtherToolsMarkdown, RawBlocksAsWritten) {
    // An empty heading is a heading without words: nothing of it is text.
    const auto empty = DeckParser::parseSlide(list({"Antes", "", "##", "", "Depois"}));
    ASSERT_EQ(kinds(*empty),
              (std::vector{BlockKind::paragraph, BlockKind::title, BlockKind::paragraph}));
    EXPECT_TRUE(empty->blocks.get()[1]->text.get().isEmpty());
    EXPECT_EQ(empty->blocks.get()[1]->level.get(), 2);

    // A <pre> keeps its lines whole, blank ones too, up to its end tag.
    const QString source = text(
        {"<pre><code class=\"language-python\">def f():", "    if __name__ == \"__main__\":", "",
         "        main()", "</code></pre>", "", "Depois", ""});
    const auto deck = DeckParser::parse(source);
    const Slide& slide = *deck->slides.get()[0];
    ASSERT_EQ(kinds(slide), (std::vector{BlockKind::raw, BlockKind::paragraph}));
    EXPECT_EQ(slide.blocks.get()[0]->raw->size(), 5);
    EXPECT_EQ(written(*deck), source);
}

TEST(OtherToolsMarkdown, TitlesInListsLeaveOutIconsAndStrikes) {
    const auto slide = DeckParser::parseSlide(
        {QStringLiteral("## ![inline 5%](icone.png) Seguindo ~~quase~~ em frente")});
    EXPECT_EQ(slide->displayTitle(), QStringLiteral("Seguindo quase em frente"));
}

}  // namespace
}  // namespace lumora
