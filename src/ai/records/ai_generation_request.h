// The body of job creation: the brief, the material and whether the service stops for an
// outline review. validate() guards the service's limits before anything is sent.
#pragma once

#include "ai/records/ai_brief.h"
#include "ai/records/ai_source.h"

#include <cstdint>
#include <vector>

namespace lumora {

struct AIGenerationRequest {
    // Every request the system builds carries 1, and only 1 passes validate().
    std::int64_t schemaVersion = 1;
    AIBrief brief;
    // May be empty: a deck developed from the brief alone.
    std::vector<AISource> sources;
    // True stops the job after planning until the outline is confirmed; missing reads false.
    bool confirmOutline = false;

    bool operator==(const AIGenerationRequest&) const = default;

    // Throws AIError "Confira o briefing e inclua até 10 fontes, com no máximo 80.000
    // caracteres de material." when the schema is not 1, the brief is not valid, there are
    // more than 10 sources, a source has a blank or over-long (240) title or not 1 to 200
    // parts, source ids or part ids (across all sources) repeat, a part's text is blank or
    // over 12,000 characters, or the parts hold more than 80,000 characters in all.
    void validate() const;

    AIJSON::Value json() const;
    static AIGenerationRequest read(AIRecordReader& reader);
};

}  // namespace lumora
