// The records of the diagram call: the diagram the system asks for in one of the two
// notations, and the source the service answers with, which validatedSource() checks.
#pragma once

#include <QString>

#include "ai/records/ai_json.h"
#include "ai/records/ai_record_reader.h"
#include "deck/raw_enum.h"

namespace lumora {

struct AIDiagramRequest {
    // Also the system's name for the two diagram notations.
    enum class Format { ascii, mermaid };

    QString prompt;
    // The plain text of the slide the diagram is for.
    QString slideContext;
    Format format = Format::mermaid;

    bool operator==(const AIDiagramRequest&) const = default;

    AIJSON::Value json() const;
    static AIDiagramRequest read(AIRecordReader& reader);
};

struct AIDiagramReply {
    // The service's operation id; a reply is accepted only when it is a UUID.
    QString operation;
    AIDiagramRequest::Format format = AIDiagramRequest::Format::mermaid;
    QString source;

    bool operator==(const AIDiagramReply&) const = default;

    // The source ready for a block: without leading and trailing line breaks (the spaces
    // that indent an ASCII drawing stay). Throws AIError "O serviço retornou um diagrama
    // inválido. Tente novamente." unless the operation is a UUID, the format is the one
    // asked for, and the source is not blank, holds at most 20,000 characters as received
    // and no NUL.
    QString validatedSource(AIDiagramRequest::Format expectedFormat) const;

    AIJSON::Value json() const;
    static AIDiagramReply read(AIRecordReader& reader);
};

template <>
struct RawEnum<AIDiagramRequest::Format> {
    static constexpr std::array cases = {AIDiagramRequest::Format::ascii,
                                         AIDiagramRequest::Format::mermaid};
    static constexpr std::array raws = {"ascii", "mermaid"};
};

}  // namespace lumora
