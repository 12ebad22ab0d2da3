#include "ai/records/ai_job.h"

#include "ai/records/ai_record_coding.h"

namespace lumora {

using namespace AIRecordCoding;

bool isTerminal(AIJob::Status status) {
    return status == AIJob::Status::completed || status == AIJob::Status::failed ||
           status == AIJob::Status::cancelled;
}

AIJSON::Value AIJob::Usage::json() const {
    return {{"input_tokens", inputTokens}, {"output_tokens", outputTokens}, {"requests", requests}};
}

AIJob::Usage AIJob::Usage::read(AIRecordReader& reader) {
    return {reader.requiredInteger("inputTokens"), reader.requiredInteger("outputTokens"),
            reader.requiredInteger("requests")};
}

AIJSON::Value AIJob::Research::json() const {
    return {{"sources", records(sources)}};
}

AIJob::Research AIJob::Research::read(AIRecordReader& reader) {
    return {readRecords<AISource>(reader, "sources", true)};
}

AIJSON::Value AIJob::json() const {
    AIJSON::Value object = {{"created_at", createdAt},
                            {"id", AIJSON::text(id)},
                            {"status", raw(status)},
                            {"usage", usage.json()}};
    if (research) {
        object["research"] = research->json();
    }
    if (outline) {
        object["outline"] = outline->json();
    }
    if (draft) {
        object["draft"] = draft->json();
    }
    if (review) {
        object["review"] = review->json();
    }
    putText(object, "error", error);
    return object;
}

AIJob AIJob::read(AIRecordReader& reader) {
    AIJob job;
    job.id = reader.requiredText("id");
    job.status = readEnumeration<Status>(reader, "status");
    job.createdAt = reader.requiredReal("createdAt");
    job.research = reader.optionalRecord<Research>("research", &Research::read);
    job.outline = reader.optionalRecord<AIOutline>("outline", &AIOutline::read);
    job.draft = reader.optionalRecord<AIDraft>("draft", &AIDraft::read);
    job.review = reader.optionalRecord<AIReview>("review", &AIReview::read);
    job.error = reader.optionalText("error");
    job.usage = reader.requiredRecord<Usage>("usage", &Usage::read);
    return job;
}

}  // namespace lumora
