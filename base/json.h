// JSON: one reader and one writer for every format the system stores or exchanges.
// Values are nlohmann::json; objects keep their keys sorted.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace base::json {

using Value = nlohmann::json;

// The deepest nesting of arrays and objects read or written. Real files stay far below it;
// the bound keeps every recursive walk over a value (copy, comparison, conversion, merge,
// writing) within the stack, whatever a file holds.
inline constexpr int kMaxDepth = 512;

struct WriteOptions {
    // Indented with two spaces and written as "key" : value, one member a line.
    bool pretty = false;
    // "/" written as "\/", as the default platform JSON writer does.
    bool escapeSlashes = true;
};

// Whole numbers stored as doubles are written without a fraction (3.0 → 3); other
// doubles in their shortest round-trip form. Non-ASCII text is written as UTF-8.
// No result when the value holds NaN or an infinity: JSON has no form for them, and a
// stand-in would change the value unseen. Callers leave such numbers out beforehand.
// No result either for a value nested deeper than kMaxDepth, which would not read back.
std::optional<std::string> write(const Value& value, const WriteOptions& options = {});

// No result for text that is not one complete JSON value, or that nests arrays and objects
// deeper than kMaxDepth.
std::optional<Value> parse(std::string_view text);

// Typed reads that accept only the JSON kind asked for.
std::optional<double> number(const Value& object, std::string_view key);
std::optional<bool> boolean(const Value& object, std::string_view key);
std::optional<std::string> string(const Value& object, std::string_view key);
const Value* member(const Value& object, std::string_view key);

}  // namespace base::json
