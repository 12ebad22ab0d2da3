#include "ai/records/ai_diagram.h"

#include "ai/records/ai_record_coding.h"
#include "base/text.h"
#include "platform/ai_error.h"
#include "platform/qstring_text.h"
#include "platform/uuid_text.h"

namespace lumora {

using namespace AIRecordCoding;

QString AIDiagramReply::validatedSource(AIDiagramRequest::Format expectedFormat) const {
    if (!parseUuid(operation) || format != expectedFormat ||
        trimmedWhitespaceAndNewlines(source).isEmpty() || characterCount(source) > 20'000 ||
        source.contains(QChar(u'\0'))) {
        throw AIError(QStringLiteral("O serviço retornou um diagrama inválido. Tente novamente."));
    }
    qsizetype start = 0;
    qsizetype end = source.size();
    while (start < end && base::text::isNewline(source.at(start).unicode())) {
        ++start;
    }
    while (end > start && base::text::isNewline(source.at(end - 1).unicode())) {
        --end;
    }
    return source.mid(start, end - start);
}

AIJSON::Value AIDiagramRequest::json() const {
    return {{"format", raw(format)},
            {"prompt", AIJSON::text(prompt)},
            {"slide_context", AIJSON::text(slideContext)}};
}

AIDiagramRequest AIDiagramRequest::read(AIRecordReader& reader) {
    return {reader.requiredText("prompt"), reader.requiredText("slideContext"),
            readEnumeration<Format>(reader, "format")};
}

AIJSON::Value AIDiagramReply::json() const {
    return {{"format", raw(format)},
            {"operation", AIJSON::text(operation)},
            {"source", AIJSON::text(source)}};
}

AIDiagramReply AIDiagramReply::read(AIRecordReader& reader) {
    return {reader.requiredText("operation"),
            readEnumeration<AIDiagramRequest::Format>(reader, "format"),
            reader.requiredText("source")};
}

}  // namespace lumora
