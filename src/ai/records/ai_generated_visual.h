// A visual the service proposes for a slide: an ASCII or Mermaid diagram, or a PNG image.
// Decoding does not check it; consumers check a visual before they use it.
#pragma once

#include <QString>

#include "ai/records/ai_json.h"
#include "ai/records/ai_record_reader.h"
#include "deck/raw_enum.h"

#include <cstdint>
#include <optional>

namespace lumora {

struct AIGeneratedVisual {
    enum class Format { ascii, mermaid, image };

    QString id;
    // The slide the visual is meant for, from 0.
    std::int64_t slideIndex = 0;
    Format format = Format::ascii;
    // The diagram text of an ascii or mermaid visual.
    std::optional<QString> source;
    // The picture of an image visual, as standard Base64 text.
    std::optional<QString> imageBase64;
    std::optional<QString> mimeType;
    QString prompt;

    bool operator==(const AIGeneratedVisual&) const = default;

    // Throws AIError unless the visual is usable: "O serviço retornou um recurso visual
    // inválido." for a slide index outside 0 to 199, an empty id or one over 80 characters,
    // a blank prompt or one over 4,000 characters; "Uma imagem gerada não contém código de
    // diagrama." for an image with a source; the art reply's image check for an image's
    // picture; "O serviço retornou um diagrama inválido." for a diagram without a source or
    // with a blank one, one over 20,000 characters or holding NUL, or carrying image data or
    // a media type. Pure; safe on any thread.
    void validate() const;

    // What a visual of the format is called to the presenter: "Diagrama ASCII", "Diagrama
    // Mermaid" or "Imagem".
    static QString label(Format format);

    AIJSON::Value json() const;
    // "id", "slide_index", "format" and "prompt" are required; a format other than the
    // three raw texts fails.
    static AIGeneratedVisual read(AIRecordReader& reader);
};

template <>
struct RawEnum<AIGeneratedVisual::Format> {
    static constexpr std::array cases = {AIGeneratedVisual::Format::ascii,
                                         AIGeneratedVisual::Format::mermaid,
                                         AIGeneratedVisual::Format::image};
    static constexpr std::array raws = {"ascii", "mermaid", "image"};
};

}  // namespace lumora
