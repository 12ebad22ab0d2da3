// Diagram texts of every kind with each kind of text it shows written as "$N" (N characters
// of words and spaces) or "#N" (N characters of words and hyphens, for names that take no
// space): titles run alone, since a title's widening would hide the texts beside it. The
// long-texts test writes them at their length, the sweep of extremes empty and far longer.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>

namespace coralith::testing {

struct LongTextCase {
    const char* name;
    const char* source;
};

extern const std::span<const LongTextCase> kLongTextCases;

// `source` with each "$N" and "#N" replaced by a text `length(N)` characters long, all
// different (each starts with its own letter pair, unless it is empty).
std::string expandedTexts(const char* source,
                          const std::function<std::size_t(std::size_t)>& length);

}  // namespace coralith::testing
