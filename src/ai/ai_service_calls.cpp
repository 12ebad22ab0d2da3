// The calls of the service: method, path, body, time-out and reply cap of each, and the
// checks that must pass before anything is sent.
#include "ai/ai_service_client.h"

#include "platform/uuid_text.h"

namespace lumora {

namespace {

constexpr qint64 kSmallReply = 2'000'000;
constexpr qint64 kJobReply = 52'000'000;
constexpr qint64 kArtReply = 16'100'000;
constexpr double kJobSeconds = 25;

// The reply of the access call.
struct Access {
    bool available = false;
    std::optional<AIServiceLimits> limits;

    static Access read(AIRecordReader& reader) {
        return {reader.requiredBoolean("available"),
                reader.optionalRecord<AIServiceLimits>("limits", &AIServiceLimits::read)};
    }
};

// The id as the caller passed it, when it is a hyphenated UUID of either case.
const QString& validId(const QString& id) {
    if (!parseUuid(id)) {
        throw AIError(QStringLiteral("Identificador de trabalho inválido."));
    }
    return id;
}

template <typename R>
QByteArray body(const R& record) {
    std::optional<QByteArray> encoded = AIJSON::encode(record.json());
    if (!encoded) {
        // Only a number that is not finite cannot be written; no record takes one from
        // the service or the user.
        throw AIError(QStringLiteral("Não foi possível preparar o pedido ao serviço."));
    }
    return *encoded;
}

AIServiceCall call(QString path, QByteArray method, std::optional<QByteArray> body, double seconds,
                   qint64 maximumBytes) {
    return AIServiceCall{std::move(path), std::move(method), std::move(body),
                         std::nullopt,    seconds,           maximumBytes};
}

}  // namespace

AIServiceLimits AIServiceClient::checkAccess(const CancellationToken& cancel) const {
    const Access access =
        perform<Access>(call(QStringLiteral("v1/access"), "GET", std::nullopt, 25, kSmallReply),
                        &Access::read, cancel);
    if (!access.available) {
        throw AIError(QStringLiteral("O acesso à assistência não está ativo."));
    }
    return access.limits.value_or(AIServiceLimits());
}

AIBriefQuestion AIServiceClient::briefingQuestion(const AIBrief& brief,
                                                  const CancellationToken& cancel) const {
    return perform<AIBriefQuestion>(
        call(QStringLiteral("v1/briefing/question"), "POST", body(brief), 15, kSmallReply),
        &AIBriefQuestion::read, cancel);
}

AIJob AIServiceClient::create(const AIGenerationRequest& request, const QString& key,
                              const CancellationToken& cancel) const {
    request.validate();
    AIServiceCall created =
        call(QStringLiteral("v1/jobs"), "POST", body(request), kJobSeconds, kJobReply);
    created.key = key;
    return perform<AIJob>(created, &AIJob::read, cancel);
}

AIJob AIServiceClient::job(const QString& id, const CancellationToken& cancel) const {
    return perform<AIJob>(
        call(QStringLiteral("v1/jobs/") + validId(id), "GET", std::nullopt, kJobSeconds, kJobReply),
        &AIJob::read, cancel);
}

AIJob AIServiceClient::confirmOutline(const QString& id, const AIOutline& outline,
                                      const CancellationToken& cancel) const {
    const QString path = QStringLiteral("v1/jobs/") + validId(id) + QStringLiteral("/outline");
    return perform<AIJob>(call(path, "POST", body(outline), kJobSeconds, kJobReply), &AIJob::read,
                          cancel);
}

AIJob AIServiceClient::cancel(const QString& id, const CancellationToken& token) const {
    const QString path = QStringLiteral("v1/jobs/") + validId(id) + QStringLiteral("/cancel");
    return perform<AIJob>(call(path, "POST", std::nullopt, kJobSeconds, kJobReply), &AIJob::read,
                          token);
}

AIAssistReply AIServiceClient::assist(const AIAssistRequest& request,
                                      const CancellationToken& cancel) const {
    return perform<AIAssistReply>(
        call(QStringLiteral("v1/assist"), "POST", body(request), 300, kJobReply),
        &AIAssistReply::read, cancel);
}

AIArtReply AIServiceClient::art(const AIArtRequest& request,
                                const CancellationToken& cancel) const {
    return perform<AIArtReply>(
        call(QStringLiteral("v1/art"), "POST", body(request), 240, kArtReply), &AIArtReply::read,
        cancel);
}

AIDiagramReply AIServiceClient::diagram(const AIDiagramRequest& request,
                                        const CancellationToken& cancel) const {
    return perform<AIDiagramReply>(
        call(QStringLiteral("v1/diagram"), "POST", body(request), 180, kSmallReply),
        &AIDiagramReply::read, cancel);
}

}  // namespace lumora
