#include "ai/records/ai_generation_request.h"

#include "ai/records/ai_record_coding.h"
#include "platform/ai_error.h"
#include "platform/qstring_text.h"

#include <QSet>

namespace lumora {

using namespace AIRecordCoding;

namespace {

bool sourcesFit(const std::vector<AISource>& sources) {
    if (sources.size() > 10) {
        return false;
    }
    for (const AISource& source : sources) {
        if (trimmedWhitespaceAndNewlines(source.title).isEmpty() ||
            characterCount(source.title) > 240 || source.parts.empty() ||
            source.parts.size() > 200) {
            return false;
        }
    }
    QSet<QString> sourceIds;
    for (const AISource& source : sources) {
        if (sourceIds.contains(source.id)) {
            return false;
        }
        sourceIds.insert(source.id);
    }
    QSet<QString> partIds;
    for (const AISource& source : sources) {
        for (const AISourcePart& part : source.parts) {
            if (partIds.contains(part.id)) {
                return false;
            }
            partIds.insert(part.id);
        }
    }
    qsizetype total = 0;
    for (const AISource& source : sources) {
        for (const AISourcePart& part : source.parts) {
            const qsizetype length = characterCount(part.text);
            if (trimmedWhitespaceAndNewlines(part.text).isEmpty() || length > 12'000) {
                return false;
            }
            total += length;
        }
    }
    return total <= 80'000;
}

}  // namespace

void AIGenerationRequest::validate() const {
    if (schemaVersion != 1 || !brief.isValid() || !sourcesFit(sources)) {
        throw AIError(QStringLiteral(
            "Confira o briefing e inclua até 10 fontes, com no máximo 80.000 caracteres de "
            "material."));
    }
}

AIJSON::Value AIGenerationRequest::json() const {
    return {{"brief", brief.json()},
            {"confirm_outline", confirmOutline},
            {"schema_version", schemaVersion},
            {"sources", records(sources)}};
}

AIGenerationRequest AIGenerationRequest::read(AIRecordReader& reader) {
    AIGenerationRequest request;
    request.schemaVersion = reader.requiredInteger("schemaVersion");
    request.brief = reader.requiredRecord<AIBrief>("brief", &AIBrief::read);
    request.sources = readRecords<AISource>(reader, "sources", true);
    request.confirmOutline = reader.boolean("confirmOutline", false);
    return request;
}

}  // namespace lumora
