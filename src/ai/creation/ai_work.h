// The generation in progress as the work file stores it, a parked generation as a draft
// file stores it, and the row the drafts list shows for one draft. Both files are one
// compact AI JSON object; keys the records do not know are ignored when read and are not
// written back.
#pragma once

#include "ai/records/ai_generation_request.h"
#include "ai/records/ai_job.h"
#include "ai/records/ai_json.h"
#include "ai/records/ai_record_reader.h"
#include "ai/records/ai_editorial_state.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace lumora {

struct AIWork {
    // The validated request that started the job.
    AIGenerationRequest request;
    // The service address the job was created at; resuming talks to this address only.
    QString endpoint;
    // The idempotency key of the job's creation, an upper-case UUID text; also names the
    // generation's visuals folder.
    QString key;
    // The last job state received; absent until the service first replied.
    std::optional<AIJob> job;
    // The review checklist and conversations, once the review sheet stored them.
    std::optional<AIEditorialState> editorialState;
    // The deck's Markdown as adjusted in the review sheet.
    std::optional<QString> correctedMarkdown;

    bool operator==(const AIWork&) const = default;

    AIJSON::Value json() const;
    static AIWork read(AIRecordReader& reader);
    // Throws AIRecordDecodingError for anything but one readable work object.
    static AIWork decode(const QByteArray& bytes);
};

struct AIWorkDraft {
    // An upper-case UUID text, also the draft file's name.
    QString id;
    // Seconds since 1970-01-01 00:00 UTC, with fractions.
    double savedAt = 0;
    AIWork work;

    bool operator==(const AIWorkDraft&) const = default;

    AIJSON::Value json() const;
    static AIWorkDraft read(AIRecordReader& reader);
    // Throws AIRecordDecodingError for anything but one readable draft object.
    static AIWorkDraft decode(const QByteArray& bytes);
};

struct AIDraftSummary {
    QString id;
    // The brief's topic, unchanged (may be empty).
    QString topic;
    double savedAt = 0;
    // Where the parked job stood, in the user's words.
    QString statusLabel;

    bool operator==(const AIDraftSummary&) const = default;

    static AIDraftSummary of(const AIWorkDraft& draft);
};

// "Aguardando envio" before the first reply, else the label of the job's stage.
QString draftStatusLabel(const std::optional<AIJob>& job);

}  // namespace lumora
