// The deck model: defaults, change tracking and the operations on slides, blocks and decks.
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "deck_test_print.h"
#include "platform/defaults.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <algorithm>
#include <numeric>

namespace lumora {
namespace {

std::shared_ptr<Block> makeBlock(BlockKind kind, const QString& text = {}, int level = 1) {
    auto block = std::make_shared<Block>(kind, QUuid::createUuid());
    block->text.set(text);
    block->level.set(level);
    return block;
}

std::shared_ptr<Slide> slideWith(BlockList blocks) {
    auto slide = std::make_shared<Slide>();
    slide->blocks.set(std::move(blocks));
    return slide;
}

std::shared_ptr<Block> listOf(BlockKind kind, std::vector<std::shared_ptr<ListItem>> items) {
    auto block = std::make_shared<Block>(kind, QUuid::createUuid());
    block->items.set(std::move(items));
    return block;
}

std::shared_ptr<ListItem> numberedItem(std::int64_t ordinal, QChar delimiter = QLatin1Char('.'),
                                       int indent = 0) {
    return std::make_shared<ListItem>(QStringLiteral("x"), std::nullopt, indent, true, ordinal,
                                      delimiter);
}

TEST(DeckModel, NewObjectsStartFromTheirDefaults) {
    const Slide slide;
    EXPECT_FALSE(slide.layout.get());
    EXPECT_TRUE(slide.kicker.get().isEmpty());
    EXPECT_TRUE(slide.styles.get().empty());
    EXPECT_TRUE(slide.individualEmptyDetails.get().empty());
    EXPECT_FALSE(slide.endsPresentation.get());
    EXPECT_FALSE(slide.endsPresentationShowsContent.get());
    EXPECT_TRUE(slide.endsPresentationDimsBackground.get());
    EXPECT_TRUE(slide.endsPresentationDimsContent.get());
    EXPECT_FALSE(slide.raw);
    EXPECT_FALSE(slide.canonical);
    EXPECT_TRUE(slide.prefix.isEmpty());
    EXPECT_EQ(slide.sourceLine, 0);

    const Block block(BlockKind::table, QUuid::createUuid());
    EXPECT_EQ(block.level.get(), 1);
    EXPECT_FALSE(block.fitted.get());
    EXPECT_FALSE(block.columnWidth.get());
    EXPECT_TRUE(block.items.get().empty());

    EXPECT_NE(Slide().id, Slide().id);
    const Slide fresh;
    EXPECT_EQ(fresh.id.version(), QUuid::Random);
    EXPECT_EQ(fresh.id.variant(), QUuid::DCE);
}

TEST(DeckModel, EnumerationsReadOnlyTheirExactRawValues) {
    EXPECT_EQ(fromRaw<BlockKind>(QStringLiteral("Title")), std::nullopt);
    EXPECT_EQ(fromRaw<BlockKind>(QStringLiteral("columnEnd")), BlockKind::columnEnd);
    EXPECT_EQ(fromRaw<SlideTransition>(QStringLiteral("fade")), SlideTransition::fade);
    EXPECT_EQ(fromRaw<SlideTransition>(QStringLiteral("Fade")), std::nullopt);
    EXPECT_EQ(rawValue(SlideLayout::quote), QStringLiteral("quote"));
    EXPECT_EQ(allCases<SlideDetail>().size(), 7u);
    EXPECT_EQ(label(BlockKind::columnEnd), QStringLiteral("Fim das colunas"));
    EXPECT_EQ(symbol(BlockKind::raw), QStringLiteral("curlybraces"));
    EXPECT_EQ(kInsertableBlockKinds[7], BlockKind::table);
}

TEST(DeckModel, ChangesSignalOnlyWhenTheValueDiffers) {
    Block block(BlockKind::paragraph, QUuid::createUuid());
    block.text.set(QStringLiteral("Olá"));
    int changes = 0;
    const auto listener = block.registrar().addListener([&](int) { ++changes; });

    bool fired = false;
    auto handle = observeOnce([&] { (void)block.text.get(); }, [&] { fired = true; });
    block.text.set(QStringLiteral("Olá"));
    EXPECT_FALSE(fired);
    EXPECT_EQ(changes, 0);
    block.text.set(QStringLiteral("Tchau"));
    EXPECT_TRUE(fired);
    EXPECT_EQ(changes, 1);

    // Lists of model objects always signal, even when the same list is assigned.
    block.items.set(block.items.get());
    EXPECT_EQ(changes, 2);

    // Source bookkeeping is plain data and never signals.
    block.raw = QStringList{QStringLiteral("x")};
    block.canonical = QStringList{QStringLiteral("y")};
    EXPECT_EQ(changes, 2);
    block.registrar().removeListener(listener);
}

// Every tracked field signals under its own property, and only for a different value.
TEST(DeckModel, EachFieldSignalsItsOwnProperty) {
    Slide slide;
    std::vector<int> signalled;
    slide.registrar().addListener([&](int property) { signalled.push_back(property); });
    const auto changeAll = [&slide] {
        slide.layout.set(SlideLayout::cover);
        slide.kicker.set(QStringLiteral("k"));
        slide.crumb.set(QStringLiteral("c"));
        slide.badge.set(QStringLiteral("b"));
        slide.hint.set(QStringLiteral("h"));
        slide.accent.set(QStringLiteral("#111111"));
        slide.background.set(QStringLiteral("#222222"));
        slide.individualEmptyDetails.set({SlideDetail::rules});
        slide.hidesDetails.set(true);
        slide.endsPresentation.set(true);
        slide.endsPresentationDuration.set(2.0);
        slide.endsPresentationTransition.set(SlideTransition::snow);
        slide.endsPresentationShowsContent.set(true);
        slide.endsPresentationDimming.set(0.5);
        slide.endsPresentationDimsBackground.set(false);
        slide.endsPresentationDimsContent.set(false);
        slide.notes.set(QStringLiteral("n"));
    };
    changeAll();
    slide.styles.set({});
    slide.blocks.set({});
    std::vector<int> expected(19);
    std::iota(expected.begin(), expected.end(), 0);
    std::sort(signalled.begin(), signalled.end());
    EXPECT_EQ(signalled, expected);

    signalled.clear();
    changeAll();
    EXPECT_TRUE(signalled.empty());

    Block block(BlockKind::paragraph, QUuid::createUuid());
    std::vector<int> blockSignals;
    block.registrar().addListener([&](int property) { blockSignals.push_back(property); });
    block.kind.set(BlockKind::code);
    block.text.set(QStringLiteral("t"));
    block.level.set(2);
    block.fitted.set(true);
    block.items.set({});
    block.imagePath.set(QStringLiteral("p"));
    block.imageAlt.set(QStringLiteral("a"));
    block.language.set(QStringLiteral("c"));
    block.rows.set({});
    block.tableAlignments.set({QStringLiteral("---")});
    block.columnWidth.set(50.0);
    std::vector<int> blockExpected(11);
    std::iota(blockExpected.begin(), blockExpected.end(), 0);
    std::sort(blockSignals.begin(), blockSignals.end());
    EXPECT_EQ(blockSignals, blockExpected);

    ListItem item(QStringLiteral("a"));
    int itemSignals = 0;
    item.registrar().addListener([&](int) { ++itemSignals; });
    item.text.set(QStringLiteral("a"));
    item.done.set(std::nullopt);
    item.orderedDelimiter.set(QLatin1Char(')'));
    item.sourceOrdinal.set(3);
    EXPECT_EQ(itemSignals, 2);
}

TEST(DeckModel, RefreshingSourceLinesSignalsNothing) {
    const auto deck = DeckParser::parse(QStringLiteral("# Um\n\n---\n\n# Dois\n"));
    int changes = 0;
    for (const auto& slide : deck->slides.get()) {
        slide->registrar().addListener([&](int) { ++changes; });
    }
    deck->registrar().addListener([&](int) { ++changes; });
    DeckParser::refreshSourceLines(*deck, QStringLiteral("---\n# Um\n---\n# Dois"));
    EXPECT_EQ(deck->slides.get()[0]->sourceLine, 1);
    EXPECT_EQ(deck->slides.get()[1]->sourceLine, 3);
    EXPECT_EQ(changes, 0);

    // A text with another number of slides changes nothing.
    DeckParser::refreshSourceLines(*deck, QStringLiteral("# Um\n---\n# Dois\n---\n# Três\n"));
    EXPECT_EQ(deck->slides.get()[1]->sourceLine, 3);
}

TEST(DeckModel, EditingAReadBlockKeepsItsSourceLines) {
    const auto deck = DeckParser::parse(QStringLiteral("# Título\n"));
    const auto& block = deck->slides.get()[0]->blocks.get()[0];
    block->text.set(QStringLiteral("Outro"));
    EXPECT_EQ(block->raw, QStringList{QStringLiteral("# Título")});
    EXPECT_EQ(block->canonical, QStringList{QStringLiteral("# Título")});
}

TEST(DeckModel, DisplayTitle) {
    EXPECT_EQ(
        DeckParser::parse(QStringLiteral("<!-- nothing -->"))->slides.get()[0]->displayTitle(),
        QStringLiteral("Slide oculto"));
    EXPECT_EQ(Slide().displayTitle(), QStringLiteral("Slide sem título"));
    EXPECT_EQ(slideWith({makeBlock(BlockKind::title, QStringLiteral("**Vendas**\n2024"))})
                  ->displayTitle(),
              QStringLiteral("Vendas 2024"));
    // A "<br>" line break reads as a space, as it names the slide and the exported file.
    EXPECT_EQ(slideWith({makeBlock(BlockKind::title,
                                   QStringLiteral("Linha um<br>Linha dois <BR /> três<br/>"))})
                  ->displayTitle(),
              QStringLiteral("Linha um Linha dois três"));
    // A heading is taken when no title has text; fit markers, emphasis and code marks go, and
    // underscores within a word stay.
    EXPECT_EQ(slideWith({makeBlock(BlockKind::title, QStringLiteral("  ")),
                         makeBlock(BlockKind::paragraph, QStringLiteral("corpo")),
                         makeBlock(BlockKind::heading, QStringLiteral("[fit] `a_b`"), 3)})
                  ->displayTitle(),
              QStringLiteral("a_b"));
    for (const auto& [written, shown] : {std::pair{"asw_pages_flow", "asw_pages_flow"},
                                         {"_ênfase_ e __forte__", "ênfase e forte"},
                                         {"init__db_", "init__db"},
                                         {"x_1 _y_", "x_1 y"}})
        EXPECT_EQ(
            slideWith({makeBlock(BlockKind::title, QString::fromUtf8(written))})->displayTitle(),
            QString::fromUtf8(shown))
            << written;
    // Otherwise the first line of the first non-empty block; a column marker counts.
    EXPECT_EQ(slideWith({makeBlock(BlockKind::paragraph, QStringLiteral(" _Um_ \ndois"))})
                  ->displayTitle(),
              QStringLiteral("Um"));
    EXPECT_EQ(slideWith({makeBlock(BlockKind::column),
                         makeBlock(BlockKind::paragraph, QStringLiteral("texto"))})
                  ->displayTitle(),
              QString());
}

TEST(DeckModel, DisplayTitleOfAnArtPromptIsItsPrompt) {
    const QString prompt(100, QLatin1Char('a'));
    const auto slide = slideWith({makeBlock(BlockKind::raw, "<!-- ART: " + prompt + " -->")});
    EXPECT_EQ(slide->displayTitle(), QString(80, QLatin1Char('a')));
    // A slide read from text whose only line is an ART comment is not hidden.
    EXPECT_FALSE(DeckParser::parse(QStringLiteral("<!-- ART: gato -->"))
                     ->slides.get()[0]
                     ->isHiddenInSource());
}

TEST(DeckModel, EffectiveLayout) {
    const auto titleOnly = [](const QString& text, int level) {
        return slideWith({makeBlock(BlockKind::title, text, level)});
    };
    EXPECT_EQ(titleOnly(QStringLiteral("Mercado"), 1)->effectiveLayout(0), SlideLayout::cover);
    EXPECT_EQ(titleOnly(QStringLiteral("2 — Mercado"), 1)->effectiveLayout(3),
              SlideLayout::section);
    EXPECT_EQ(titleOnly(QStringLiteral("Mercado"), 1)->effectiveLayout(3), SlideLayout::center);
    EXPECT_EQ(titleOnly(QStringLiteral("Mercado"), 2)->effectiveLayout(3), SlideLayout::content);
    EXPECT_EQ(Slide().effectiveLayout(3), SlideLayout::content);
    EXPECT_EQ(
        slideWith({makeBlock(BlockKind::heading, QStringLiteral("Só"), 3)})->effectiveLayout(3),
        SlideLayout::content);
    EXPECT_EQ(slideWith({makeBlock(BlockKind::title, QStringLiteral("A"), 1),
                         makeBlock(BlockKind::paragraph, QStringLiteral("b"))})
                  ->effectiveLayout(3),
              SlideLayout::content);
    // "^" anchors at the start of the whole text, not of each line.
    EXPECT_EQ(titleOnly(QStringLiteral("Mercado\n2 - x"), 1)->effectiveLayout(3),
              SlideLayout::center);
    auto set = titleOnly(QStringLiteral("Mercado"), 1);
    set->layout.set(SlideLayout::quote);
    EXPECT_EQ(set->effectiveLayout(0), SlideLayout::quote);
}

TEST(DeckModel, DuplicateIsDeepWithFreshIdsAndNoSource) {
    const auto deck = DeckParser::parse(
        QStringLiteral("@kicker Abertura\n[.text: #fff]\n@ends-presentation(fade, 2)\n\n- [x] "
                       "feito\n\n| a | b |\n\n^ nota"));
    const auto& original = deck->slides.get()[0];
    const auto copy = original->duplicated();
    EXPECT_NE(copy->id, original->id);
    EXPECT_EQ(copy->kicker.get(), QStringLiteral("Abertura"));
    EXPECT_EQ(copy->endsPresentationTransition.get(), SlideTransition::fade);
    EXPECT_EQ(copy->notes.get(), QStringLiteral("nota"));
    ASSERT_EQ(copy->styles.get().size(), 1u);
    EXPECT_NE(copy->styles.get()[0]->id, original->styles.get()[0]->id);
    ASSERT_EQ(copy->blocks.get().size(), 2u);
    const auto& list = copy->blocks.get()[0];
    EXPECT_NE(list->id, original->blocks.get()[0]->id);
    EXPECT_NE(list->items.get()[0]->id, original->blocks.get()[0]->items.get()[0]->id);
    EXPECT_EQ(list->items.get()[0]->done.get(), true);
    EXPECT_EQ(copy->blocks.get()[1]->rows.get()[0]->cells.get(),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_FALSE(copy->raw);
    EXPECT_FALSE(copy->canonical);
    EXPECT_FALSE(list->raw);
    EXPECT_TRUE(copy->prefix.isEmpty());
}

TEST(DeckModel, DetailValuesAndForcedEmptyMarks) {
    Slide slide;
    slide.forceEmpty(SlideDetail::badge, true);
    slide.forceEmpty(SlideDetail::rules, true);
    EXPECT_EQ(slide.individualEmptyDetails.get(),
              (std::set<SlideDetail>{SlideDetail::badge, SlideDetail::rules}));
    slide.setValue(QStringLiteral("Novo"), SlideDetail::badge);
    EXPECT_EQ(slide.value(SlideDetail::badge), QStringLiteral("Novo"));
    EXPECT_EQ(slide.individualEmptyDetails.get(), std::set<SlideDetail>{SlideDetail::rules});
    slide.forceEmpty(SlideDetail::badge, true);
    EXPECT_TRUE(slide.badge.get().isEmpty());
    slide.forceEmpty(SlideDetail::badge, false);
    EXPECT_EQ(slide.individualEmptyDetails.get(), std::set<SlideDetail>{SlideDetail::rules});
    EXPECT_EQ(slide.value(SlideDetail::progress), QString());

    // setValue signals the marks even when the detail was not marked.
    int markChanges = 0;
    slide.registrar().addListener([&](int property) {
        markChanges += property == static_cast<int>(Slide::Property::individualEmptyDetails);
    });
    slide.setValue(QStringLiteral("x"), SlideDetail::kicker);
    EXPECT_EQ(markChanges, 1);
}

TEST(DeckModel, EmptinessAndPlainText) {
    EXPECT_TRUE(makeBlock(BlockKind::paragraph, QStringLiteral(" \n\t"))->isEmpty());
    EXPECT_FALSE(makeBlock(BlockKind::column)->isEmpty());
    EXPECT_TRUE(std::make_shared<Block>(BlockKind::table, QUuid::createUuid())->isEmpty());
    auto table = std::make_shared<Block>(BlockKind::table, QUuid::createUuid());
    table->rows.set(
        {std::make_shared<TableRow>(QStringList{QStringLiteral("a"), QStringLiteral("b")})});
    EXPECT_FALSE(table->isEmpty());
    EXPECT_EQ(table->plainText(), QStringLiteral("a \u00B7 b"));
    EXPECT_TRUE(Block::list({QStringLiteral(" "), QString()}, false, false)->isEmpty());
    // Items and image paths are empty when trimming leaves nothing: Unicode spaces trim,
    // a line break does not.
    const struct {
        const char16_t* text;
        bool empty;
    } cases[] = {{u"\u00A0 \t", true}, {u"\u2003", true},  {u" x ", false},
                 {u"\n", false},       {u"\u00E9", false}, {u"\u00A0~", false}};
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(Block::list({text}, false, false)->isEmpty(), c.empty) << text.toStdString();
        auto image = makeBlock(BlockKind::image, QString());
        image->imagePath.set(text);
        EXPECT_EQ(image->isEmpty(), c.empty) << text.toStdString();
    }
}

TEST(DeckModel, ConvertCarriesPlainTextOver) {
    auto paragraph = makeBlock(BlockKind::paragraph, QStringLiteral("a\n\n  b"));
    paragraph->convert(BlockKind::bullets);
    ASSERT_EQ(paragraph->items.get().size(), 2u);
    EXPECT_EQ(paragraph->items.get()[0]->text.get(), QStringLiteral("a"));
    EXPECT_EQ(paragraph->items.get()[1]->text.get(), QStringLiteral("  b"));
    EXPECT_TRUE(paragraph->text.get().isEmpty());
    EXPECT_EQ(paragraph->kind.get(), BlockKind::bullets);

    auto empty = makeBlock(BlockKind::paragraph);
    empty->convert(BlockKind::numbered);
    ASSERT_EQ(empty->items.get().size(), 1u);
    EXPECT_TRUE(empty->items.get()[0]->text.get().isEmpty());

    auto title = makeBlock(BlockKind::title, QStringLiteral("a\nb"), 2);
    title->convert(BlockKind::heading);
    EXPECT_EQ(title->level.get(), 3);
    EXPECT_EQ(title->text.get(), QStringLiteral("a b"));
    title->convert(BlockKind::title);
    EXPECT_EQ(title->level.get(), 2);

    auto list = Block::list({QStringLiteral("um"), QStringLiteral("dois")}, true, true);
    list->convert(BlockKind::quote);
    EXPECT_EQ(list->text.get(), QStringLiteral("um\ndois"));
    EXPECT_TRUE(list->items.get().empty());
}

TEST(DeckModel, DisplayOrdinals) {
    const auto run =
        listOf(BlockKind::numbered, {numberedItem(3), numberedItem(1), numberedItem(1)});
    EXPECT_EQ(run->displayOrdinal(0), 3);
    EXPECT_EQ(run->displayOrdinal(1), 4);
    EXPECT_EQ(run->displayOrdinal(2), 5);
    EXPECT_EQ(run->displayOrdinal(99), std::nullopt);
    EXPECT_EQ(run->displayOrdinal(-1), std::nullopt);

    const auto delimiters =
        listOf(BlockKind::numbered, {numberedItem(1), numberedItem(1, QLatin1Char(')'))});
    EXPECT_EQ(delimiters->displayOrdinal(1), 1);

    // A bullet ends the run at its level; a shallower entry ends deeper runs.
    const auto mixed = listOf(
        BlockKind::numbered,
        {numberedItem(1), std::make_shared<ListItem>(QStringLiteral("b"), std::nullopt, 0, false),
         numberedItem(7), numberedItem(4, QLatin1Char('.'), 1), numberedItem(9),
         numberedItem(5, QLatin1Char('.'), 1)});
    EXPECT_EQ(mixed->displayOrdinal(1), std::nullopt);
    EXPECT_EQ(mixed->displayOrdinal(2), 7);
    EXPECT_EQ(mixed->displayOrdinal(3), 4);
    EXPECT_EQ(mixed->displayOrdinal(4), 8);
    EXPECT_EQ(mixed->displayOrdinal(5), 5);

    // Entries that follow their block: unnumbered in a bullet list.
    EXPECT_EQ(Block::list({QStringLiteral("a")}, false, false)->displayOrdinal(0), std::nullopt);
    EXPECT_EQ(
        Block::list({QStringLiteral("a"), QStringLiteral("b")}, true, false)->displayOrdinal(1), 2);
}

TEST(DeckModel, HeaderValues) {
    Deck deck;
    deck.setValue(QStringLiteral("title"), QStringLiteral("  Plano  "));
    EXPECT_EQ(deck.firstValue(QStringLiteral("title")), QStringLiteral("Plano"));
    deck.setValue(QStringLiteral("title"), QStringLiteral("Plano\n"));
    EXPECT_EQ(deck.firstValue(QStringLiteral("title")), QStringLiteral("Plano\n"));
    deck.setValue(QStringLiteral("title"), QStringLiteral(" "));
    EXPECT_EQ(deck.firstValue(QStringLiteral("title")), std::nullopt);

    deck.setValue(QStringLiteral("footer"), QStringLiteral("\na\nb\n"));
    EXPECT_EQ(deck.firstValue(QStringLiteral("footer")), QStringLiteral("a\nb"));
    EXPECT_EQ(deck.blockMetaKeys.count(QStringLiteral("footer")), 1u);
    deck.setValue(QStringLiteral("footer"), QStringLiteral("c"));
    EXPECT_EQ(deck.blockMetaKeys.count(QStringLiteral("footer")), 0u);

    // Removal takes every entry of the key and keeps the order of the others.
    deck.meta.set({std::make_shared<MetaEntry>(QStringLiteral("a"), QStringLiteral("1")),
                   std::make_shared<MetaEntry>(QStringLiteral("b"), QStringLiteral("2")),
                   std::make_shared<MetaEntry>(QStringLiteral("a"), QStringLiteral("3"))});
    deck.setValue(QStringLiteral("a"), QStringLiteral("novo"));
    EXPECT_EQ(deck.meta.get()[2]->value.get(), QStringLiteral("3"));
    deck.setValue(QStringLiteral("a"), QString());
    ASSERT_EQ(deck.meta.get().size(), 1u);
    EXPECT_EQ(deck.meta.get()[0]->key.get(), QStringLiteral("b"));
}

TEST(DeckModel, FooterKeepsTheKeyTheDeckUses) {
    const auto hintOnly = DeckParser::parse(QStringLiteral("hint: Rodapé\n"));
    EXPECT_EQ(hintOnly->footer(), QStringLiteral("Rodapé"));
    hintOnly->setFooter(QStringLiteral("Novo"));
    EXPECT_EQ(hintOnly->firstValue(QStringLiteral("hint")), QStringLiteral("Novo"));
    EXPECT_EQ(hintOnly->firstValue(QStringLiteral("footer")), std::nullopt);

    const auto both = DeckParser::parse(QStringLiteral("footer: A\nhint: B\n"));
    both->setFooter(QStringLiteral("C"));
    EXPECT_EQ(both->firstValue(QStringLiteral("footer")), QStringLiteral("C"));
    EXPECT_EQ(both->firstValue(QStringLiteral("hint")), QStringLiteral("B"));
    EXPECT_EQ(Deck().footer(), QString());
}

TEST(DeckModel, Pagination) {
    EXPECT_TRUE(Deck().pagination());
    EXPECT_FALSE(DeckParser::parse(QStringLiteral("slidecount: false\n"))->pagination());
    EXPECT_TRUE(DeckParser::parse(QStringLiteral("slidenumbers: False\n"))->pagination());
    EXPECT_FALSE(
        DeckParser::parse(QStringLiteral("slidenumbers: false\nslidecount: true\n"))->pagination());
}

TEST(DeckModel, TransitionHeaderValues) {
    EXPECT_EQ(headerValue(SlideTransition::none), QStringLiteral("false"));
    EXPECT_EQ(headerValue(SlideTransition::glitch), QStringLiteral("glitch"));
    const std::pair<const char*, SlideTransition> cases[] = {
        {"fade(0.4)", SlideTransition::fade}, {"push", SlideTransition::fade},
        {"true", SlideTransition::fade},      {"Glitch", SlideTransition::none},
        {"snow", SlideTransition::snow},      {" terminal (2)", SlideTransition::terminal},
        {"none", SlideTransition::none},      {"", SlideTransition::none},
        {"(fade", SlideTransition::fade},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(slideTransitionFromHeaderValue(QString::fromUtf8(text)), expected) << text;
    }
}

TEST(DeckModel, TransitionSeconds) {
    MemoryDefaults defaults;
    EXPECT_EQ(seconds(SlideTransition::terminal, defaults), 7.0);
    EXPECT_EQ(seconds(SlideTransition::glitch, defaults), 0.3);
    EXPECT_EQ(seconds(SlideTransition::none, defaults), 0.0);
    defaults.setValue(QStringLiteral("transitionKnobValues"),
                      QByteArray(R"({"glitch.duration": 1.25, "none.duration": 4})"));
    EXPECT_EQ(seconds(SlideTransition::glitch, defaults), 1.25);
    EXPECT_EQ(seconds(SlideTransition::none, defaults), 0.0);
    defaults.setValue(QStringLiteral("transitionKnobValues"), QByteArray("não é json"));
    EXPECT_EQ(seconds(SlideTransition::glitch, defaults), 0.3);
}

}  // namespace
}  // namespace lumora
