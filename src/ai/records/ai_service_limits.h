// The editing limits the service grants at the access check.
#pragma once

#include "ai/records/ai_json.h"
#include "ai/records/ai_record_reader.h"

#include <cstdint>

namespace lumora {

struct AIServiceLimits {
    // Characters of one line the user edits for the service (outline entries).
    std::int64_t line = 240;
    std::int64_t slideCountMin = 3;
    std::int64_t slideCountMax = 20;

    bool operator==(const AIServiceLimits&) const = default;

    AIJSON::Value json() const;
    // Each key may be missing or null and then takes its default. Throws AIError "O serviço
    // informou limites de edição inválidos." unless line ≥ 1, slideCountMin ≥ 1 and
    // slideCountMax ≥ slideCountMin.
    static AIServiceLimits read(AIRecordReader& reader);
};

}  // namespace lumora
