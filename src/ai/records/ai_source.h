// Imported or researched material that a generation or an assistant question may use,
// cut into excerpts the service can cite.
#pragma once

#include <QString>
#include <QStringList>

#include "ai/records/ai_json.h"
#include "ai/records/ai_record_reader.h"
#include "deck/raw_enum.h"

#include <optional>
#include <vector>

namespace lumora {

// One excerpt. The id is unique among all excerpts of a request; the importers form it
// from the source's id, a hyphen and the excerpt's position counted from 1.
struct AISourcePart {
    QString id;
    // A short label for people of where the excerpt sits (a slide, a page, a section).
    QString location;
    QString text;

    bool operator==(const AISourcePart&) const = default;

    AIJSON::Value json() const;
    static AISourcePart read(AIRecordReader& reader);
};

struct AISource {
    enum class Kind { text, markdown, pdf, pptx, odp, url };

    QString id;
    QString title;
    Kind kind = Kind::text;
    // Where the material came from, when the importer records it; written only when present.
    std::optional<QString> origin;
    std::vector<AISourcePart> parts;
    // What the importer could not read or thinks needs a second look; missing reads empty.
    QStringList warnings;

    bool operator==(const AISource&) const = default;

    // The user-perceived characters of all excerpt texts together.
    qsizetype characterCount() const;

    AIJSON::Value json() const;
    // A kind other than the six raw texts fails the source.
    static AISource read(AIRecordReader& reader);
};

template <>
struct RawEnum<AISource::Kind> {
    static constexpr std::array cases = {AISource::Kind::text, AISource::Kind::markdown,
                                         AISource::Kind::pdf,  AISource::Kind::pptx,
                                         AISource::Kind::odp,  AISource::Kind::url};
    static constexpr std::array raws = {"text", "markdown", "pdf", "pptx", "odp", "url"};
};

}  // namespace lumora
