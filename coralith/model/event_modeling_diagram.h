// An event modeling diagram: frames on numbered time frames, each a ui, command, read model,
// event or processor card naming one entity.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/hasher.h"
#include "coralith/model/raw_value.h"

namespace coralith {

struct EventModelingDiagram {
    enum class Kind { ui, command, readmodel, event, processor };

    struct Frame {
        std::int64_t timeframe = 0;  // as written; may repeat, skip or be negative
        Kind kind = Kind::ui;
        std::string entity;  // never empty; inner spaces collapsed
        bool reset = false;  // a reset frame ("rf"): it starts a chain of its own

        bool operator==(const Frame&) const = default;
        friend void hashAppend(base::Hasher& h, const Frame& v) {
            h.combine(v.timeframe, v.kind, v.entity, v.reset);
        }
    };

    // Ascending by time frame; equal time frames keep their line order.
    std::vector<Frame> frames;

    bool operator==(const EventModelingDiagram&) const = default;
    friend void hashAppend(base::Hasher& h, const EventModelingDiagram& v) { h.combine(v.frames); }

    // The tolerant reading of a kind word: any letter case, and the short forms "cmd",
    // "rmo", "evt" and "pcr".
    static std::optional<Kind> kindFromToken(std::string_view token);
};

// "ui", "command", "readmodel", "event", "processor".
std::string_view rawValue(EventModelingDiagram::Kind kind);
template <>
std::optional<EventModelingDiagram::Kind> fromRaw(std::string_view raw);

}  // namespace coralith
