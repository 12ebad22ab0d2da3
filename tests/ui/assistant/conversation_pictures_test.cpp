// Pictures of whole conversations, for a reviewer to look at: author turns with their chips,
// a Markdown reply, proposal cards applied, set aside and pending, an ASCII visual card, a
// failed reply with its retry button and the typing indicator.
#include "ui/assistant/ai_assistant_typing_view.h"
#include "ui/assistant/ai_conversation_turn_view.h"
#include "ui/assistant/ai_proposal_card.h"
#include "ui/assistant/ai_visual_proposal_card.h"
#include "ui/assistant/conversation_style.h"

#include "ai/ai_connection.h"
#include "platform/secrets/memory_secret_store.h"
#include "tests/ai/assistant/assistant_support.h"
#include "tests/ai/assistant/visual_conversation.h"
#include "tests/ui/ui_support.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace lumora::ui {
namespace {

using lumora::testing::AssistantFixture;
using lumora::testing::deckText;

const QColor kAccent(0x2D, 0xD4, 0xA8);

struct PictureFixture : AssistantFixture {
    MemoryDefaults connectionDefaults;
    AIConnection connection{connectionDefaults, std::make_shared<MemorySecretStore>(), QString()};
    QWidget page;
    QVBoxLayout* column = new QVBoxLayout(&page);
    std::vector<AIConversationTurnView*> views;

    PictureFixture() {
        lumora::testing::useAppStyle();
        page.setAutoFillBackground(true);
        column->setContentsMargins(14, 14, 14, 14);
        column->setSpacing(14);
    }
    void ask(const QString& question, AIAssistRequest::Scope scope) {
        assistant.setScope(scope);
        AssistantFixture::ask(question);
    }
    // One view per stored turn of the conversation, in order.
    void showConversation() {
        for (const AIConversationTurn& turn : turns()) {
            auto* view =
                new AIConversationTurnView(turn, *session, assistant, connection, kAccent, &page);
            column->addWidget(view);
            views.push_back(view);
        }
    }
    void save(const std::string& name) {
        page.setFixedWidth(440);
        page.show();
        lumora::testing::spin(60);
        lumora::testing::savePNG(page, name);
    }
};

TEST(ConversationPictures, AConversationWithMarkdownAndEveryKindOfCard) {
    PictureFixture f;
    f.open(deckText(4));
    f.session->select(1);

    // An applied proposal under a Markdown reply whose block syntax stays literal.
    f.script->answer = [&f](const AIAssistRequest&) {
        AIAssistReply reply;
        reply.answer = QStringLiteral(
            "O slide está **denso**. Sugiro encurtar o texto e usar `lista`:\n"
            "# Título fica literal\n- item um\n- item dois\n\nVeja [o guia](https://a.example).");
        reply.changes = AIAssistReply::ChangeSet{
            QString(),
            QStringLiteral("Texto mais curto para o slide 2"),
            {f.textChange(1, 1, QStringLiteral("Menos texto, mais foco."))}};
        reply.changes->changes.front().reason = QStringLiteral("Menos palavras por slide.");
        return reply;
    };
    f.ask(QStringLiteral("Como deixar este slide mais claro?"), AIAssistRequest::Scope::slide);
    f.assistant.apply(*f.session);

    // A reply none of whose changes could be placed.
    f.replyWith({AssistantFixture::lostChange(0), AssistantFixture::lostChange(2)},
                QStringLiteral("Ajustes de títulos"));
    f.ask(QStringLiteral("Revise os títulos da seção."), AIAssistRequest::Scope::section);

    // A pending proposal with a removal, an edit and one change set aside.
    AIAssistReply::Change removal;
    removal.kind = QStringLiteral("remove");
    removal.address = *DeckRevision::addressOfSlide(3, f.deck());
    removal.reason = QStringLiteral("Repete o slide 3.");
    AIAssistReply::Change items;
    items.kind = QStringLiteral("items");
    items.address = *DeckRevision::addressOfBlock(1, 0, f.deck());
    items.items = {QStringLiteral("Objetivo"), QStringLiteral("Caminho")};
    f.replyWith({items, removal, AssistantFixture::lostChange(1)},
                QStringLiteral("Enxugar a apresentação"));
    f.ask(QStringLiteral("O que posso cortar?"), AIAssistRequest::Scope::deck);
    // The reply also proposes an ASCII diagram for the first slide.
    AIVisualProposal visual;
    visual.visual = lumora::testing::diagramVisual(
        QStringLiteral("fluxo"), 0, AIGeneratedVisual::Format::ascii,
        QStringLiteral(
            "┌────────┐     ┌───────┐\n│ Pedido │────▶│ Envio │\n└────────┘     └───────┘"));
    visual.address = *DeckRevision::addressOfSlide(0, f.deck());
    f.session->editorial().modify([&](AIEditorialState& state) {
        state.conversations.at(0).turns.back().visuals = {visual};
    });

    f.showConversation();
    f.column->addWidget(new AIAssistantTypingView(AIAssistRequest::Scope::deck, kAccent, &f.page));
    // Lets the visual card draw its preview on the pool.
    f.page.show();
    lumora::testing::spinUntil(
        [&] { return f.views[5]->visualCards().front()->preview().has_value(); }, 5000);
    f.save("conversation");

    ASSERT_EQ(f.views.size(), 6u);
    EXPECT_EQ(f.views[1]->proposalCard()->outcomeBadge()->text(), QStringLiteral("Aplicada"));
    EXPECT_NE(f.views[3]->proposalCard()->staleLine(), nullptr);
    EXPECT_TRUE(f.views[5]->proposalCard()->live());
    ASSERT_EQ(f.views[5]->visualCards().size(), 1u);
    EXPECT_EQ(f.views[5]->visualCards().front()->proposal().id(), QStringLiteral("fluxo"));
}

TEST(ConversationPictures, AFailedReplyWithItsRetryButton) {
    PictureFixture f;
    f.open(deckText(2));
    f.script->answer = [](const AIAssistRequest&) -> AIAssistReply {
        throw AIError(QStringLiteral("Não foi possível falar com o serviço de assistência."));
    };
    f.ask(QStringLiteral("Resuma a apresentação em três frases curtas, uma por seção, e diga "
                         "qual slide pode sair."),
          AIAssistRequest::Scope::deck);
    f.showConversation();
    f.save("failed-turn");
    ASSERT_EQ(f.views.size(), 2u);
    EXPECT_TRUE(f.views[1]->retryButton()->isVisible());
}

}  // namespace
}  // namespace lumora::ui
