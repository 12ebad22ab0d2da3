#include "ai/records/ai_generated_visual.h"

#include "ai/records/ai_art.h"
#include "ai/records/ai_record_coding.h"
#include "platform/ai_error.h"
#include "platform/qstring_text.h"

namespace lumora {

using namespace AIRecordCoding;

void AIGeneratedVisual::validate() const {
    if (slideIndex < 0 || slideIndex > 199 || id.isEmpty() || characterCount(id) > 80 ||
        trimmedWhitespaceAndNewlines(prompt).isEmpty() || characterCount(prompt) > 4000) {
        throw AIError(QStringLiteral("O serviço retornou um recurso visual inválido."));
    }
    if (format == Format::image) {
        if (source) {
            throw AIError(QStringLiteral("Uma imagem gerada não contém código de diagrama."));
        }
        AIArtReply{QStringLiteral("art"), imageBase64.value_or(QString()),
                   mimeType.value_or(QString())}
            .imageData();
        return;
    }
    if (!source || trimmedWhitespaceAndNewlines(*source).isEmpty() ||
        characterCount(*source) > 20'000 || source->contains(QChar(u'\0')) || imageBase64 ||
        mimeType) {
        throw AIError(QStringLiteral("O serviço retornou um diagrama inválido."));
    }
}

QString AIGeneratedVisual::label(Format format) {
    switch (format) {
        case Format::ascii:
            return QStringLiteral("Diagrama ASCII");
        case Format::mermaid:
            return QStringLiteral("Diagrama Mermaid");
        case Format::image:
            break;
    }
    return QStringLiteral("Imagem");
}

AIJSON::Value AIGeneratedVisual::json() const {
    AIJSON::Value object = {{"format", raw(format)},
                            {"id", AIJSON::text(id)},
                            {"prompt", AIJSON::text(prompt)},
                            {"slide_index", slideIndex}};
    putText(object, "source", source);
    putText(object, "image_base64", imageBase64);
    putText(object, "mime_type", mimeType);
    return object;
}

AIGeneratedVisual AIGeneratedVisual::read(AIRecordReader& reader) {
    AIGeneratedVisual visual;
    visual.id = reader.requiredText("id");
    visual.slideIndex = reader.requiredInteger("slideIndex");
    visual.format = readEnumeration<Format>(reader, "format");
    visual.source = reader.optionalText("source");
    visual.imageBase64 = reader.optionalText("imageBase64");
    visual.mimeType = reader.optionalText("mimeType");
    visual.prompt = reader.requiredText("prompt");
    return visual;
}

}  // namespace lumora
