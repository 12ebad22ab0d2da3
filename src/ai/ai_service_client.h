// The one HTTP client through which the AI features reach the service. It holds the
// checked base address and the trimmed access code, and nothing else: every call opens its
// own network manager, sends no cookie and keeps none, uses no cache, follows no redirect,
// and reads the reply under a byte cap. Every failure reaches the caller as an AIError with
// a finished Portuguese sentence (or CancellationError when the caller cancelled). The
// access code goes only into the "Authorization" header of requests to the base address;
// it appears in no log and no message.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include "ai/ai_service.h"
#include "ai/records/ai_art.h"
#include "ai/records/ai_diagram.h"
#include "ai/records/ai_record_reader.h"
#include "platform/ai_error.h"
#include "platform/cancellation.h"

#include <functional>
#include <optional>

namespace lumora {

// One request to the service.
struct AIServiceCall {
    // Below the base address, without a leading "/", e.g. "v1/jobs".
    QString path;
    // "GET" or "POST".
    QByteArray method = "GET";
    // Already encoded with AIJSON; absent for calls without a body.
    std::optional<QByteArray> body;
    // The idempotency key; only job creation sends one.
    std::optional<QString> key;
    // The longest wait for further data; the whole exchange may take 20 seconds more.
    double seconds = 30;
    // The largest reply body accepted, in bytes.
    qint64 maximumBytes = 2'000'000;
};

class AIServiceClient final : public AIService {
  public:
    // `endpoint` is the address the connection settings accepted (https, or http to a
    // loopback host; path empty or "/"); `token` the trimmed, non-empty access code.
    AIServiceClient(QUrl endpoint, QString token);

    const QUrl& endpoint() const { return endpoint_; }

    // The calls of the service, each with its method, path, time-out and reply cap.
    AIServiceLimits checkAccess(const CancellationToken& cancel = {}) const override;
    AIBriefQuestion briefingQuestion(const AIBrief& brief,
                                     const CancellationToken& cancel = {}) const override;
    AIJob create(const AIGenerationRequest& request, const QString& key,
                 const CancellationToken& cancel = {}) const override;
    AIJob job(const QString& id, const CancellationToken& cancel = {}) const override;
    AIJob confirmOutline(const QString& id, const AIOutline& outline,
                         const CancellationToken& cancel = {}) const override;
    AIJob cancel(const QString& id, const CancellationToken& cancel = {}) const override;
    AIAssistReply assist(const AIAssistRequest& request,
                         const CancellationToken& cancel = {}) const override;
    // The picture is not checked here: callers run AIArtReply::imageData().
    AIArtReply art(const AIArtRequest& request, const CancellationToken& cancel = {}) const;
    // The source is not checked here: callers run AIDiagramReply::validatedSource().
    AIDiagramReply diagram(const AIDiagramRequest& request,
                           const CancellationToken& cancel = {}) const;

    // Sends the call and returns the body of a 2xx reply read by `read`. Blocks the calling
    // thread, which must not be the main thread: it runs an event loop of its own for the
    // exchange, so it is meant for a pool thread, where the reply is decoded too. A call
    // shares nothing with any other, so one client may serve several threads at once.
    // Throws AIError with one of the sentences below, or CancellationError once `cancel`
    // is cancelled (the exchange is aborted).
    template <typename T>
    T perform(const AIServiceCall& call, const std::function<T(AIRecordReader&)>& read,
              const CancellationToken& cancel = {}) const {
        const QByteArray body = exchange(call, cancel);
        try {
            return AIRecordReader::decode<T>(body, read);
        } catch (const AIRecordDecodingError&) {
            throw AIError(incompatibleReplySentence());
        } catch (const AIError&) {
            // A record's own check failing while it is read is an incompatible reply too.
            throw AIError(incompatibleReplySentence());
        }
    }

    // The body of a 2xx reply, unread; the other failures as for perform.
    QByteArray exchange(const AIServiceCall& call, const CancellationToken& cancel = {}) const;

    static QString incompatibleReplySentence();
    static QString tooLargeSentence();
    // "O serviço não conseguiu atender agora ({status}). …"
    static QString statusSentence(int status);

  private:
    QUrl endpoint_;
    QString token_;
};

}  // namespace lumora
