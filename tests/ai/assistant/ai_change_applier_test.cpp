#include "ai/assistant/ai_change_applier.h"

#include "deck/block.h"
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "deck/deck_revision.h"
#include "deck/deck_writer.h"
#include "deck/slide.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

using Change = AIAssistReply::Change;
using Outcome = AIChangeApplier::Outcome;

// Marks every escaped line, so a test sees which texts went through the escaping.
QString marked(const QString& line) {
    return QStringLiteral("~") + line;
}

// Slides "# Slide i" with a paragraph, a bullet list and notes each.
std::shared_ptr<Deck> deckOf(int count) {
    QStringList parts;
    for (int i = 0; i < count; ++i) {
        parts.append(QStringLiteral("# Slide %1\n\nTexto %1.\n\n- a%1\n- b%1\n\n^ nota %1").arg(i));
    }
    return DeckParser::parse(parts.join(QStringLiteral("\n\n---\n\n")));
}

Change slideChange(const QString& kind, const Deck& deck, qint64 slide) {
    Change change;
    change.kind = kind;
    change.address = *DeckRevision::addressOfSlide(slide, deck);
    return change;
}

Change blockChange(const QString& kind, const Deck& deck, qint64 slide, qint64 block) {
    Change change;
    change.kind = kind;
    change.address = *DeckRevision::addressOfBlock(block, slide, deck);
    return change;
}

Change insertion(const Deck& deck, qint64 after, const QString& title) {
    Change change = slideChange(QStringLiteral("slide"), deck, after);
    change.slide = AIAssistReply::NewSlide{title, {}, QString()};
    return change;
}

QStringList titles(const Deck& deck) {
    QStringList result;
    for (const auto& slide : deck.slides.get()) {
        result.append(slide->blocks.get().front()->text.get());
    }
    return result;
}

Outcome apply(const std::vector<Change>& changes, Deck& deck) {
    return AIChangeApplier::apply(changes, deck, marked);
}

TEST(AIChangeApplier, EditsNotesTextsAndListsWhereTheyAreFound) {
    const auto deck = deckOf(3);
    Change notes = blockChange(QStringLiteral("notes"), *deck, 1, 1);
    notes.notes = QStringLiteral("Novas notas\r---\r");
    Change title = blockChange(QStringLiteral("text"), *deck, 2, 0);
    title.text = QStringLiteral("# Novo título");
    Change items = blockChange(QStringLiteral("items"), *deck, 0, 2);
    items.items = {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")};

    EXPECT_EQ(AIChangeApplier::preview({notes, title, items}, *deck).applied.size(), 3u);
    const std::string before = DeckWriter::lines(*deck).join(u'\n').toStdString();
    EXPECT_EQ(DeckWriter::lines(*deck).join(u'\n').toStdString(), before)
        << "preview does not touch the deck";

    const Outcome outcome = apply({notes, title, items}, *deck);
    EXPECT_EQ(outcome.applied, (std::vector<Change>{notes, title, items}));
    EXPECT_TRUE(outcome.stale.empty());
    const SlideList& slides = deck->slides.get();
    EXPECT_EQ(slides[1]->notes.get(), QStringLiteral("Novas notas\r---\r"))
        << "a block address sets its slide's notes, verbatim";
    EXPECT_EQ(slides[2]->blocks.get()[0]->text.get(), QStringLiteral("# Novo título"))
        << "edits are verbatim: only new slides are escaped";
    const auto& list = slides[0]->blocks.get()[2];
    EXPECT_EQ(list->kind.get(), BlockKind::bullets);
    ASSERT_EQ(list->items.get().size(), 3u);
    EXPECT_EQ(list->items.get()[2]->text.get(), QStringLiteral("z"));
    EXPECT_FALSE(list->items.get()[2]->sourceOrdinal.get().has_value());
}

TEST(AIChangeApplier, ChangesWhosePlaceIsGoneOrAmbiguousAreStale) {
    const auto deck = DeckParser::parse(
        QStringLiteral("# Um\n\nIgual.\n\n---\n\n# Dois\n\nIgual.\n\n---\n\n# Três\n"));
    Change moved = blockChange(QStringLiteral("text"), *deck, 0, 1);  // "Igual." twice
    moved.address.slide = 2;
    moved.text = QStringLiteral("novo");
    Change unknown = slideChange(QStringLiteral("notes"), *deck, 0);
    unknown.address.anchor = QStringLiteral("000000000000000000000000");
    Change shifted = slideChange(QStringLiteral("notes"), *deck, 2);
    shifted.address.slide = 0;  // found again by its anchor alone
    shifted.notes = QStringLiteral("n");

    const Outcome preview = AIChangeApplier::preview({moved, unknown, shifted}, *deck);
    EXPECT_EQ(preview.applied, (std::vector<Change>{shifted}));
    EXPECT_EQ(preview.stale, (std::vector<Change>{moved, unknown}));
    const Outcome applied = apply({moved, unknown, shifted}, *deck);
    EXPECT_EQ(applied, preview);
    EXPECT_EQ(deck->slides.get()[2]->notes.get(), QStringLiteral("n"));
}

TEST(AIChangeApplier, EditsTheWrittenFormWouldDropAreRefusedAndOthersPassedOver) {
    const auto deck = DeckParser::parse(QStringLiteral(
        "# Um\n\nTexto.\n\n- a\n- b\n\n![](foto.png)\n\n| a | b |\n|---|---|\n| 1 | 2 |\n"));
    Change textOnList = blockChange(QStringLiteral("text"), *deck, 0, 2);
    textOnList.text = QStringLiteral("perdido");
    Change textOnImage = blockChange(QStringLiteral("text"), *deck, 0, 3);
    Change textOnTable = blockChange(QStringLiteral("text"), *deck, 0, 4);
    Change itemsOnParagraph = blockChange(QStringLiteral("items"), *deck, 0, 1);
    itemsOnParagraph.items = {QStringLiteral("x")};
    Change textOnSlide = slideChange(QStringLiteral("text"), *deck, 0);
    Change unknownKind = slideChange(QString(), *deck, 0);
    Change insertionOnBlock = blockChange(QStringLiteral("slide"), *deck, 0, 1);
    insertionOnBlock.slide = AIAssistReply::NewSlide{QStringLiteral("T"), {}, QString()};
    Change removalOfBlock = blockChange(QStringLiteral("remove"), *deck, 0, 1);
    Change blankTitle = insertion(*deck, 0, QStringLiteral("  \n"));
    Change fourBlocks = insertion(*deck, 0, QStringLiteral("Quatro"));
    fourBlocks.slide->blocks.resize(4);

    const std::string before = DeckWriter::lines(*deck).join(u'\n').toStdString();
    const Outcome outcome =
        apply({textOnList, textOnImage, textOnTable, itemsOnParagraph, textOnSlide, unknownKind,
               insertionOnBlock, removalOfBlock, blankTitle, fourBlocks},
              *deck);
    EXPECT_TRUE(outcome.applied.empty());
    EXPECT_EQ(outcome.stale,
              (std::vector<Change>{textOnList, textOnImage, textOnTable, itemsOnParagraph}));
    EXPECT_EQ(DeckWriter::lines(*deck).join(u'\n').toStdString(), before);
}

TEST(AIChangeApplier, NewSlidesFollowTheirSlideInReplyOrder) {
    const auto deck = deckOf(3);
    Change first = insertion(*deck, 1, QStringLiteral("Novo A"));
    first.slide->blocks = {
        {AIDraft::ContentBlock::Kind::paragraph,
         QStringLiteral("# não é título\n- nem lista"),
         {},
         {}},
        {AIDraft::ContentBlock::Kind::numbered, QString(), {QStringLiteral("um")}, {}},
        {AIDraft::ContentBlock::Kind::code, QStringLiteral("# código"), {}, QStringLiteral("sh")},
    };
    first.slide->notes = QStringLiteral("notas");
    const Change second = insertion(*deck, 1, QStringLiteral("Novo B"));
    const Change atEnd = insertion(*deck, 2, QStringLiteral("Final"));

    const Outcome outcome = apply({first, second, atEnd}, *deck);
    EXPECT_EQ(outcome.applied, (std::vector<Change>{atEnd, first, second}));
    EXPECT_EQ(titles(*deck), (QStringList{QStringLiteral("Slide 0"), QStringLiteral("Slide 1"),
                                          QStringLiteral("~Novo A"), QStringLiteral("~Novo B"),
                                          QStringLiteral("Slide 2"), QStringLiteral("~Final")}));
    const Slide& made = *deck->slides.get()[2];
    EXPECT_EQ(made.layout.get(), SlideLayout::content);
    EXPECT_EQ(made.prefix, QStringList{QStringLiteral("---")});
    EXPECT_EQ(made.notes.get(), QStringLiteral("notas"));
    const BlockList& blocks = made.blocks.get();
    ASSERT_EQ(blocks.size(), 4u);
    EXPECT_EQ(blocks[1]->text.get(), QStringLiteral("~# não é título\n~- nem lista"))
        << "every line of a new slide's text is escaped";
    EXPECT_EQ(blocks[2]->kind.get(), BlockKind::numbered);
    EXPECT_EQ(blocks[2]->items.get().front()->text.get(), QStringLiteral("~um"));
    EXPECT_EQ(blocks[3]->text.get(), QStringLiteral("# código")) << "code stays verbatim";
    EXPECT_EQ(blocks[3]->language.get(), QStringLiteral("sh"));
}

TEST(AIChangeApplier, RemovalsTakeTheVerySlideAndNeverTheLastOne) {
    {
        const auto deck = deckOf(4);
        Change text = blockChange(QStringLiteral("text"), *deck, 2, 1);
        text.text = QStringLiteral("antes");
        const Change removeThird = slideChange(QStringLiteral("remove"), *deck, 2);
        const Change replacement = insertion(*deck, 2, QStringLiteral("Substituto"));
        const Change removeFirst = slideChange(QStringLiteral("remove"), *deck, 0);
        const Change again = slideChange(QStringLiteral("remove"), *deck, 0);
        const Outcome outcome = apply({text, removeThird, replacement, removeFirst, again}, *deck);
        EXPECT_EQ(outcome.applied,
                  (std::vector<Change>{text, replacement, removeThird, removeFirst}));
        EXPECT_EQ(outcome.stale, (std::vector<Change>{again}));
        EXPECT_EQ(titles(*deck),
                  (QStringList{QStringLiteral("Slide 1"), QStringLiteral("~Substituto"),
                               QStringLiteral("Slide 3")}));
        EXPECT_FALSE(DeckWriter::lines(*deck).join(u'\n').startsWith(QStringLiteral("---")))
            << "the new first slide opens without a separator";
        const std::shared_ptr<Deck> reread =
            DeckParser::parse(DeckWriter::lines(*deck).join(u'\n'));
        EXPECT_EQ(reread->slides.get().size(), 3u);
    }
    {
        const auto deck = deckOf(2);
        const Change first = slideChange(QStringLiteral("remove"), *deck, 0);
        const Change second = slideChange(QStringLiteral("remove"), *deck, 1);
        const Outcome outcome = apply({first, second}, *deck);
        EXPECT_EQ(outcome.applied, (std::vector<Change>{first}));
        EXPECT_EQ(outcome.stale, (std::vector<Change>{second}));
        EXPECT_EQ(titles(*deck), QStringList{QStringLiteral("Slide 1")});
    }
}

TEST(AIChangeApplier, NewSlidesReadLiterallyByDefault) {
    const auto deck = deckOf(1);
    Change change = insertion(*deck, 0, QStringLiteral("# Título"));
    change.slide->blocks = {{AIDraft::ContentBlock::Kind::paragraph,
                             QStringLiteral("![a](b)\r12. passo\r\n- c"),
                             {},
                             {}}};
    ASSERT_EQ(AIChangeApplier::apply({change}, *deck).applied.size(), 1u);

    const auto reread = DeckParser::parse(DeckWriter::lines(*deck).join(u'\n'));
    ASSERT_EQ(reread->slides.get().size(), 2u);
    const BlockList& blocks = reread->slides.get()[1]->blocks.get();
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0]->kind.get(), BlockKind::title);
    EXPECT_EQ(blocks[1]->kind.get(), BlockKind::paragraph)
        << "neither an image nor a numbered list comes out of the text";
}

}  // namespace
}  // namespace lumora
