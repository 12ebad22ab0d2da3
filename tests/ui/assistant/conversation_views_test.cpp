// The turn view, the proposal card and the typing indicator over a real assistant and
// session, with the in-process service of the assistant's own tests answering.
#include "ui/assistant/ai_assistant_typing_view.h"
#include "ui/assistant/ai_conversation_turn_view.h"
#include "ui/assistant/ai_proposal_card.h"
#include "ui/assistant/assistant_avatar.h"
#include "ui/assistant/conversation_style.h"

#include "ai/ai_connection.h"
#include "platform/secrets/memory_secret_store.h"
#include "tests/ai/assistant/assistant_support.h"
#include "tests/support/test_output.h"
#include "ui/controls/control_style.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QEnterEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace lumora::ui {
namespace {

using lumora::testing::AssistantFixture;
using lumora::testing::deckText;
using Role = AIConversationTurn::Role;
using Scope = AIAssistRequest::Scope;
using Item = AIConversationProposal::Item;

const QColor kAccent(0x2D, 0xD4, 0xA8);

struct ViewFixture : AssistantFixture {
    MemoryDefaults connectionDefaults;
    AIConnection connection{connectionDefaults, std::make_shared<MemorySecretStore>(), QString()};

    std::unique_ptr<AIConversationTurnView> view(const AIConversationTurn& turn) {
        auto made = std::make_unique<AIConversationTurnView>(turn, *session, assistant, connection,
                                                             kAccent);
        made->resize(420, made->sizeHint().height());
        made->show();
        settle();
        return made;
    }
    std::unique_ptr<AIProposalCard> card(const AIConversationProposal& proposal, bool live) {
        auto made = std::make_unique<AIProposalCard>(proposal, live, *session, assistant, kAccent);
        made->resize(380, made->sizeHint().height());
        made->show();
        settle();
        return made;
    }
    // Lets the views' queued refreshes run.
    static void settle() { lumora::testing::runEvents(20); }

    void failWith(const QString& message) {
        script->answer = [message](const AIAssistRequest&) -> AIAssistReply {
            throw AIError(message);
        };
    }
    // A two-slide deck whose first question failed; answers the failed reply.
    AIConversationTurn failedReply(const QString& message = QStringLiteral("Falhou.")) {
        open(deckText(2));
        failWith(message);
        ask(QStringLiteral("Pergunta"));
        return turns().back();
    }
    // A three-slide deck whose first question was answered with one located change; answers
    // the view of the reply, its card live.
    std::unique_ptr<AIConversationTurnView> liveReply() {
        open(deckText(3));
        replyWith({textChange(0, 1, QStringLiteral("Novo."))});
        ask(QStringLiteral("Reescreva"));
        return view(turns().back());
    }
};

AIConversationTurn authorTurn() {
    AIConversationTurn turn;
    turn.id = QUuid::createUuid();
    turn.role = Role::author;
    turn.text = QStringLiteral("Como melhorar este slide?");
    turn.date = QDateTime(QDate(2026, 3, 2), QTime(14, 5));
    return turn;
}

// The text a chip shows, whichever form it has.
QString chipText(const AIConversationTurnView& view) {
    if (view.slideChip() != nullptr) {
        return view.slideChip()->text();
    }
    const auto* label = dynamic_cast<SymbolLabel*>(view.chip());
    return label != nullptr ? label->text() : QStringLiteral("<none>");
}

QString chipSymbol(const AIConversationTurnView& view) {
    const auto* label = dynamic_cast<SymbolLabel*>(view.chip());
    return label != nullptr ? label->symbol() : QString();
}

// SymbolLabel has no meta-object of its own, so findChildren cannot tell it apart.
std::vector<SymbolLabel*> symbolLabels(const QWidget* parent) {
    std::vector<SymbolLabel*> found;
    for (QWidget* child : parent->findChildren<QWidget*>()) {
        if (auto* label = dynamic_cast<SymbolLabel*>(child)) {
            found.push_back(label);
        }
    }
    return found;
}

void hover(QWidget* widget, bool inside) {
    if (inside) {
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(widget, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(widget, &leave);
    }
}

TEST(ConversationTurnView, TheAuthorsChipSaysWhatTheQuestionWasAbout) {
    struct Case {
        const char* name;
        std::optional<std::int64_t> issues;
        std::optional<std::int64_t> slide;
        std::optional<Scope> scope;
        QString text;
        QString symbol;  // empty for the slide button
    };
    const Case cases[] = {
        {"one remark", 1, std::nullopt, std::nullopt, QStringLiteral("Checklist · 1 apontamento"),
         QStringLiteral("checklist")},
        {"no remark", 0, std::nullopt, std::nullopt, QStringLiteral("Checklist · 0 apontamentos"),
         QStringLiteral("checklist")},
        {"remarks win over the slide", 3, 2, Scope::slide,
         QStringLiteral("Checklist · 3 apontamentos"), QStringLiteral("checklist")},
        {"slide and scope",
         std::nullopt,
         2,
         Scope::section,
         QStringLiteral("Slide 3 · Esta seção"),
         {}},
        {"slide without scope", std::nullopt, 0, std::nullopt, QStringLiteral("Slide 1 · "), {}},
        {"slide past the deck", std::nullopt, 5, Scope::deck,
         QStringLiteral("Apresentação inteira"), QStringLiteral("rectangle.stack")},
        {"nothing", std::nullopt, std::nullopt, std::nullopt, QStringLiteral("<none>"), {}},
    };
    ViewFixture f;
    f.open(deckText(5));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AIConversationTurn turn = authorTurn();
        turn.editorialIssues = c.issues;
        turn.slide = c.slide;
        turn.scope = c.scope;
        const auto view = f.view(turn);
        EXPECT_EQ(chipText(*view), c.text);
        EXPECT_EQ(chipSymbol(*view), c.symbol);
        EXPECT_EQ(view->copyButton(), nullptr);
    }
}

TEST(ConversationTurnView, TheSlideChipSelectsItsSlideUntilTheDeckShrinks) {
    ViewFixture f;
    f.open(deckText(5));
    AIConversationTurn turn = authorTurn();
    turn.slide = 2;
    turn.scope = Scope::section;
    const auto view = f.view(turn);
    ASSERT_NE(view->slideChip(), nullptr);
    EXPECT_EQ(view->slideChip()->toolTip(), QStringLiteral("Ir para o slide 3"));
    view->slideChip()->click();
    EXPECT_EQ(f.session->index(), 2);

    f.open(deckText(2));
    ViewFixture::settle();
    EXPECT_EQ(view->slideChip(), nullptr);
    EXPECT_EQ(chipText(*view), QStringLiteral("Esta seção"));
    EXPECT_EQ(chipSymbol(*view), QStringLiteral("rectangle.stack"));
}

TEST(ConversationTurnView, RepliesShowInlineMarkdownAndCopyTheirSource) {
    ViewFixture f;
    f.open(deckText(2));
    const QString markdown =
        QStringLiteral("# Título\nUse **negrito** e `código`.\n\n- item [site](https://a.example)");
    f.script->answer = [markdown](const AIAssistRequest&) {
        AIAssistReply reply;
        reply.answer = markdown;
        return reply;
    };
    f.ask(QStringLiteral("Pergunta"));
    const auto reply = f.view(f.turns().back());

    QTextDocument shown;
    shown.setHtml(reply->bodyLabel()->text());
    EXPECT_EQ(shown.toPlainText(),
              QStringLiteral("# Título\nUse negrito e código.\n\n- item site"));
    EXPECT_TRUE(reply->bodyLabel()->text().contains(QStringLiteral("<b>negrito</b>")));

    // The copy button shows only while the pointer is over the reply.
    ASSERT_NE(reply->copyButton(), nullptr);
    hover(reply.get(), false);
    EXPECT_FALSE(reply->copyButton()->isVisible());
    hover(reply.get(), true);
    EXPECT_TRUE(reply->copyButton()->isVisible());
    QGuiApplication::clipboard()->setText(QStringLiteral("antes"));
    reply->copyButton()->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), markdown);
    hover(reply.get(), false);
    EXPECT_FALSE(reply->copyButton()->isVisible());

    const auto menu = reply->copyMenu();
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().front()->text(), QStringLiteral("Copiar"));
    QGuiApplication::clipboard()->setText(QStringLiteral("antes"));
    menu->actions().front()->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), markdown);

    // The author's bubble copies the question as typed.
    const auto question = f.view(f.turns().front());
    question->copyMenu()->actions().front()->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Pergunta"));
}

TEST(ConversationTurnView, AFailedLastReplyOffersRetryUnlessARequestRuns) {
    ViewFixture f;
    const AIConversationTurn failed = f.failedReply();
    ASSERT_TRUE(failed.failed);
    const auto view = f.view(failed);
    EXPECT_EQ(view->copyButton(), nullptr);
    hover(view.get(), true);
    EXPECT_EQ(view->copyButton(), nullptr);
    ASSERT_NE(view->retryButton(), nullptr);
    EXPECT_TRUE(view->retryButton()->isVisible());
    EXPECT_FALSE(view->checklistHint()->isVisible());

    // While any request runs, no button.
    f.script->held = true;
    f.script->answer = [](const AIAssistRequest&) {
        AIAssistReply reply;
        reply.answer = QStringLiteral("Agora sim.");
        return reply;
    };
    f.assistant.retry(failed.id, *f.session, f.service());
    ASSERT_TRUE(f.assistant.running());
    ViewFixture::settle();
    EXPECT_FALSE(view->retryButton()->isVisible());
    f.script->gate.release();
    f.finish();
    ViewFixture::settle();
    // The retry replaced the failed turn: it is no longer the last turn.
    EXPECT_FALSE(view->retryButton()->isVisible());
    EXPECT_FALSE(f.turns().back().failed);
}

TEST(ConversationTurnView, TheRetryButtonAsksAgain) {
    ViewFixture f;
    const QUuid failedID = f.failedReply().id;
    const auto view = f.view(f.turns().back());
    // Through the window's connection, which is not configured: the new request fails too,
    // as a new failed turn in the old one's place.
    view->retryButton()->click();
    f.finish();
    ASSERT_EQ(f.turns().size(), 2u);
    EXPECT_TRUE(f.turns().back().failed);
    EXPECT_NE(f.turns().back().id, failedID);
}

TEST(ConversationTurnView, AFailedChecklistAnswerShowsTheHintAndAnEarlierFailureNothing) {
    ViewFixture f;
    const AIConversationTurn firstFailure = f.failedReply();

    // A question from the checklist: an author turn with a remark count, then its failure.
    f.session->editorial().modify([](AIEditorialState& state) {
        AIConversationTurn question = authorTurn();
        question.editorialIssues = 2;
        AIConversationTurn failure;
        failure.id = QUuid::createUuid();
        failure.role = Role::assistant;
        failure.text = QStringLiteral("Falhou de novo.");
        failure.date = QDateTime::currentDateTime();
        failure.failed = true;
        state.conversations.at(0).turns.push_back(question);
        state.conversations.at(0).turns.push_back(failure);
    });
    const auto earlier = f.view(firstFailure);
    const auto last = f.view(f.turns().back());
    EXPECT_FALSE(earlier->retryButton()->isVisible());
    EXPECT_FALSE(earlier->checklistHint()->isVisible());
    EXPECT_FALSE(last->retryButton()->isVisible());
    EXPECT_TRUE(last->checklistHint()->isVisible());
    EXPECT_EQ(last->checklistHint()->text(),
              QStringLiteral("Selecione os apontamentos no checklist e peça de novo."));

    // Without a shown conversation a failure shows only its label.
    f.assistant.startConversation();
    ViewFixture::settle();
    EXPECT_FALSE(last->checklistHint()->isVisible());
}

TEST(ConversationTurnView, OnlyThePendingProposalIsLiveAndItsButtonsDecide) {
    ViewFixture f;
    auto document = f.open(deckText(3));
    f.replyWith({f.textChange(0, 1, QStringLiteral("Novo texto."))}, QStringLiteral("Primeira"));
    f.ask(QStringLiteral("Reescreva"));
    const AIConversationTurn first = f.turns().back();
    f.replyWith({f.textChange(1, 1, QStringLiteral("Outro texto."))}, QStringLiteral("Segunda"));
    f.ask(QStringLiteral("Mais"));
    const AIConversationTurn second = f.turns().back();

    const auto older = f.view(f.turns()[1]);
    const auto newer = f.view(second);
    ASSERT_NE(older->proposalCard(), nullptr);
    ASSERT_NE(newer->proposalCard(), nullptr);
    EXPECT_NE(first.id, second.id);
    EXPECT_FALSE(older->proposalCard()->live());
    EXPECT_EQ(older->proposalCard()->outcomeBadge()->text(), QStringLiteral("Não aplicada"));
    EXPECT_TRUE(newer->proposalCard()->live());
    EXPECT_TRUE(newer->proposalCard()->applyButton()->isEnabled());
    EXPECT_EQ(newer->proposalCard()->undoHint()->text(),
              QStringLiteral("Aplicar entra no desfazer do documento (Ctrl+Z)."));

    newer->proposalCard()->applyButton()->click();
    EXPECT_TRUE(document->text().contains(QStringLiteral("Outro texto.")));
    EXPECT_EQ(f.undo.text(f.undo.count() - 1), QStringLiteral("Aplicar alterações do assistente"));
    newer->setTurn(f.turns().back());
    ViewFixture::settle();
    AIProposalCard* card = newer->proposalCard();
    EXPECT_FALSE(card->live());
    EXPECT_EQ(card->outcomeBadge()->text(), QStringLiteral("Aplicada"));
    EXPECT_EQ(card->outcomeBadge()->symbol(), QStringLiteral("checkmark.circle.fill"));
    EXPECT_EQ(card->outcomeBadge()->color(), systemGreen());
    EXPECT_EQ(card->applyButton(), nullptr);
}

TEST(ProposalCard, ANewQuestionEndsTheLiveCard) {
    ViewFixture f;
    const auto reply = f.liveReply();
    AIProposalCard* card = reply->proposalCard();
    ASSERT_TRUE(card->live());
    EXPECT_EQ(card->borderWidth(), 1.0);

    f.script->held = true;
    f.assistant.setQuestion(QStringLiteral("Outra"));
    f.assistant.send(*f.session, f.service());
    ViewFixture::settle();
    // Sending superseded the proposal; the view follows once handed the new record.
    reply->setTurn(f.turns()[1]);
    ViewFixture::settle();
    EXPECT_FALSE(reply->proposalCard()->live());
    f.script->gate.release();
    f.finish();
}

TEST(ProposalCard, DiscardingALiveProposalLeavesADiscardedRecord) {
    ViewFixture f;
    const auto reply = f.liveReply();
    ASSERT_TRUE(reply->proposalCard()->live());
    reply->proposalCard()->discardButton()->click();
    EXPECT_EQ(f.turns().back().proposal->outcome, AIProposalOutcome::discarded);
    EXPECT_TRUE(f.assistant.proposal().empty());
    reply->setTurn(f.turns().back());
    ViewFixture::settle();
    AIProposalCard* card = reply->proposalCard();
    EXPECT_FALSE(card->live());
    EXPECT_EQ(card->outcomeBadge()->text(), QStringLiteral("Descartada"));
    EXPECT_EQ(card->outcomeBadge()->symbol(), QStringLiteral("xmark.circle"));
    EXPECT_EQ(card->borderWidth(), 0.5);
}

TEST(ProposalCard, ShowsItsChangesByKindAndTheStaleCount) {
    ViewFixture f;
    f.open(deckText(3));
    AIConversationProposal proposal;
    proposal.summary = QStringLiteral("Ajustes");
    proposal.items = {
        Item{QStringLiteral("Remover o slide 2"), QStringLiteral("Repetido"),
             QStringLiteral("Slide 2"), QStringLiteral("remove")},
        Item{QStringLiteral("Slide 1 · bloco 1"), QString(), QStringLiteral("Texto"),
             QStringLiteral("Remove")},
        Item{QStringLiteral("Slide 1 · notas"), QString(), QStringLiteral("Notas"), std::nullopt},
    };
    proposal.stale = 2;
    proposal.outcome = AIProposalOutcome::superseded;
    const auto card = f.card(proposal, false);
    EXPECT_EQ(card->countLabel()->text(), QStringLiteral("3"));
    const QList<QWidget*> blocks = card->itemBlocks();
    ASSERT_EQ(blocks.size(), 3);
    // Only the exact kind "remove" is a removal, in red with the preview struck through.
    const auto removal = symbolLabels(blocks[0]);
    ASSERT_EQ(removal.size(), 1);
    EXPECT_EQ(removal.front()->symbol(), QStringLiteral("minus.circle"));
    EXPECT_EQ(removal.front()->color(), systemRed());
    EXPECT_TRUE(symbolLabels(blocks[1]).empty());
    // Place and preview; the reason only when there is one.
    EXPECT_EQ(blocks[0]->findChildren<QLabel*>(Qt::FindDirectChildrenOnly).size(), 2);
    EXPECT_EQ(blocks[2]->findChildren<QLabel*>(Qt::FindDirectChildrenOnly).size(), 2);
    EXPECT_EQ(card->staleLine()->text(),
              QStringLiteral("2 alterações não cabem mais: você editou esses trechos enquanto a "
                             "resposta vinha."));
    EXPECT_EQ(card->outcomeBadge()->text(), QStringLiteral("Não aplicada"));
    EXPECT_EQ(card->outcomeBadge()->symbol(), QStringLiteral("circle.dashed"));
    EXPECT_EQ(card->applyButton(), nullptr);

    // Collapsing hides every item and says what the header now does.
    EXPECT_EQ(card->header()->accessibleName(), QStringLiteral("Ajustes, 3 alterações"));
    EXPECT_EQ(card->header()->accessibleDescription(), QStringLiteral("Recolhe as alterações"));
    card->header()->click();
    EXPECT_FALSE(card->expanded());
    EXPECT_TRUE(card->itemBlocks().isEmpty());
    EXPECT_EQ(card->header()->accessibleDescription(), QStringLiteral("Mostra as alterações"));
}

TEST(ProposalCard, StaleLineAndCountFollowTheRecord) {
    EXPECT_EQ(AIProposalCard::staleText(1),
              QStringLiteral("1 alteração não cabe mais: você editou esse trecho enquanto a "
                             "resposta vinha."));
    ViewFixture f;
    f.open(deckText(1));
    AIConversationProposal empty;
    empty.summary = QStringLiteral("Nada coube");
    empty.stale = 0;
    empty.outcome = AIProposalOutcome::pending;
    const auto card = f.card(empty, false);
    // No count, no item, no stale line; pending but not live reads as not applied.
    EXPECT_EQ(card->countLabel(), nullptr);
    EXPECT_TRUE(card->itemBlocks().isEmpty());
    EXPECT_EQ(card->staleLine(), nullptr);
    EXPECT_EQ(card->outcomeBadge()->text(), QStringLiteral("Não aplicada"));
}

TEST(AssistantTypingView, ReadsItsScopeAndPulsesBetweenItsBounds) {
    AIAssistantTypingView typing(Scope::deck, kAccent);
    EXPECT_EQ(typing.readingLabel()->text(), QStringLiteral("Lendo a apresentação…"));
    EXPECT_EQ(typing.accessibleName(), QStringLiteral("O assistente está respondendo"));
    EXPECT_EQ(AIAssistantTypingView::readingText(Scope::slide),
              QStringLiteral("Lendo este slide…"));
    double lowest = 1;
    double highest = 0;
    for (int step = 0; step < 2000; ++step) {
        for (int dot = 0; dot < 3; ++dot) {
            const double opacity = AIAssistantTypingView::dotOpacity(step * 0.001, dot);
            lowest = std::min(lowest, opacity);
            highest = std::max(highest, opacity);
        }
    }
    EXPECT_DOUBLE_EQ(lowest, 0.3);
    EXPECT_NEAR(highest, 1.0, 1e-5);
    // Each dot trails the one before by 0.7 rad.
    EXPECT_DOUBLE_EQ(AIAssistantTypingView::dotOpacity(1.0, 1),
                     AIAssistantTypingView::dotOpacity(1.0 - 0.7 / 4, 0));

    EXPECT_FALSE(typing.animating());
    typing.show();
    EXPECT_TRUE(typing.animating());
    typing.hide();
    EXPECT_FALSE(typing.animating());

    const auto failed = std::unique_ptr<AssistantAvatar>(avatar(true, kAccent));
    EXPECT_EQ(failed->color(), systemOrange());
    EXPECT_EQ(std::unique_ptr<AssistantAvatar>(avatar(false, kAccent))->color(), kAccent);
}

}  // namespace
}  // namespace lumora::ui
