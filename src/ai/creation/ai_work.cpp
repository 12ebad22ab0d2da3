#include "ai/creation/ai_work.h"

#include "ai/records/ai_record_coding.h"

namespace lumora {

namespace {

template <typename T>
T decodeRecord(const QByteArray& bytes) {
    return AIRecordReader::decode<T>(bytes, &T::read);
}

}  // namespace

AIJSON::Value AIWork::json() const {
    AIJSON::Value object = AIJSON::Value::object();
    object["request"] = request.json();
    object["endpoint"] = AIJSON::text(endpoint);
    object["key"] = AIJSON::text(key);
    if (job) {
        object["job"] = job->json();
    }
    if (editorialState) {
        object["editorial_state"] = editorialState->json();
    }
    AIRecordCoding::putText(object, "corrected_markdown", correctedMarkdown);
    return object;
}

AIWork AIWork::read(AIRecordReader& reader) {
    AIWork work;
    work.request =
        reader.requiredRecord<AIGenerationRequest>("request", &AIGenerationRequest::read);
    work.endpoint = reader.requiredText("endpoint");
    work.key = reader.requiredText("key");
    work.job = reader.optionalRecord<AIJob>("job", &AIJob::read);
    work.editorialState =
        reader.optionalRecord<AIEditorialState>("editorialState", &AIEditorialState::read);
    work.correctedMarkdown = reader.optionalText("correctedMarkdown");
    return work;
}

AIWork AIWork::decode(const QByteArray& bytes) {
    return decodeRecord<AIWork>(bytes);
}

AIJSON::Value AIWorkDraft::json() const {
    AIJSON::Value object = AIJSON::Value::object();
    object["id"] = AIJSON::text(id);
    object["saved_at"] = savedAt;
    object["work"] = work.json();
    return object;
}

AIWorkDraft AIWorkDraft::read(AIRecordReader& reader) {
    AIWorkDraft draft;
    draft.id = reader.requiredText("id");
    draft.savedAt = reader.requiredReal("savedAt");
    draft.work = reader.requiredRecord<AIWork>("work", &AIWork::read);
    return draft;
}

AIWorkDraft AIWorkDraft::decode(const QByteArray& bytes) {
    return decodeRecord<AIWorkDraft>(bytes);
}

QString draftStatusLabel(const std::optional<AIJob>& job) {
    if (!job) {
        return QStringLiteral("Aguardando envio");
    }
    switch (job->status) {
        case AIJob::Status::queued:
            return QStringLiteral("Aguardando o serviço");
        case AIJob::Status::researching:
            return QStringLiteral("Pesquisando material na web");
        case AIJob::Status::planning:
            return QStringLiteral("Planejando a narrativa");
        case AIJob::Status::composing:
            return QStringLiteral("Compondo os slides");
        case AIJob::Status::reviewing:
            return QStringLiteral("Revisando o conteúdo");
        case AIJob::Status::completed:
            return QStringLiteral("Sua primeira versão está pronta");
        case AIJob::Status::failed:
            return QStringLiteral("Geração interrompida");
        case AIJob::Status::cancelled:
            return QStringLiteral("Geração cancelada");
        case AIJob::Status::awaitingOutline:
            return QStringLiteral("Confira o roteiro para continuar");
    }
    return {};
}

AIDraftSummary AIDraftSummary::of(const AIWorkDraft& draft) {
    return AIDraftSummary{draft.id, draft.work.request.brief.topic, draft.savedAt,
                          draftStatusLabel(draft.work.job)};
}

}  // namespace lumora
