// The deck a generation job composed: its slides with their content blocks and the
// visuals the service proposes for them. The content block is also the block form of new
// slides in assistant replies.
#pragma once

#include <QString>
#include <QStringList>

#include "ai/records/ai_generated_visual.h"
#include "ai/records/ai_json.h"
#include "ai/records/ai_record_reader.h"
#include "deck/raw_enum.h"

#include <cstdint>
#include <vector>

namespace lumora {

struct AIDraft {
    struct ContentBlock {
        enum class Kind { paragraph, bullets, numbered, quote, code };

        Kind kind = Kind::paragraph;
        // A paragraph, quote or code text; may be empty for lists.
        QString text;
        // The entries of a list; always written and required, even when empty.
        QStringList items;
        // The language of a code block; missing reads as empty.
        QString language;

        bool operator==(const ContentBlock&) const = default;

        AIJSON::Value json() const;
        static ContentBlock read(AIRecordReader& reader);
    };

    struct ContentSlide {
        QString title;
        // Any text; only the conversion into a deck insists on a known layout name.
        QString layout;
        std::vector<ContentBlock> blocks;
        QString notes;
        QStringList sourceIds;

        bool operator==(const ContentSlide&) const = default;

        AIJSON::Value json() const;
        static ContentSlide read(AIRecordReader& reader);
    };

    std::int64_t schemaVersion = 1;
    QString title;
    std::vector<ContentSlide> slides;
    // Not checked here; missing reads as empty.
    std::vector<AIGeneratedVisual> visuals;

    bool operator==(const AIDraft&) const = default;

    AIJSON::Value json() const;
    static AIDraft read(AIRecordReader& reader);
};

template <>
struct RawEnum<AIDraft::ContentBlock::Kind> {
    using Kind = AIDraft::ContentBlock::Kind;
    static constexpr std::array cases = {Kind::paragraph, Kind::bullets, Kind::numbered,
                                         Kind::quote, Kind::code};
    static constexpr std::array raws = {"paragraph", "bullets", "numbered", "quote", "code"};
};

}  // namespace lumora
