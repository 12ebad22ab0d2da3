// Why a Mermaid text does not parse: at most one diagnostic naming the first problem, in
// English (empty text, size limit, only comments, unknown diagram type with a suggestion,
// a body with no usable content, a flowchart over the edge limit, a radar chart over its
// value limit); and, for a flowchart that parses, the statements its parse skipped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/hasher.h"
#include "coralith/model/raw_value.h"

namespace coralith {

struct ParseDiagnostic {
    enum class Severity : std::uint8_t { error, note };

    Severity severity = Severity::error;
    std::optional<std::int64_t> line;  // 1-based line of the source; absent for the whole text
    std::string message;

    bool operator==(const ParseDiagnostic&) const = default;
    friend void hashAppend(base::Hasher& h, const ParseDiagnostic& v) {
        h.combine(v.severity, v.line, v.message);
    }
};

// "error", "note".
std::string_view rawValue(ParseDiagnostic::Severity severity);
template <>
std::optional<ParseDiagnostic::Severity> fromRaw(std::string_view raw);

namespace MermaidParser {

// Empty when the text parses; otherwise one diagnostic of severity error.
std::vector<ParseDiagnostic> diagnose(std::string_view source);

// One note per statement of a flowchart text that its parse cannot read and skips: the
// 1-based line the statement starts on and "statement not read: '{line}'". Empty for a
// text that is not a flowchart or that the parse refuses (diagnose() names why).
std::vector<ParseDiagnostic> unreadStatements(std::string_view source);

// The 31 header words of the diagram language, in the order that breaks suggestion ties.
const std::vector<std::string_view>& knownHeaders();

}  // namespace MermaidParser
}  // namespace coralith
