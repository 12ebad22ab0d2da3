#include "assistant_support.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

using testing::AssistantFixture;
using testing::deckText;
using Outcome = AIProposalOutcome;

AIConversationTurn authorTurn(const QString& text) {
    AIConversationTurn turn;
    turn.id = QUuid::createUuid();
    turn.text = text;
    turn.date = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);
    return turn;
}

AIConversation stored(int updatedSeconds, std::vector<AIConversationTurn> turns = {}) {
    AIConversation conversation;
    conversation.id = QUuid::createUuid();
    conversation.created = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);
    conversation.updated = conversation.created.addSecs(updatedSeconds);
    conversation.turns = std::move(turns);
    return conversation;
}

AIVisualProposal pendingVisual(const QString& id) {
    AIVisualProposal proposal;
    proposal.visual.id = id;
    proposal.visual.format = AIGeneratedVisual::Format::ascii;
    proposal.visual.source = QStringLiteral("+--+");
    return proposal;
}

// Counts the saves of the editorial state.
struct Saves {
    int count = 0;
    explicit Saves(AssistantFixture& f) {
        f.session->editorial().setPersistence([this] { ++count; });
    }
};

TEST(AssistantConversations, TheShownConversationFollowsTheSelection) {
    AssistantFixture f;
    f.open(deckText(1));
    EXPECT_EQ(f.assistant.conversation(*f.session), std::nullopt);

    // Equal dates: the first stored is the latest, and the history keeps stored order.
    const AIConversation a = stored(10), b = stored(10), older = stored(5);
    AIEditorialState state;
    state.conversations = {older, a, b};
    f.session->editorial().setState(state);
    EXPECT_EQ(f.assistant.conversation(*f.session)->id, a.id);
    std::vector<QUuid> order;
    for (const AIConversation& c : f.assistant.conversations(*f.session)) {
        order.push_back(c.id);
    }
    EXPECT_EQ(order, (std::vector{a.id, b.id, older.id}));

    f.assistant.open(older.id, *f.session);
    EXPECT_EQ(f.assistant.conversation(*f.session)->id, older.id);
    // An unknown id changes nothing.
    f.assistant.open(QUuid::createUuid(), *f.session);
    EXPECT_EQ(f.assistant.conversationID(), older.id);

    f.assistant.startConversation();
    EXPECT_EQ(f.assistant.conversation(*f.session), std::nullopt);
    EXPECT_TRUE(f.assistant.startsFresh());

    // A question in a fresh state opens a new conversation at the end of the store.
    f.ask(QStringLiteral("Nova"));
    ASSERT_EQ(f.state().conversations.size(), 4u);
    EXPECT_EQ(f.assistant.conversation(*f.session)->id, f.state().conversations[3].id);
    EXPECT_FALSE(f.assistant.startsFresh());

    // A chosen conversation that is gone falls back to the latest.
    f.session->editorial().setState(state);
    EXPECT_EQ(f.assistant.conversation(*f.session)->id, a.id);
}

TEST(AssistantConversations, OpeningAnotherConversationSupersedesEverythingPending) {
    AssistantFixture f;
    f.open(deckText(2));
    const AIConversation other = stored(-100, {authorTurn(QStringLiteral("Antes"))});
    AIEditorialState state;
    state.conversations = {other};
    f.session->editorial().setState(state);

    f.assistant.startConversation();
    f.replyWith({f.textChange(0, 1, QStringLiteral("novo"))}, QStringLiteral("Resumo"));
    f.ask(QStringLiteral("Pergunta"));
    const QUuid shown = *f.assistant.conversationID();
    ASSERT_TRUE(f.assistant.proposalTurn().has_value());
    // A visual still pending in another conversation.
    f.session->editorial().modify([](AIEditorialState& state) {
        state.conversations[0].turns[0].visuals = {pendingVisual(QStringLiteral("v1"))};
    });

    // Opening the shown one again only clears the notice.
    f.assistant.setNotice(QStringLiteral("aviso"));
    f.assistant.open(shown, *f.session);
    EXPECT_EQ(f.assistant.notice(), std::nullopt);
    EXPECT_TRUE(f.assistant.proposalTurn().has_value());

    Saves saves(f);
    f.assistant.open(other.id, *f.session);
    EXPECT_EQ(saves.count, 2);  // the proposal's outcome, then the one visual
    EXPECT_EQ(f.assistant.proposalTurn(), std::nullopt);
    EXPECT_TRUE(f.assistant.proposal().empty());
    EXPECT_EQ(f.assistant.proposalSummary(), QStringLiteral("Resumo"));
    EXPECT_EQ(f.state().conversations[0].turns[0].visuals[0].outcome, Outcome::superseded);
    EXPECT_EQ(f.state().conversations[1].turns[1].proposal->outcome, Outcome::superseded);

    // Settling again leaves the first outcome.
    f.assistant.settle(Outcome::applied, *f.session);
    EXPECT_EQ(f.state().conversations[1].turns[1].proposal->outcome, Outcome::superseded);
}

TEST(AssistantConversations, DeletingTheShownConversationDropsItsProposalUnsettled) {
    AssistantFixture f;
    f.open(deckText(2));
    const AIConversation other = stored(-100, {authorTurn(QStringLiteral("Outra"))});
    AIEditorialState state;
    state.conversations = {other};
    f.session->editorial().setState(state);
    f.assistant.startConversation();
    f.replyWith({f.textChange(0, 1, QStringLiteral("novo"))});
    f.ask(QStringLiteral("Pergunta"));
    const QUuid shown = *f.assistant.conversationID();

    // Another conversation goes without touching the selection or the proposal.
    Saves saves(f);
    f.assistant.deleteConversation(other.id, *f.session);
    EXPECT_EQ(saves.count, 1);
    EXPECT_EQ(f.assistant.conversationID(), shown);
    EXPECT_FALSE(f.assistant.proposal().empty());

    f.assistant.deleteConversation(shown, *f.session);
    EXPECT_TRUE(f.state().conversations.empty());
    EXPECT_TRUE(f.assistant.startsFresh());
    EXPECT_EQ(f.assistant.conversationID(), std::nullopt);
    EXPECT_EQ(f.assistant.proposalTurn(), std::nullopt);
    EXPECT_TRUE(f.assistant.proposal().empty());
    // An id that names nothing is still one write.
    f.assistant.deleteConversation(QUuid::createUuid(), *f.session);
    EXPECT_EQ(saves.count, 3);
}

TEST(AssistantConversations, TheAwaitedConversationStaysWhileTheTurnRuns) {
    AssistantFixture f;
    f.open(deckText(1));
    const AIConversation other = stored(-100, {authorTurn(QStringLiteral("Outra"))});
    AIEditorialState state;
    state.conversations = {other};
    f.session->editorial().setState(state);
    f.assistant.startConversation();
    f.script->held = true;
    f.assistant.setQuestion(QStringLiteral("Pergunta"));
    f.assistant.send(*f.session, f.service());
    const QUuid awaited = f.assistant.waiting()->conversation;

    f.assistant.deleteConversation(awaited, *f.session);
    f.assistant.open(other.id, *f.session);
    f.assistant.startConversation();
    EXPECT_EQ(f.state().conversations.size(), 2u);
    EXPECT_EQ(f.assistant.conversationID(), awaited);
    EXPECT_FALSE(f.assistant.startsFresh());
    f.assistant.deleteConversation(other.id, *f.session);
    EXPECT_EQ(f.state().conversations.size(), 1u);

    f.script->gate.release();
    f.finish();
    EXPECT_EQ(f.turns().size(), 2u);
}

TEST(AssistantConversations, ObserversHearOnlyRealChanges) {
    AssistantFixture f;
    f.assistant.setQuestion(QStringLiteral("Texto"));
    int heard = 0;
    ObservationHandle handle = observeOnce([&] { (void)f.assistant.question(); }, [&] { ++heard; });
    f.assistant.setQuestion(QStringLiteral("Texto"));
    EXPECT_EQ(heard, 0);
    f.assistant.setQuestion(QStringLiteral("Outro"));
    EXPECT_EQ(heard, 1);
}

TEST(AssistantConversations, OriginLabelNamesTheBriefTopic) {
    AssistantFixture f;
    EXPECT_EQ(f.assistant.originLabel(*f.session), std::nullopt);
    AIEditorialState state;
    AIGenerationRequest origin;
    origin.brief.topic = QStringLiteral("Energia solar");
    state.origin = origin;
    f.session->editorial().setState(state);
    EXPECT_EQ(f.assistant.originLabel(*f.session),
              QStringLiteral("Briefing de \u201CEnergia solar\u201D"));
    EXPECT_TRUE(
        f.assistant.visualCacheDirectory().endsWith(QStringLiteral("Assistance/visual-previews")));
}

}  // namespace
}  // namespace lumora
