#include "assistant_support.h"

#include "ai/records/ai_source.h"
#include "platform/qstring_text.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

using testing::AssistantFixture;
using testing::deckText;
using Scope = AIAssistRequest::Scope;

AISource sourceOf(const QString& text) {
    AISource source;
    source.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    source.title = QStringLiteral("Fonte");
    source.parts.push_back(AISourcePart{QStringLiteral("p1"), QStringLiteral("1"), text});
    return source;
}

void giveOrigin(AssistantFixture& f, std::vector<AISource> sources) {
    AIEditorialState state = f.state();
    AIGenerationRequest origin;
    origin.brief.topic = QStringLiteral("Tema");
    origin.sources = std::move(sources);
    state.origin = origin;
    f.session->editorial().setState(state);
}

struct Limit {
    const char* name;
    int slides;
    int current;
    Scope scope;
    int sources;
    qsizetype material;
    QString notice;
};

TEST(AssistantTurn, LimitsRefuseBeforeAnythingIsSentOrRecorded) {
    const Limit limits[] = {
        {"empty deck", 0, 0, Scope::slide, 0, 0,
         QStringLiteral("Abra uma apresentação com pelo menos um slide.")},
        {"61 slides", 61, 0, Scope::deck, 0, 0,
         QStringLiteral("A assistência conversa sobre até 60 slides por vez. Escolha o alcance "
                        "deste slide ou desta seção.")},
        {"section reaching 200", 201, 198, Scope::section, 0, 0,
         QStringLiteral("A assistência alcança os primeiros 200 slides da apresentação.")},
        {"11 sources", 3, 0, Scope::slide, 11, 0,
         QStringLiteral("A assistência aceita até 10 fontes por pergunta.")},
        {"80,001 characters", 3, 0, Scope::slide, 10, 80'001,
         QStringLiteral("O material enviado para uma pergunta pode ter até 80.000 caracteres.")},
    };
    for (const Limit& limit : limits) {
        SCOPED_TRACE(limit.name);
        AssistantFixture f;
        f.open(limit.slides > 0 ? deckText(limit.slides) : QString());
        f.session->select(limit.current);
        // A pending proposal from an earlier reply stays pending through the refusal.
        if (limit.slides > 0) {
            f.replyWith({f.textChange(0, 1, QStringLiteral("novo"))});
            f.ask(QStringLiteral("Antes"));
            ASSERT_TRUE(f.assistant.proposalTurn().has_value());
        }
        if (limit.sources > 0) {
            std::vector<AISource> sources;
            for (int i = 0; i < limit.sources; ++i) {
                // The material is spread over the sources; accented letters written as two
                // code points count as one character each.
                const qsizetype share =
                    limit.material / limit.sources + (i < limit.material % limit.sources ? 1 : 0);
                sources.push_back(sourceOf(QString(QStringLiteral("e\u0301")).repeated(share)));
            }
            giveOrigin(f, std::move(sources));
            f.assistant.setIncludeMaterial(true);
        }
        const std::size_t asked = f.script->asked().size();
        const std::size_t turns = f.state().conversations.empty() ? 0 : f.turns().size();

        f.assistant.setScope(limit.scope);
        f.assistant.setQuestion(QStringLiteral("Pergunta"));
        f.assistant.send(*f.session, f.service());

        EXPECT_EQ(f.assistant.notice(), limit.notice);
        EXPECT_FALSE(f.assistant.running());
        EXPECT_EQ(f.assistant.question(), QStringLiteral("Pergunta"));
        testing::runEvents(20);
        EXPECT_EQ(f.script->asked().size(), asked);
        EXPECT_EQ(f.state().conversations.empty() ? 0 : f.turns().size(), turns);
        if (limit.slides > 0) {
            EXPECT_TRUE(f.assistant.proposalTurn().has_value());
            EXPECT_EQ(f.turns().back().proposal->outcome, AIProposalOutcome::pending);
        }
    }
}

TEST(AssistantTurn, TenSourcesOfExactlyEightyThousandCharactersPass) {
    AssistantFixture f;
    f.open(deckText(2));
    std::vector<AISource> sources;
    for (int i = 0; i < 10; ++i) {
        sources.push_back(sourceOf(QString(QStringLiteral("e\u0301")).repeated(8'000)));
    }
    giveOrigin(f, sources);
    f.assistant.setIncludeMaterial(true);
    f.ask(QStringLiteral("Pergunta"));
    ASSERT_EQ(f.script->asked().size(), 1u);
    EXPECT_EQ(f.script->asked()[0].sources, sources);
    EXPECT_EQ(f.script->asked()[0].brief->topic, QStringLiteral("Tema"));
    EXPECT_EQ(f.assistant.notice(), std::nullopt);
}

TEST(AssistantTurn, AQuestionBecomesAnAuthorTurnAndARequest) {
    AssistantFixture f;
    f.open(deckText(4));
    f.session->select(0);
    // 1,500 characters, each two code points: the turn keeps all, the request the first 1,000.
    const QString long1500 = QString(QStringLiteral("a\u0300")).repeated(1500);
    f.assistant.setScope(Scope::section);
    f.ask(QStringLiteral("  \n") + long1500 + QStringLiteral("\n "));

    ASSERT_EQ(f.script->asked().size(), 1u);
    const AIAssistRequest request = f.script->asked()[0];
    EXPECT_EQ(request.question, QString(QStringLiteral("a\u0300")).repeated(1000));
    EXPECT_EQ(request.scope, Scope::section);
    EXPECT_EQ(request.focus, 0);
    EXPECT_EQ(request.revision, DeckRevision::revision(f.deck()));
    ASSERT_EQ(request.slides.size(), 3u);
    EXPECT_EQ(request.slides[2].index, 2);
    EXPECT_TRUE(request.history.empty());
    EXPECT_EQ(request.brief, std::nullopt);
    EXPECT_TRUE(request.sources.empty());

    ASSERT_EQ(f.state().conversations.size(), 1u);
    EXPECT_EQ(f.assistant.conversationID(), f.state().conversations[0].id);
    ASSERT_EQ(f.turns().size(), 2u);
    const AIConversationTurn& author = f.turns()[0];
    EXPECT_EQ(author.role, AIConversationTurn::Role::author);
    EXPECT_EQ(author.text, long1500);
    EXPECT_EQ(author.scope, Scope::section);
    EXPECT_EQ(author.slide, 0);
    EXPECT_EQ(f.turns()[1].role, AIConversationTurn::Role::assistant);
    EXPECT_EQ(f.turns()[1].text, QStringLiteral("Resposta."));
    EXPECT_FALSE(f.turns()[1].failed);
    EXPECT_EQ(f.assistant.question(), QString());
    EXPECT_EQ(f.assistant.proposalTurn(), std::nullopt);

    // A deck-wide question carries no focus and no slide; the history goes along.
    f.assistant.setScope(Scope::deck);
    f.ask(QStringLiteral("De novo"));
    const AIAssistRequest second = f.script->asked().at(1);
    EXPECT_EQ(second.focus, std::nullopt);
    EXPECT_EQ(second.slides.size(), 4u);
    EXPECT_EQ(second.history.size(), 2u);
    EXPECT_EQ(f.turns()[2].slide, std::nullopt);
}

TEST(AssistantTurn, ABlankQuestionDoesNothing) {
    AssistantFixture f;
    f.open(deckText(1));
    f.assistant.setQuestion(QStringLiteral(" \n\t "));
    f.assistant.send(*f.session, f.service());
    EXPECT_FALSE(f.assistant.running());
    EXPECT_EQ(f.assistant.question(), QStringLiteral(" \n\t "));
    EXPECT_TRUE(f.state().conversations.empty());
}

TEST(AssistantTurn, AReplySplitsItsChangesIntoProposalAndStale) {
    AssistantFixture f;
    f.open(deckText(3));
    const auto kept = f.textChange(1, 1, QStringLiteral("novo texto"));
    const auto lost = AssistantFixture::lostChange(2);
    f.replyWith({kept, lost}, QStringLiteral("Duas mudanças"));
    f.ask(QStringLiteral("Melhore"));

    EXPECT_EQ(f.assistant.proposal(), std::vector{kept});
    EXPECT_EQ(f.assistant.stale(), std::vector{lost});
    EXPECT_EQ(f.assistant.proposalSummary(), QStringLiteral("Duas mudanças"));
    const AIConversationTurn& reply = f.turns().back();
    EXPECT_EQ(f.assistant.proposalTurn(), reply.id);
    ASSERT_TRUE(reply.proposal.has_value());
    EXPECT_EQ(reply.proposal->summary, QStringLiteral("Duas mudanças"));
    EXPECT_EQ(reply.proposal->stale, 1);
    EXPECT_EQ(reply.proposal->outcome, AIProposalOutcome::pending);
    ASSERT_EQ(reply.proposal->items.size(), 1u);
    EXPECT_EQ(reply.proposal->items[0].place, QStringLiteral("Slide 2 · bloco 2"));
    EXPECT_EQ(reply.proposal->items[0].preview, QStringLiteral("novo texto"));
    EXPECT_EQ(reply.proposal->items[0].kind, QStringLiteral("text"));

    // None located: a record without items, settled at once; the summary follows the reply.
    f.replyWith({lost}, QStringLiteral("Nada"));
    f.ask(QStringLiteral("Outra"));
    EXPECT_TRUE(f.assistant.proposal().empty());
    EXPECT_EQ(f.assistant.stale().size(), 1u);
    EXPECT_EQ(f.assistant.proposalTurn(), std::nullopt);
    EXPECT_EQ(f.assistant.proposalSummary(), QStringLiteral("Nada"));
    EXPECT_TRUE(f.turns().back().proposal->items.empty());
    EXPECT_EQ(f.turns().back().proposal->outcome, AIProposalOutcome::superseded);
    // The question superseded the first proposal.
    EXPECT_EQ(f.turns()[1].proposal->outcome, AIProposalOutcome::superseded);

    // No change set: no record, the summary stays.
    f.script->answer = [](const AIAssistRequest&) {
        AIAssistReply reply;
        reply.answer = QStringLiteral("Só texto.");
        return reply;
    };
    f.ask(QStringLiteral("Mais uma"));
    EXPECT_TRUE(f.assistant.stale().empty());
    EXPECT_EQ(f.turns().back().proposal, std::nullopt);
    EXPECT_EQ(f.assistant.proposalSummary(), QStringLiteral("Nada"));
}

TEST(AssistantTurn, ChangesTouchedWhileTheReplyWasAwaitedBecomeStale) {
    AssistantFixture f;
    f.open(deckText(2));
    const auto change = f.textChange(0, 1, QStringLiteral("novo"));
    f.replyWith({change});
    f.script->held = true;
    f.assistant.setQuestion(QStringLiteral("Pergunta"));
    f.assistant.send(*f.session, f.service());
    f.deck().slides.peek()[0]->blocks.peek()[1]->text.set(QStringLiteral("editado"));
    f.script->gate.release();
    f.finish();
    EXPECT_TRUE(f.assistant.proposal().empty());
    EXPECT_EQ(f.assistant.stale(), std::vector{change});
}

TEST(AssistantTurn, CancelRecordsAnInterruptionAndDropsTheLateReply) {
    AssistantFixture f;
    f.open(deckText(2));
    f.replyWith({f.textChange(0, 1, QStringLiteral("novo"))});
    f.script->held = true;
    f.assistant.setQuestion(QStringLiteral("Pergunta"));
    f.assistant.send(*f.session, f.service());
    ASSERT_TRUE(f.assistant.running());
    ASSERT_TRUE(f.assistant.waiting().has_value());
    ASSERT_TRUE(testing::waitUntil([&] { return f.script->asked().size() == 1; }));

    f.assistant.cancel(*f.session);
    EXPECT_FALSE(f.assistant.running());
    EXPECT_EQ(f.assistant.waiting(), std::nullopt);
    ASSERT_EQ(f.turns().size(), 2u);
    EXPECT_EQ(f.turns()[1].text, QStringLiteral("Resposta interrompida."));
    EXPECT_TRUE(f.turns()[1].failed);

    const AIEditorialState before = f.state();
    f.script->gate.release();
    testing::runEvents(100);
    EXPECT_EQ(f.state(), before);
    EXPECT_TRUE(f.assistant.proposal().empty());
    EXPECT_EQ(f.assistant.proposalTurn(), std::nullopt);
}

TEST(AssistantTurn, ServiceAndFactoryFailuresBecomeFailedTurnsWithoutNotice) {
    AssistantFixture f;
    f.open(deckText(1));
    f.script->answer = [](const AIAssistRequest&) -> AIAssistReply {
        throw AIError(QStringLiteral("O serviço recusou."));
    };
    f.ask(QStringLiteral("Pergunta"));
    EXPECT_EQ(f.turns().back().text, QStringLiteral("O serviço recusou."));
    EXPECT_TRUE(f.turns().back().failed);
    EXPECT_EQ(f.assistant.notice(), std::nullopt);

    f.assistant.setQuestion(QStringLiteral("De novo"));
    f.assistant.send(*f.session, []() -> std::shared_ptr<const AIService> {
        throw AIError(QStringLiteral("Conecte seu acesso ao piloto antes de gerar."));
    });
    EXPECT_FALSE(f.assistant.running());
    EXPECT_EQ(f.turns().back().text,
              QStringLiteral("Conecte seu acesso ao piloto antes de gerar."));
    EXPECT_TRUE(f.turns().back().failed);
    EXPECT_EQ(f.assistant.notice(), std::nullopt);
}

TEST(AssistantTurn, RetryOfAFailedReply) {
    AssistantFixture f;
    auto document = f.open(deckText(10));
    f.session->select(9);
    f.script->answer = [](const AIAssistRequest&) -> AIAssistReply {
        throw AIError(QStringLiteral("Falhou."));
    };
    f.ask(QStringLiteral("Pergunta"));
    const QUuid failed = f.turns().back().id;
    ASSERT_EQ(f.turns().front().slide, 9);

    // The deck shrinks to five slides; the retried question is focused on the last one.
    document->setText(deckText(5));
    ASSERT_EQ(f.deck().slides.peek().size(), 5u);
    f.session->select(0);
    f.script->answer = [](const AIAssistRequest&) {
        AIAssistReply reply;
        reply.answer = QStringLiteral("Agora sim.");
        return reply;
    };
    // Retrying a turn that did not fail, or the question itself, does nothing.
    f.assistant.retry(f.turns().front().id, *f.session, f.service());
    EXPECT_FALSE(f.assistant.running());

    f.assistant.retry(failed, *f.session, f.service());
    f.finish();
    const AIAssistRequest retried = f.script->asked().back();
    EXPECT_EQ(retried.focus, 4);
    EXPECT_EQ(retried.question, QStringLiteral("Pergunta"));
    EXPECT_TRUE(retried.history.empty());
    ASSERT_EQ(f.turns().size(), 2u);
    EXPECT_EQ(f.turns()[1].text, QStringLiteral("Agora sim."));
}

}  // namespace
}  // namespace lumora
