// An assistant over a test session, and an in-process service that records the questions
// it is asked and answers them when the test lets it.
#pragma once

#include "ai/ai_service.h"
#include "ai/assistant/ai_assistant.h"
#include "deck/deck.h"
#include "deck/deck_revision.h"
#include "platform/ai_error.h"
#include "tests/document/session_support.h"
#include "tests/support/assist_only_service.h"
#include "tests/support/event_wait.h"

#include <QSemaphore>
#include <QStringList>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <mutex>

namespace lumora::testing {

// What the fake service shares with the test: the questions it got and how it answers.
struct ServiceScript {
    std::mutex mutex;
    std::vector<AIAssistRequest> requests;
    // Answers a question; throwing makes the call fail.
    std::function<AIAssistReply(const AIAssistRequest&)> answer = [](const AIAssistRequest&) {
        AIAssistReply reply;
        reply.answer = QStringLiteral("Resposta.");
        return reply;
    };
    // When set, every call waits for one release before answering.
    bool held = false;
    QSemaphore gate;

    std::vector<AIAssistRequest> asked() {
        std::lock_guard lock(mutex);
        return requests;
    }
};

class ScriptedService final : public AssistOnlyService {
  public:
    explicit ScriptedService(std::shared_ptr<ServiceScript> script) : script_(std::move(script)) {}

    AIAssistReply assist(const AIAssistRequest& request, const CancellationToken&) const override {
        std::function<AIAssistReply(const AIAssistRequest&)> answer;
        {
            std::lock_guard lock(script_->mutex);
            script_->requests.push_back(request);
            answer = script_->answer;
        }
        if (script_->held) {
            script_->gate.acquire();
        }
        return answer(request);
    }

  private:
    std::shared_ptr<ServiceScript> script_;
};

// Slides "# Slide i" with one paragraph "Texto i." each.
inline QString deckText(int count) {
    QStringList slides;
    for (int i = 0; i < count; ++i) {
        slides.append(QStringLiteral("# Slide %1\n\nTexto %1.").arg(i + 1));
    }
    return slides.join(QStringLiteral("\n\n---\n\n")) + QStringLiteral("\n");
}

struct AssistantFixture : SessionFixture {
    std::shared_ptr<ServiceScript> script = std::make_shared<ServiceScript>();
    AIAssistant assistant{
        AIWorkArchive(scratch.path(QStringLiteral("Assistance/current-work.json")))};

    AIServiceFactory service() {
        return [script = script]() -> std::shared_ptr<const AIService> {
            return std::make_shared<ScriptedService>(script);
        };
    }

    // Asks `question` and waits for the turn to end.
    void ask(const QString& question) {
        assistant.setQuestion(question);
        assistant.send(*session, service());
        finish();
    }
    void finish() {
        ASSERT_TRUE(waitUntil([&] { return !assistant.running(); }));
    }

    const AIEditorialState& state() { return session->editorial().state(); }
    const std::vector<AIConversationTurn>& turns() { return state().conversations.at(0).turns; }
    Deck& deck() { return session->deck(); }

    AIAssistReply::Change textChange(qint64 slide, qint64 block, const QString& text) {
        AIAssistReply::Change change;
        change.kind = QStringLiteral("text");
        change.address = *DeckRevision::addressOfBlock(block, slide, deck());
        change.text = text;
        return change;
    }
    // A change whose anchor matches nothing in the deck.
    static AIAssistReply::Change lostChange(qint64 slide) {
        AIAssistReply::Change change;
        change.kind = QStringLiteral("text");
        change.address = DeckAddress{slide, 0, QString(24, u'0')};
        change.text = QStringLiteral("perdido");
        return change;
    }
    // Makes the service answer once with these changes.
    void replyWith(std::vector<AIAssistReply::Change> changes,
                   const QString& summary = QStringLiteral("Resumo")) {
        script->answer = [changes, summary](const AIAssistRequest&) {
            AIAssistReply reply;
            reply.answer = QStringLiteral("Feito.");
            reply.changes = AIAssistReply::ChangeSet{QString(), summary, changes};
            return reply;
        };
    }
};

}  // namespace lumora::testing
