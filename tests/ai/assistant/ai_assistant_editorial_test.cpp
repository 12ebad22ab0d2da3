#include "assistant_support.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

using testing::AssistantFixture;
using testing::deckText;
using Status = AIEditorialItem::Status;

// Adds remarks on the given slides and answers their ids in order.
std::vector<QUuid> remarks(AssistantFixture& f, const std::vector<qint64>& slides,
                           const QString& message = QStringLiteral("Apontamento")) {
    AIEditorialState state = f.state();
    std::vector<QUuid> ids;
    for (const qint64 slide : slides) {
        AIEditorialItem item;
        item.id = QUuid::createUuid();
        item.address = *DeckRevision::addressOfSlide(slide, f.deck());
        item.message = message;
        state.items.push_back(item);
        ids.push_back(item.id);
    }
    f.session->editorial().setState(state);
    return ids;
}

QSet<QUuid> setOf(const std::vector<QUuid>& ids) {
    return QSet<QUuid>(ids.begin(), ids.end());
}

TEST(AssistantEditorial, AQuestionCarriesTheRemarksAndTiesTheProposalToThem) {
    AssistantFixture f;
    f.open(deckText(5));
    const std::vector<QUuid> ids = remarks(f, {3, 1, 3});
    f.assistant.setIncludeMaterial(true);  // no origin: nothing goes along
    f.assistant.setQuestion(QStringLiteral("  Seja breve. "));
    f.assistant.askEditorial(setOf(ids), *f.session, f.service());
    EXPECT_TRUE(f.assistant.running());
    f.finish();

    ASSERT_EQ(f.script->asked().size(), 1u);
    const AIAssistRequest request = f.script->asked()[0];
    EXPECT_EQ(request.scope, AIAssistRequest::Scope::deck);
    EXPECT_EQ(request.focus, std::nullopt);
    EXPECT_EQ(request.question, QStringLiteral("Resolva os apontamentos editoriais selecionados. "
                                               "Orientação adicional: Seja breve."));
    ASSERT_EQ(request.slides.size(), 2u);
    EXPECT_EQ(request.slides[0].index, 1);
    EXPECT_EQ(request.slides[1].index, 3);
    ASSERT_EQ(request.editorialIssues.size(), 3u);
    EXPECT_EQ(request.editorialIssues[0].id, ids[0].toString(QUuid::WithoutBraces).toUpper());
    EXPECT_EQ(request.editorialIssues[0].slideIndex, 3);
    EXPECT_EQ(request.editorialIssues[2].slideIndex, 3);
    EXPECT_TRUE(request.sources.empty());

    const AIConversationTurn& author = f.turns()[0];
    EXPECT_EQ(author.text,
              QStringLiteral("Resolver os 3 apontamentos selecionados.\n\nSeja breve."));
    EXPECT_EQ(author.editorialIssues, 3);
    EXPECT_EQ(author.scope, AIAssistRequest::Scope::deck);
    EXPECT_EQ(author.slide, std::nullopt);
    EXPECT_EQ(f.assistant.question(), QString());

    // One remark, no guidance; the earlier turns travel as history.
    f.assistant.askEditorial({ids[1]}, *f.session, f.service());
    f.finish();
    EXPECT_EQ(f.turns()[2].text, QStringLiteral("Resolver o apontamento selecionado."));
    EXPECT_EQ(f.script->asked()[1].question,
              QStringLiteral("Resolva os apontamentos editoriais selecionados. Preserve o que já "
                             "está correto e faça apenas as mudanças necessárias."));
    EXPECT_EQ(f.script->asked()[1].history.size(), 2u);
    // A typed question may not be retried as an editorial one.
    f.script->answer = [](const AIAssistRequest&) -> AIAssistReply {
        throw AIError(QStringLiteral("Falhou."));
    };
    f.assistant.askEditorial({ids[1]}, *f.session, f.service());
    f.finish();
    const std::size_t asked = f.script->asked().size();
    f.assistant.retry(f.turns().back().id, *f.session, f.service());
    EXPECT_FALSE(f.assistant.running());
    EXPECT_EQ(f.script->asked().size(), asked);
}

TEST(AssistantEditorial, RefusalsChangeNothingButTheNotice) {
    struct Case {
        const char* name;
        int count;
        qsizetype messageLength;
        bool resolveFirst;
        std::optional<QString> notice;
    };
    const Case cases[] = {
        {"21 remarks", 21, 10, false, QStringLiteral("Selecione até 20 apontamentos por vez.")},
        {"a resolved one", 2, 10, true,
         QStringLiteral(
             "Revise a localização dos apontamentos desatualizados antes de propor ajustes.")},
        {"4,001 characters", 1, 4'001, false,
         QStringLiteral("Cada apontamento editorial precisa ter até 4.000 caracteres.")},
        {"no remark named", 0, 10, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AssistantFixture f;
        f.open(deckText(3));
        f.replyWith({f.textChange(0, 1, QStringLiteral("novo"))});
        f.ask(QStringLiteral("Antes"));
        ASSERT_TRUE(f.assistant.proposalTurn().has_value());
        std::vector<QUuid> ids =
            remarks(f, std::vector<qint64>(std::size_t(c.count), 1),
                    QString(QStringLiteral("o\u0302")).repeated(c.messageLength));
        if (c.resolveFirst) {
            f.session->editorial().setStatus(Status::resolved, {ids[0]}, f.deck());
        }
        if (c.count == 0) {
            ids.push_back(QUuid::createUuid());
        }
        const std::size_t turns = f.turns().size();
        f.assistant.setQuestion(QStringLiteral("Guia"));
        f.assistant.askEditorial(setOf(ids), *f.session, f.service());
        EXPECT_FALSE(f.assistant.running());
        EXPECT_EQ(f.assistant.notice(), c.notice);
        EXPECT_EQ(f.turns().size(), turns);
        EXPECT_EQ(f.script->asked().size(), 1u);
        EXPECT_EQ(f.assistant.question(), QStringLiteral("Guia"));
        EXPECT_EQ(f.turns().back().proposal->outcome, AIProposalOutcome::pending);
    }
}

TEST(AssistantEditorial, TwentyRemarksOfFourThousandCharactersPassAndLongGuidanceIsCut) {
    AssistantFixture f;
    f.open(deckText(3));
    f.replyWith({f.textChange(0, 1, QStringLiteral("novo"))});
    f.ask(QStringLiteral("Antes"));
    const std::vector<QUuid> ids =
        remarks(f, std::vector<qint64>(20, 2), QString(QStringLiteral("o\u0302")).repeated(4'000));
    const QString guidance = QString(QStringLiteral("g")).repeated(1'000);
    f.assistant.setQuestion(guidance);
    f.assistant.askEditorial(setOf(ids), *f.session, f.service());
    f.finish();
    const AIAssistRequest request = f.script->asked().back();
    EXPECT_EQ(request.editorialIssues.size(), 20u);
    EXPECT_EQ(request.question.size(), 1'000);
    EXPECT_TRUE(f.turns()[2].text.endsWith(QStringLiteral("\n\n") + guidance));
    // The proposal pending before the question was superseded.
    EXPECT_EQ(f.turns()[1].proposal->outcome, AIProposalOutcome::superseded);
}

}  // namespace
}  // namespace lumora
