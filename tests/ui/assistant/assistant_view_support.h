// A session with an assistant and a connection for the assistant's views: remarks and
// conversations written straight into the document's checklist, a connection configured
// towards a loopback server (or not configured), and the application's look.
#pragma once

#include "ai/ai_connection.h"
#include "ai/assistant/ai_assistant.h"
#include "deck/deck.h"
#include "deck/deck_revision.h"
#include "document/editorial/ai_editorial_checklist.h"
#include "platform/secrets/memory_secret_store.h"
#include "tests/ai/assistant/assistant_support.h"
#include "tests/document/session_support.h"
#include "tests/support/loopback_http_server.h"
#include "tests/ui/ui_support.h"

#include <QUuid>

#include <vector>

namespace lumora::testing {

// `header` followed by four slides titled "Um" … "Quatro".
inline QString fourSlides(const QString& header = {}) {
    return header + QStringLiteral(
                        "# Um\n\n---\n\n# Dois\n\ntexto\n\n---\n\n# Três\n\n---\n\n# "
                        "Quatro\n");
}

struct AssistantViewFixture : SessionFixture {
    LoopbackHTTPServer server;
    std::shared_ptr<MemorySecretStore> secrets = std::make_shared<MemorySecretStore>();
    AIConnection connection{defaults, secrets, QString()};
    AIAssistant assistant{AIWorkArchive(scratch.path(QStringLiteral("Work/current-work.json")))};
    int connects = 0;
    std::shared_ptr<ServiceScript> script = std::make_shared<ServiceScript>();

    explicit AssistantViewFixture(const QString& text = fourSlides()) {
        useAppStyle();
        open(text);
    }

    // Points the connection at the loopback server with a code long enough to count.
    void configure() {
        connection.address.set(server.url(QStringLiteral("/")).toString());
        connection.accessCode.set(QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789"));
    }
    std::function<void()> onConnect() {
        return [this] { ++connects; };
    }

    AIEditorialChecklist& checklist() { return session->editorial(); }

    // The in-process service; `held` makes it wait for `release()` before answering.
    AIServiceFactory service() {
        return [script = script]() -> std::shared_ptr<const AIService> {
            return std::make_shared<ScriptedService>(script);
        };
    }
    void release() { script->gate.release(); }
    bool finish() {
        return waitUntil([&] { return !assistant.running(); }, 5000);
    }

    // A pending remark on the slide at `slide`; answers its id.
    QUuid addRemark(qint64 slide, const QString& message = QStringLiteral("Apontamento")) {
        AIEditorialState state = checklist().state();
        AIEditorialItem item;
        item.id = QUuid::createUuid();
        item.address = *DeckRevision::addressOfSlide(slide, session->deck());
        item.message = message;
        state.items.push_back(item);
        checklist().setState(state);
        return item.id;
    }

    // A stored conversation of alternating author and assistant turns with these texts.
    QUuid addConversation(const std::vector<QString>& texts, const QDateTime& updated,
                          bool repliesFail = false) {
        AIEditorialState state = checklist().state();
        AIConversation conversation;
        conversation.id = QUuid::createUuid();
        conversation.created = updated;
        conversation.updated = updated;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            AIConversationTurn turn;
            turn.id = QUuid::createUuid();
            turn.role =
                i % 2 == 0 ? AIConversationTurn::Role::author : AIConversationTurn::Role::assistant;
            turn.text = texts[i];
            turn.date = updated;
            turn.failed = turn.role == AIConversationTurn::Role::assistant && repliesFail;
            conversation.turns.push_back(turn);
        }
        state.conversations.push_back(conversation);
        checklist().setState(state);
        return conversation.id;
    }
};

}  // namespace lumora::testing
