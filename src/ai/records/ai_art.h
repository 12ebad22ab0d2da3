// The records of the art call: what picture the system asks for, and the picture the
// service answers with, which imageData() turns into trusted PNG bytes.
#pragma once

#include <QByteArray>
#include <QString>

#include "ai/records/ai_json.h"
#include "ai/records/ai_record_reader.h"
#include "deck/raw_enum.h"

#include <optional>

namespace lumora {

struct AIArtRequest {
    enum class Style { illustration, photo };

    QString prompt;
    QString slideContext;
    Style style = Style::illustration;
    // PNG bytes as standard Base64 text; absent when the service draws from the prompt alone.
    std::optional<QString> referenceImageBase64;

    bool operator==(const AIArtRequest&) const = default;

    AIJSON::Value json() const;
    static AIArtRequest read(AIRecordReader& reader);
};

struct AIArtReply {
    // The service's name for what it did; carried, not checked.
    QString operation;
    QString imageBase64;
    QString mimeType;

    bool operator==(const AIArtReply&) const = default;

    // The decoded PNG bytes, exactly as decoded. Throws AIError "O serviço retornou uma
    // imagem inválida." for another media type than "image/png", Base64 text over
    // 16,000,004 bytes or not strictly decodable (padding required, nothing outside the
    // alphabet), more than 12,000,000 bytes or no PNG signature; and "O serviço retornou um
    // PNG inválido ou maior que 4096 pixels." when the picture cannot be read, or a side is
    // outside 1 to 4,096 pixels. Safe on any thread.
    QByteArray imageData() const;

    AIJSON::Value json() const;
    static AIArtReply read(AIRecordReader& reader);
};

template <>
struct RawEnum<AIArtRequest::Style> {
    static constexpr std::array cases = {AIArtRequest::Style::illustration,
                                         AIArtRequest::Style::photo};
    static constexpr std::array raws = {"illustration", "photo"};
};

}  // namespace lumora
