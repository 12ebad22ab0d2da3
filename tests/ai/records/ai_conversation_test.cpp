#include "ai/records/ai_conversation.h"

#include "tests/ai/records/record_coding.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

using testing::decoded;
using testing::encoded;
using Role = AIConversationTurn::Role;
using Outcome = AIConversationProposal::Outcome;

AIConversationTurn turn(Role role, const QString& text, bool failed = false) {
    AIConversationTurn t;
    t.id = QUuid::createUuid();
    t.role = role;
    t.text = text;
    t.date = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);
    t.failed = failed;
    return t;
}

AIConversation conversationOf(std::vector<AIConversationTurn> turns) {
    AIConversation conversation;
    conversation.id = QUuid::createUuid();
    conversation.created = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);
    conversation.updated = conversation.created.addSecs(60);
    conversation.turns = std::move(turns);
    return conversation;
}

TEST(AIConversation, TitleIsTheFirstLineOfTheFirstQuestion) {
    const QString e = QStringLiteral("e\u0301");  // one character, two code units
    const struct {
        std::vector<AIConversationTurn> turns;
        QString title;
    } cases[] = {
        {{}, QStringLiteral("Nova conversa")},
        {{turn(Role::assistant, QStringLiteral("Olá"))}, QStringLiteral("Nova conversa")},
        // A blank first question wins over a later one with text.
        {{turn(Role::author, QStringLiteral(" \n\t")), turn(Role::author, QStringLiteral("B"))},
         QStringLiteral("Nova conversa")},
        {{turn(Role::assistant, QStringLiteral("x")),
          turn(Role::author, QStringLiteral("\n\n  Primeira linha  \r\nsegunda"))},
         QStringLiteral("Primeira linha  ")},
        {{turn(Role::author, QStringLiteral("um\u2028dois"))}, QStringLiteral("um")},
        {{turn(Role::author, e.repeated(60))}, e.repeated(60)},
        {{turn(Role::author, e.repeated(61))}, e.repeated(59) + QStringLiteral("…")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(conversationOf(c.turns).title(), c.title) << c.title.toStdString();
    }
}

TEST(AIConversation, HistoryKeepsTheLastTwelveUsableTurnsBeforeTheGivenOne) {
    std::vector<AIConversationTurn> turns;
    for (int i = 0; i < 15; ++i) {
        turns.push_back(
            turn(i % 2 ? Role::assistant : Role::author, QStringLiteral(" t%1 ").arg(i)));
        if (i == 13) {
            turns.push_back(turn(Role::assistant, QStringLiteral("falhou"), true));
            turns.push_back(turn(Role::author, QStringLiteral("  \n")));
        }
    }
    const AIConversation conversation = conversationOf(turns);
    const auto all = conversation.history(std::nullopt);
    ASSERT_EQ(all.size(), 12u);
    EXPECT_EQ(all.front().text, QStringLiteral("t3"));
    EXPECT_EQ(all.front().role, AIAssistRequest::Turn::Role::assistant);
    EXPECT_EQ(all.back().text, QStringLiteral("t14"));
    EXPECT_EQ(all.back().role, AIAssistRequest::Turn::Role::author);
    EXPECT_EQ(conversation.history(QUuid::createUuid()), all);
    EXPECT_TRUE(conversation.history(turns.front().id).empty());
    const auto before = conversation.history(turns[5].id);
    ASSERT_EQ(before.size(), 5u);
    EXPECT_EQ(before.back().text, QStringLiteral("t4"));
}

TEST(AIConversation, HistoryNotesWhatBecameOfProposalsAndVisuals) {
    AIConversationTurn answer = turn(Role::assistant, QStringLiteral("Resposta.\n"));
    answer.proposal = AIConversationProposal{
        QStringLiteral("S"),
        {{QStringLiteral("p"), QStringLiteral("r"), QStringLiteral("v"), {}}},
        2,
        Outcome::discarded};
    AIVisualProposal diagram;
    diagram.visual.format = AIGeneratedVisual::Format::mermaid;
    diagram.visual.prompt = QStringLiteral("fluxo");
    diagram.visual.source = QStringLiteral("graph TD; A-->B");
    diagram.address = {2, std::nullopt, QString(24, u'a')};
    AIVisualProposal image;
    image.visual.format = AIGeneratedVisual::Format::image;
    image.visual.prompt = QStringLiteral("x").repeated(301);
    image.address = {0, std::nullopt, QString(24, u'b')};
    image.outcome = Outcome::applied;
    answer.visuals = {diagram, image};
    const auto history = conversationOf({answer}).history(std::nullopt);
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].text,
              QStringLiteral("Resposta.\n\n[Proposta: S (1 alteração, descartada pelo palestrante)]"
                             "\n\n[Diagrama Mermaid para slide 3, não inserido: fluxo]\n"
                             "graph TD; A-->B"
                             "\n\n[Imagem para slide 1, inserido: ") +
                  QStringLiteral("x").repeated(300) + QStringLiteral("]"));

    // The whole text, notes included, is cut to 4,000 characters.
    answer.text = QStringLiteral("é").repeated(3990);
    answer.visuals.clear();
    EXPECT_EQ(conversationOf({answer}).history(std::nullopt)[0].text,
              QStringLiteral("é").repeated(3990) + QStringLiteral("\n\n[Propost"));
}

TEST(AIConversationProposal, HistoryNoteCountsItemsAndNamesTheOutcome) {
    const AIConversationProposal::Item item{QStringLiteral("p"), QStringLiteral("r"),
                                            QStringLiteral("v"), QStringLiteral("text")};
    const struct {
        std::size_t items;
        Outcome outcome;
        const char* note;
    } cases[] = {
        {0, Outcome::superseded, "Proposta: S (0 alterações, não aplicada)"},
        {1, Outcome::applied, "Proposta: S (1 alteração, aplicada pelo palestrante)"},
        {2, Outcome::pending, "Proposta: S (2 alterações, não aplicada)"},
        {3, Outcome::discarded, "Proposta: S (3 alterações, descartada pelo palestrante)"},
    };
    for (const auto& c : cases) {
        const AIConversationProposal proposal{QStringLiteral("S"), std::vector(c.items, item), 5,
                                              c.outcome};
        EXPECT_EQ(proposal.historyNote(), QString::fromUtf8(c.note));
    }
}

TEST(AIConversation, JsonWritesFailedAndVisualsAlwaysAndLeavesAbsentOptionalsOut) {
    const QByteArray stored =
        R"({"id":"0b3f2a1c-4d5e-4f60-8a7b-9c0d1e2f3a4b","created":10.5,"updated":20,)"
        R"("extra":1,"turns":[{"date":1,"id":"1B3F2A1C-4D5E-4F60-8A7B-9C0D1E2F3A4B",)"
        R"("role":"assistant","text":"oi","slide":null,"proposal":{"items":[{"place":"P",)"
        R"("preview":"V","reason":"R","color":"x"}],"outcome":"pending","stale":1,)"
        R"("summary":"S"}}]})";
    const std::optional<AIConversation> conversation = decoded<AIConversation>(stored);
    ASSERT_TRUE(conversation);
    const AIConversationTurn& read = conversation->turns.at(0);
    EXPECT_FALSE(read.failed);
    EXPECT_TRUE(read.visuals.empty());
    EXPECT_EQ(read.slide, std::nullopt);
    EXPECT_EQ(read.proposal->items.at(0).kind, std::nullopt);
    EXPECT_EQ(conversation->created, QDateTime(QDate(2001, 1, 1), QTime(0, 0, 10, 500), Qt::UTC));
    EXPECT_EQ(encoded(*conversation),
              QByteArray(R"({"created":10.5,"id":"0B3F2A1C-4D5E-4F60-8A7B-9C0D1E2F3A4B",)"
                         R"("turns":[{"date":1,"failed":false,)"
                         R"("id":"1B3F2A1C-4D5E-4F60-8A7B-9C0D1E2F3A4B","proposal":{"items":)"
                         R"([{"place":"P","preview":"V","reason":"R"}],"outcome":"pending",)"
                         R"("stale":1,"summary":"S"},"role":"assistant","text":"oi",)"
                         R"("visuals":[]}],"updated":20})"));
}

TEST(AIConversation, EveryFieldSurvivesARoundTrip) {
    AIConversationTurn question = turn(Role::author, QStringLiteral("Revise"));
    question.scope = AIAssistRequest::Scope::section;
    question.slide = 4;
    question.editorialIssues = 3;
    AIConversationTurn answer = turn(Role::assistant, QStringLiteral("Feito"), true);
    answer.proposal = AIConversationProposal{
        QStringLiteral("S"),
        {{QStringLiteral("p"), QStringLiteral("r"), QStringLiteral("v"), QStringLiteral("notes")}},
        0,
        Outcome::applied};
    AIVisualProposal visual;
    visual.visual = {QStringLiteral("v1"),
                     4,
                     AIGeneratedVisual::Format::ascii,
                     QStringLiteral("+--+"),
                     std::nullopt,
                     std::nullopt,
                     QStringLiteral("caixa")};
    visual.address = {4, std::nullopt, QString(24, u'c')};
    visual.outcome = Outcome::superseded;
    answer.visuals = {visual};
    const AIConversation conversation = conversationOf({question, answer});
    const QByteArray bytes = encoded(conversation);
    EXPECT_TRUE(bytes.contains(R"("editorial_issues":3)"));
    EXPECT_EQ(decoded<AIConversation>(bytes), conversation);
}

TEST(AIConversation, OneUnreadableTurnFailsTheConversation) {
    const QByteArray turnTemplate =
        R"({"id":"0B3F2A1C-4D5E-4F60-8A7B-9C0D1E2F3A4B","created":1,"updated":2,"turns":[%1]})";
    const char* turns[] = {
        R"({"date":1,"id":"0B3F2A1C-4D5E-4F60-8A7B-9C0D1E2F3A4B","role":"system","text":""})",
        R"({"date":1,"id":"0B3F2A1C-4D5E-4F60-8A7B-9C0D1E2F3A4B","role":"author","text":"",)"
        R"("proposal":{"items":[],"outcome":"accepted","stale":0,"summary":""}})",
        R"({"date":1,"id":"0B3F2A1C-4D5E-4F60-8A7B-9C0D1E2F3A4B","role":"author"})",
        R"({"date":1,"id":"not-an-id","role":"author","text":""})",
        R"({"date":1,"id":"0B3F2A1C-4D5E-4F60-8A7B-9C0D1E2F3A4B","role":"author","text":"",)"
        R"("proposal":{"items":[],"outcome":"pending","summary":""}})",
        R"({"date":1,"id":"0B3F2A1C-4D5E-4F60-8A7B-9C0D1E2F3A4B","role":"author","text":"",)"
        R"("failed":"no"})",
    };
    for (const char* bad : turns) {
        const QByteArray bytes =
            QString::fromUtf8(turnTemplate).arg(QString::fromUtf8(bad)).toUtf8();
        EXPECT_EQ(decoded<AIConversation>(bytes), std::nullopt) << bad;
    }
}

}  // namespace
}  // namespace lumora
