// The document's editorial checklist: writes, the persistence callback and locating remarks.
#include "document/editorial/ai_editorial_checklist.h"

#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "deck/deck_revision.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

using Status = AIEditorialItem::Status;

std::shared_ptr<Deck> deckOf(const QStringList& slides) {
    return DeckParser::parse(slides.join(QStringLiteral("\n\n---\n\n")));
}

const QStringList kSlides = {QStringLiteral("# Um\n\nTexto um."),
                             QStringLiteral("# Dois\n\n- a\n- b"),
                             QStringLiteral("# Três\n\nTexto três.")};

AIEditorialItem remark(const Deck& deck, qint64 slide, std::optional<qint64> block = {}) {
    AIEditorialItem item;
    item.id = QUuid::createUuid();
    item.address = block ? *DeckRevision::addressOfBlock(*block, slide, deck)
                         : *DeckRevision::addressOfSlide(slide, deck);
    item.message = QStringLiteral("nota %1").arg(slide);
    return item;
}

// Counts callback runs and observer notices.
struct Watched {
    explicit Watched(AIEditorialState state) : checklist(std::move(state)) {
        checklist.setPersistence([this] { ++writes; });
        checklist.registrar().addListener([this](int property) {
            if (property == int(AIEditorialChecklist::Property::state)) {
                ++notices;
            }
        });
    }
    const AIEditorialItem& item(std::size_t i) const { return checklist.state().items.at(i); }
    AIEditorialChecklist checklist;
    int writes = 0;
    int notices = 0;
};

TEST(AIEditorialChecklist, EveryWriteRunsTheCallbackOnceAndEqualStatesTellNoObserver) {
    const auto deck = deckOf(kSlides);
    AIEditorialState state;
    state.items = {remark(*deck, 0), remark(*deck, 1)};
    Watched w(state);
    EXPECT_EQ(w.writes, 0);

    w.checklist.setState(state);
    EXPECT_EQ(w.writes, 1);
    EXPECT_EQ(w.notices, 0);

    // Resolving is two writes (status, then resolution address); an id nobody holds is
    // ignored.
    w.checklist.setStatus(Status::resolved, {w.item(1).id, QUuid::createUuid()}, *deck);
    EXPECT_EQ(w.writes, 3);
    EXPECT_EQ(w.notices, 2);
    EXPECT_EQ(w.item(1).resolutionAddress, DeckRevision::addressOfSlide(1, *deck));
    EXPECT_EQ(w.item(0).status, Status::pending);
    EXPECT_EQ(w.checklist.pendingCount(), 1);

    // Unknown ids and slides outside the deck change nothing and store nothing.
    w.checklist.reanchor(w.item(0).id, 3, *deck);
    w.checklist.reanchor(QUuid::createUuid(), 0, *deck);
    w.checklist.reanchor(w.item(0).id, 0, *deckOf({}));
    EXPECT_EQ(w.writes, 3);

    // The initialiser from a review stores without calling anything.
    AIEditorialChecklist fromReview(AIReview{QStringLiteral("R"), {}}, AIGenerationRequest{},
                                    *deck);
    EXPECT_FALSE(fromReview.hasPersistence());
    EXPECT_FALSE(fromReview.state().isEmpty());
}

TEST(AIEditorialChecklist, RemarksFollowTheirSlideAndLoseItWhenItChanges) {
    const auto deck = deckOf(kSlides);
    AIEditorialState state;
    state.items = {remark(*deck, 1), remark(*deck, 2, 1)};
    Watched w(state);
    EXPECT_FALSE(AIEditorialChecklist::needsReview(w.item(0), *deck));

    // Moved unchanged: still found. Edited: lost until re-anchored, still pending.
    const auto moved = deckOf({kSlides[1], kSlides[0], kSlides[2]});
    EXPECT_FALSE(AIEditorialChecklist::needsReview(w.item(0), *moved));
    const auto edited = deckOf({kSlides[0], QStringLiteral("# Dois\n\n- a\n- c"), kSlides[2]});
    EXPECT_TRUE(AIEditorialChecklist::needsReview(w.item(0), *edited));
    w.checklist.reanchor(w.item(0).id, 1, *edited);
    EXPECT_EQ(w.writes, 1);
    EXPECT_FALSE(AIEditorialChecklist::needsReview(w.item(0), *edited));
    EXPECT_EQ(w.item(0).status, Status::pending);

    // Two identical slides, neither at the stored index: not located.
    const auto twins = deckOf({kSlides[0], kSlides[2], kSlides[1], kSlides[1]});
    const AIEditorialItem twin = remark(*deck, 1);
    EXPECT_TRUE(AIEditorialChecklist::needsReview(twin, *twins));

    // A block remark resolves at its block; the resolution is lost when the block changes.
    w.checklist.setStatus(Status::resolved, {w.item(1).id}, *edited);
    EXPECT_EQ(w.item(1).resolutionAddress, DeckRevision::addressOfBlock(1, 2, *edited));
    EXPECT_FALSE(AIEditorialChecklist::needsReview(w.item(1), *edited));
    const auto rewritten = deckOf({kSlides[0], kSlides[1], QStringLiteral("# Três\n\nOutro.")});
    EXPECT_TRUE(AIEditorialChecklist::needsReview(w.item(1), *rewritten));
    // Re-anchoring a resolved remark moves both addresses to the slide.
    w.checklist.reanchor(w.item(1).id, 2, *rewritten);
    EXPECT_EQ(w.item(1).address, DeckRevision::addressOfSlide(2, *rewritten));
    EXPECT_EQ(w.item(1).resolutionAddress, w.item(1).address);
    EXPECT_EQ(w.item(1).status, Status::resolved);
    EXPECT_FALSE(AIEditorialChecklist::needsReview(w.item(1), *rewritten));
}

TEST(AIEditorialChecklist, StatusChangesSetOrClearTheResolutionAddress) {
    const auto deck = deckOf(kSlides);
    const auto edited = deckOf({QStringLiteral("# Outro"), kSlides[1], kSlides[2]});
    AIEditorialState state;
    state.items = {remark(*deck, 0), remark(*deck, 1), remark(*deck, 2)};
    Watched w(state);

    // Resolving a remark that does not locate: resolved, no address, needs review.
    w.checklist.setStatus(Status::resolved, {w.item(0).id}, *edited);
    EXPECT_EQ(w.writes, 1);
    EXPECT_EQ(w.item(0).status, Status::resolved);
    EXPECT_EQ(w.item(0).resolutionAddress, std::nullopt);
    EXPECT_TRUE(AIEditorialChecklist::needsReview(w.item(0), *edited));

    w.checklist.setStatus(Status::resolved, {w.item(1).id, w.item(2).id}, *deck);
    ASSERT_TRUE(w.item(1).resolutionAddress);
    w.checklist.setStatus(Status::pending, {w.item(1).id}, *deck);
    w.checklist.setStatus(Status::dismissed, {w.item(2).id}, *deck);
    EXPECT_EQ(w.item(1).resolutionAddress, std::nullopt);
    EXPECT_EQ(w.item(2).resolutionAddress, std::nullopt);
    EXPECT_EQ(w.item(1).status, Status::pending);
    // A dismissed remark never needs review, wherever it pointed.
    EXPECT_FALSE(AIEditorialChecklist::needsReview(w.item(2), *deckOf({})));

    // Applied remarks resolve at the given address; one without an address stays.
    const DeckAddress where{5, 0, QString(24, u'f')};
    const int before = w.writes;
    w.checklist.markApplied({w.item(0).id, w.item(1).id}, {{w.item(1).id, where}});
    EXPECT_EQ(w.writes, before + 2);
    EXPECT_EQ(w.item(1).status, Status::resolved);
    EXPECT_EQ(w.item(1).resolutionAddress, where);
    EXPECT_EQ(w.item(0).resolutionAddress, std::nullopt);
    EXPECT_EQ(w.checklist.pendingCount(), 0);
}

}  // namespace
}  // namespace lumora
