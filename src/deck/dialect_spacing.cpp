#include "deck/dialect_spacing.h"

#include "base/code_points.h"

namespace lumora::dialect {

LeadingSpace leadingSpace(std::string_view line) {
    LeadingSpace space;
    while (const auto c = base::text::codePointAt(line, space.bytes)) {
        if (!base::text::isWhitespace(c->value)) {
            break;
        }
        space.bytes += c->length;
        ++space.characters;
    }
    return space;
}

}  // namespace lumora::dialect
