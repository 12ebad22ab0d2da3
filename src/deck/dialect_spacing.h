// What the deck dialect calls trimmed and blank, for the reader and the writer alike. White
// space is the horizontal set: space, tab and the other Unicode space separators (such as
// the no-break space), never a line break. Whatever reads deck text line by line beside the reader (the package's
// header and media scans) uses these too, so both agree on where notes and footers end.
#pragma once

#include "base/text.h"
#include "deck/text_bridge.h"

#include <QString>

#include <cstddef>
#include <string_view>

namespace lumora::dialect {

inline std::string_view trimmed(std::string_view text) {
    return base::text::trimWhitespace(text);
}

inline QString trimmed(const QString& text) {
    return deck_text::qstring(trimmed(deck_text::utf8(text)));
}

// Empty once trimmed.
inline bool isBlank(std::string_view text) {
    return trimmed(text).empty();
}

// The white space a line begins with.
struct LeadingSpace {
    std::size_t bytes = 0;       // where the rest of the line starts
    std::size_t characters = 0;  // its width, each character counting one
};

LeadingSpace leadingSpace(std::string_view line);

}  // namespace lumora::dialect
