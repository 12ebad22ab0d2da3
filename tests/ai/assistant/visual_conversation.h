// Proposed visuals stored as the assistant would have stored them from a reply, and a
// service that keeps a turn running, for the tests of inserting visuals and of their cards.
#pragma once

#include "ai/assistant/ai_assistant.h"
#include "deck/deck_revision.h"
#include "document/editorial/ai_editorial_checklist.h"
#include "document/session/document_session.h"
#include "tests/ai/records/record_coding.h"
#include "tests/support/assist_only_service.h"

#include "platform/ai_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSemaphore>

#include <vector>

namespace lumora::testing {

inline AIGeneratedVisual diagramVisual(
    const QString& id, qint64 slide,
    AIGeneratedVisual::Format format = AIGeneratedVisual::Format::mermaid,
    const QString& source = QStringLiteral("graph TD; A-->B")) {
    return {
        id, slide, format, source, std::nullopt, std::nullopt, QStringLiteral("fluxo dos pedidos")};
}

inline AIGeneratedVisual imageVisual(const QString& id, qint64 slide,
                                     const QByteArray& picture = png(6, 4)) {
    return {id,
            slide,
            AIGeneratedVisual::Format::image,
            std::nullopt,
            QString::fromLatin1(picture.toBase64()),
            QStringLiteral("image/png"),
            QStringLiteral("um robô cozinheiro")};
}

// Replaces the session's conversations with one whose assistant turn `turn` proposes
// `visuals`: each aimed at its slide's current anchor, an image's PNG in the assistant's
// preview folder and no longer in the record.
inline void storeVisuals(DocumentSession& session, const AIAssistant& assistant, const QUuid& turn,
                         const std::vector<AIGeneratedVisual>& visuals) {
    AIConversationTurn reply;
    reply.id = turn;
    reply.role = AIConversationTurn::Role::assistant;
    reply.text = QStringLiteral("Sugestões abaixo.");
    reply.date = QDateTime::currentDateTimeUtc();
    for (const AIGeneratedVisual& visual : visuals) {
        AIVisualProposal proposal;
        proposal.visual = visual;
        if (const auto address = DeckRevision::addressOfSlide(visual.slideIndex, session.deck())) {
            proposal.address = *address;
        }
        if (visual.format == AIGeneratedVisual::Format::image) {
            const QString file =
                QDir(assistant.visualCacheDirectory())
                    .filePath(QStringLiteral("images/") + visual.id + QStringLiteral(".png"));
            QDir().mkpath(QFileInfo(file).path());
            QFile out(file);
            if (out.open(QIODevice::WriteOnly)) {
                out.write(QByteArray::fromBase64(visual.imageBase64->toLatin1()));
            }
            proposal.cachedImageURL = QUrl::fromLocalFile(file);
            proposal.visual.imageBase64.reset();
        }
        reply.visuals.push_back(proposal);
    }
    AIConversation conversation;
    conversation.id = QUuid::createUuid();
    conversation.created = conversation.updated = reply.date;
    conversation.turns = {reply};
    AIEditorialState state;
    state.conversations = {conversation};
    session.editorial().setState(state);
}

// A service that answers `reply`, once the test releases it when it is held (or the turn is
// cancelled).
class HeldService final : public AssistOnlyService {
  public:
    explicit HeldService(AIAssistReply reply = {}, bool held = true) : reply_(std::move(reply)) {
        if (!held) {
            released_.release();
        }
    }
    void release() { released_.release(); }

    AIAssistReply assist(const AIAssistRequest&, const CancellationToken& cancel) const override {
        while (!released_.tryAcquire(1, 10)) {
            if (cancel.isCancelled()) {
                throw AIError(QStringLiteral("cancelado"));
            }
        }
        return reply_;
    }

  private:
    AIAssistReply reply_;
    mutable QSemaphore released_;
};

}  // namespace lumora::testing
