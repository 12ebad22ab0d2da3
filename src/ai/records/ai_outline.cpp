#include "ai/records/ai_outline.h"

#include "ai/records/ai_record_coding.h"

namespace lumora {

using namespace AIRecordCoding;

AIJSON::Value AIOutline::Entry::json() const {
    return {{"purpose", AIJSON::text(purpose)},
            {"source_ids", texts(sourceIds)},
            {"title", AIJSON::text(title)}};
}

AIOutline::Entry AIOutline::Entry::read(AIRecordReader& reader) {
    return {reader.requiredText("title"), reader.requiredText("purpose"),
            readTexts(reader, "sourceIds", true)};
}

AIJSON::Value AIOutline::json() const {
    return {{"slides", records(slides)}};
}

AIOutline AIOutline::read(AIRecordReader& reader) {
    return {readRecords<Entry>(reader, "slides", true)};
}

AIJSON::Value AIReview::Issue::json() const {
    return {{"message", AIJSON::text(message)},
            {"severity", AIJSON::text(severity)},
            {"slide_index", slideIndex}};
}

AIReview::Issue AIReview::Issue::read(AIRecordReader& reader) {
    return {reader.requiredInteger("slideIndex"), reader.requiredText("severity"),
            reader.requiredText("message")};
}

AIJSON::Value AIReview::json() const {
    return {{"issues", records(issues)}, {"summary", AIJSON::text(summary)}};
}

AIReview AIReview::read(AIRecordReader& reader) {
    return {reader.requiredText("summary"), readRecords<Issue>(reader, "issues", true)};
}

}  // namespace lumora
