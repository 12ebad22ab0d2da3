#include "ai/records/ai_editorial_state.h"

#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "deck/deck_revision.h"
#include "tests/ai/records/record_coding.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

using testing::decoded;
using testing::encoded;
using Status = AIEditorialItem::Status;

const QByteArray kItem = R"({"address":{"anchor":"aaaaaaaaaaaaaaaaaaaaaaaa","block":1,"slide":2},)"
                         R"("id":"0b3f2a1c-4d5e-4f60-8a7b-9c0d1e2f3a4b","message":"Curto demais",)"
                         R"("resolution_address":{"anchor":"bbbbbbbbbbbbbbbbbbbbbbbb","slide":0},)"
                         R"("status":"resolved","severity":"alta"})";

TEST(AIEditorialState, ReadsAndWritesTheStoredForm) {
    const QByteArray stored = R"({"summary":"Bom","items":[)" + kItem + R"(],"notes":"x"})";
    const std::optional<AIEditorialState> state = decoded<AIEditorialState>(stored);
    ASSERT_TRUE(state);
    EXPECT_TRUE(state->conversations.empty());
    EXPECT_EQ(state->origin, std::nullopt);
    const AIEditorialItem& item = state->items.at(0);
    EXPECT_EQ(item.status, Status::resolved);
    EXPECT_EQ(item.address, (DeckAddress{2, 1, QString(24, u'a')}));
    EXPECT_EQ(item.resolutionAddress, (DeckAddress{0, std::nullopt, QString(24, u'b')}));
    // Unknown keys are dropped, the absent origin left out, the empty list written.
    EXPECT_EQ(encoded(*state),
              QByteArray(R"({"conversations":[],"items":[{"address":{"anchor":)"
                         R"("aaaaaaaaaaaaaaaaaaaaaaaa","block":1,"slide":2},)"
                         R"("id":"0B3F2A1C-4D5E-4F60-8A7B-9C0D1E2F3A4B","message":"Curto demais",)"
                         R"("resolution_address":{"anchor":"bbbbbbbbbbbbbbbbbbbbbbbb","slide":0},)"
                         R"("status":"resolved"}],"summary":"Bom"})"));

    AIEditorialState full = *state;
    full.origin = AIGenerationRequest{};
    full.origin->brief.topic = QStringLiteral("Tema");
    full.items.at(0).resolutionAddress.reset();
    AIConversation conversation;
    conversation.id = QUuid::createUuid();
    conversation.created = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);
    conversation.updated = conversation.created;
    full.conversations = {conversation};
    EXPECT_EQ(AIEditorialState::decode(*full.encoded()), full);
}

TEST(AIEditorialState, OneUnreadablePartFailsTheWholeState) {
    QByteArray badStatus = kItem;
    badStatus.replace(R"("status":"resolved")", R"("status":"done")");
    QByteArray noMessage = kItem;
    noMessage.replace(R"("message":"Curto demais",)", "");
    QByteArray badAddress = kItem;
    badAddress.replace(R"("slide":2)", R"("slide":"2")");
    const QByteArray cases[] = {
        R"({"items":[]})",
        R"({"summary":"x"})",
        R"({"summary":"x","items":[)" + kItem + "," + badStatus + "]}",
        R"({"summary":"x","items":[)" + noMessage + "]}",
        R"({"summary":"x","items":[)" + badAddress + "]}",
        R"({"summary":"x","items":[],"conversations":[{"id":"x"}]})",
        R"({"summary":"x","items":[],"origin":[]})",
        "[]",
        "{",
    };
    for (const QByteArray& bytes : cases) {
        EXPECT_EQ(AIEditorialState::decode(bytes), std::nullopt) << bytes.toStdString();
    }
}

TEST(AIEditorialState, EmptyOnlyWithoutOriginSummaryItemsAndConversations) {
    EXPECT_TRUE(AIEditorialState{}.isEmpty());
    AIEditorialState talk;
    talk.conversations.emplace_back();
    EXPECT_FALSE(talk.isEmpty());
    AIEditorialState origin;
    origin.origin = AIGenerationRequest{};
    EXPECT_FALSE(origin.isEmpty());
}

TEST(AIEditorialState, FromReviewAnchorsEachRemarkToItsSlide) {
    const auto deck = DeckParser::parse(QStringLiteral("# Um\n\n---\n\n# Dois\n"));
    AIGenerationRequest origin;
    origin.brief.topic = QStringLiteral("Tema");
    const AIReview none{QStringLiteral("Resumo"), {}};
    const AIEditorialState empty = AIEditorialState::fromReview(none, origin, *deck);
    EXPECT_TRUE(empty.items.empty());
    EXPECT_EQ(empty.summary, QStringLiteral("Resumo"));
    EXPECT_EQ(empty.origin, origin);
    EXPECT_FALSE(empty.isEmpty());

    const AIReview review{QStringLiteral("R"),
                          {{1, QStringLiteral("alta"), QStringLiteral("a")},
                           {-1, QStringLiteral("baixa"), QStringLiteral("b")},
                           {2, QStringLiteral("baixa"), QStringLiteral("c")}}};
    const AIEditorialState state = AIEditorialState::fromReview(review, origin, *deck);
    ASSERT_EQ(state.items.size(), 3u);
    EXPECT_EQ(state.items[0].address, DeckRevision::addressOfSlide(1, *deck));
    EXPECT_EQ(state.items[0].message, QStringLiteral("a"));
    EXPECT_EQ(state.items[0].status, Status::pending);
    EXPECT_EQ(state.items[0].resolutionAddress, std::nullopt);
    EXPECT_EQ(state.items[1].address, (DeckAddress{-1, std::nullopt, QString()}));
    EXPECT_EQ(state.items[2].address, (DeckAddress{2, std::nullopt, QString()}));
    EXPECT_NE(state.items[0].id, state.items[2].id);
    EXPECT_TRUE(state.conversations.empty());
}

}  // namespace
}  // namespace lumora
