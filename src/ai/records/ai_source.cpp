#include "ai/records/ai_source.h"

#include "ai/records/ai_record_coding.h"
#include "platform/qstring_text.h"

namespace lumora {

using namespace AIRecordCoding;

AIJSON::Value AISourcePart::json() const {
    return {{"id", AIJSON::text(id)},
            {"location", AIJSON::text(location)},
            {"text", AIJSON::text(text)}};
}

AISourcePart AISourcePart::read(AIRecordReader& reader) {
    return {reader.requiredText("id"), reader.requiredText("location"),
            reader.requiredText("text")};
}

qsizetype AISource::characterCount() const {
    qsizetype count = 0;
    for (const AISourcePart& part : parts) {
        count += lumora::characterCount(part.text);
    }
    return count;
}

AIJSON::Value AISource::json() const {
    AIJSON::Value object = {
        {"id", AIJSON::text(id)},       {"kind", raw(kind)},           {"parts", records(parts)},
        {"title", AIJSON::text(title)}, {"warnings", texts(warnings)},
    };
    putText(object, "origin", origin);
    return object;
}

AISource AISource::read(AIRecordReader& reader) {
    AISource source;
    source.id = reader.requiredText("id");
    source.title = reader.requiredText("title");
    source.kind = readEnumeration<Kind>(reader, "kind");
    source.origin = reader.optionalText("origin");
    source.parts = readRecords<AISourcePart>(reader, "parts", true);
    source.warnings = readTexts(reader, "warnings", false);
    return source;
}

}  // namespace lumora
