// The name of one slide, or of one block of one slide, that survives edits elsewhere in
// the deck: its position when the address was made and its anchor, a digest of the part's
// canonical text (see DeckRevision). Addresses travel as JSON in the assistant's requests
// and answers and in editorial remarks.
#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

#include "base/json.h"

namespace lumora {

struct DeckAddress {
    // Index of the slide in the deck's slides.
    qint64 slide = 0;
    // Index of the block in that slide's blocks; absent for a slide address.
    std::optional<qint64> block;
    // 24 lower-case hexadecimal digits.
    QString anchor;

    bool operator==(const DeckAddress&) const = default;

    // {"slide": 2, "block": 0, "anchor": "…"}; "block" only when present.
    base::json::Value toJson() const;
    // Accepts "block" missing or null. Nothing when "slide" or "anchor" is missing or any
    // key holds the wrong kind of value. Indices and anchors are not checked: an address
    // that names nothing is simply never located.
    static std::optional<DeckAddress> fromJson(const base::json::Value& object);
};

}  // namespace lumora
