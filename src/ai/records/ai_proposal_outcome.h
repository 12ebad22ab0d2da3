// What became of something the editorial assistant offered in a conversation turn: a
// change or a visual. Written as its raw text.
#pragma once

#include "deck/raw_enum.h"

namespace lumora {

enum class AIProposalOutcome { pending, applied, discarded, superseded };

template <>
struct RawEnum<AIProposalOutcome> {
    static constexpr std::array cases = {AIProposalOutcome::pending, AIProposalOutcome::applied,
                                         AIProposalOutcome::discarded,
                                         AIProposalOutcome::superseded};
    static constexpr std::array raws = {"pending", "applied", "discarded", "superseded"};
};

}  // namespace lumora
