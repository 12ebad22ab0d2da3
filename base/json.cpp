#include "base/json.h"

#include "base/numbers.h"

#include <cmath>

namespace base::json {
namespace {

// Runs of characters that need no escape are copied in one append: a stored file is mostly
// such runs, and copying them character by character dominated writing large states.
void writeString(std::string& out, std::string_view text, bool escapeSlashes) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && c != '"' && c != '\\' && (c != '/' || !escapeSlashes)) {
            continue;
        }
        out.append(text.substr(runStart, i - runStart));
        runStart = i + 1;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '/':
                out += "\\/";
                break;
            default:
                out += "\\u00";
                out.push_back(kHex[(byte >> 4) & 0x0F]);
                out.push_back(kHex[byte & 0x0F]);
        }
    }
    out.append(text.substr(runStart));
    out.push_back('"');
}

bool writeNumber(std::string& out, double value) {
    if (!std::isfinite(value)) {
        return false;
    }
    // Whole values within the exactly representable range are written as integers.
    if (value == std::trunc(value) && std::fabs(value) < 9007199254740992.0) {
        out += std::to_string(static_cast<long long>(value));
    } else {
        out += num::formatShortest(value);
    }
    return true;
}

// True when no array or object in the text opens inside kMaxDepth others. Brackets inside
// strings do not count; text that is not JSON may pass, and the parser refuses it.
bool withinDepth(std::string_view text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) {
                return false;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

// False when the value holds something JSON cannot express, or nests too deep.
bool writeValue(std::string& out, const Value& value, const WriteOptions& options, int depth) {
    const auto newline = [&](int level) {
        out.push_back('\n');
        out.append(static_cast<std::size_t>(level) * 2, ' ');
    };
    switch (value.type()) {
        case Value::value_t::null:
            out += "null";
            break;
        case Value::value_t::boolean:
            out += value.get<bool>() ? "true" : "false";
            break;
        case Value::value_t::number_integer:
            out += std::to_string(value.get<std::int64_t>());
            break;
        case Value::value_t::number_unsigned:
            out += std::to_string(value.get<std::uint64_t>());
            break;
        case Value::value_t::number_float:
            if (!writeNumber(out, value.get<double>())) {
                return false;
            }
            break;
        case Value::value_t::string:
            writeString(out, value.get_ref<const std::string&>(), options.escapeSlashes);
            break;
        case Value::value_t::array: {
            if (depth >= kMaxDepth) {
                return false;
            }
            out.push_back('[');
            bool first = true;
            for (const auto& element : value) {
                if (!first)
                    out.push_back(',');
                if (options.pretty)
                    newline(depth + 1);
                if (!writeValue(out, element, options, depth + 1)) {
                    return false;
                }
                first = false;
            }
            if (options.pretty && !value.empty())
                newline(depth);
            out.push_back(']');
            break;
        }
        case Value::value_t::object: {
            if (depth >= kMaxDepth) {
                return false;
            }
            out.push_back('{');
            bool first = true;
            for (const auto& [key, member] : value.get_ref<const Value::object_t&>()) {
                if (!first)
                    out.push_back(',');
                if (options.pretty)
                    newline(depth + 1);
                writeString(out, key, options.escapeSlashes);
                out += options.pretty ? " : " : ":";
                if (!writeValue(out, member, options, depth + 1)) {
                    return false;
                }
                first = false;
            }
            if (options.pretty && !value.empty())
                newline(depth);
            out.push_back('}');
            break;
        }
        case Value::value_t::binary:
        case Value::value_t::discarded:
            out += "null";
            break;
    }
    return true;
}

// About the compact written length, without escapes: enough to write large values into one
// buffer instead of regrowing it many times. Deeper than the writer goes, it stops counting.
std::size_t compactLengthEstimate(const Value& value, int depth) {
    switch (value.type()) {
        case Value::value_t::string:
            return value.get_ref<const std::string&>().size() + 2;
        case Value::value_t::array: {
            std::size_t length = 2;
            if (depth < kMaxDepth) {
                for (const auto& element : value.get_ref<const Value::array_t&>()) {
                    length += compactLengthEstimate(element, depth + 1) + 1;
                }
            }
            return length;
        }
        case Value::value_t::object: {
            std::size_t length = 2;
            if (depth < kMaxDepth) {
                for (const auto& [key, member] : value.get_ref<const Value::object_t&>()) {
                    length += key.size() + 4 + compactLengthEstimate(member, depth + 1);
                }
            }
            return length;
        }
        default:
            return 8;
    }
}

}  // namespace

std::optional<std::string> write(const Value& value, const WriteOptions& options) {
    std::string out;
    out.reserve(compactLengthEstimate(value, 0));
    if (!writeValue(out, value, options, 0)) {
        return std::nullopt;
    }
    return out;
}

std::optional<Value> parse(std::string_view text) {
    // The parser keeps a stack of its own, but copying, comparing or writing the value
    // recurses once per level.
    if (!withinDepth(text)) {
        return std::nullopt;
    }
    Value value = Value::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) {
        return std::nullopt;
    }
    return value;
}

const Value* member(const Value& object, std::string_view key) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto found = object.find(std::string(key));
    return found == object.end() ? nullptr : &*found;
}

std::optional<double> number(const Value& object, std::string_view key) {
    const Value* found = member(object, key);
    if (found == nullptr || !found->is_number()) {
        return std::nullopt;
    }
    return found->get<double>();
}

std::optional<bool> boolean(const Value& object, std::string_view key) {
    const Value* found = member(object, key);
    if (found == nullptr || !found->is_boolean()) {
        return std::nullopt;
    }
    return found->get<bool>();
}

std::optional<std::string> string(const Value& object, std::string_view key) {
    const Value* found = member(object, key);
    if (found == nullptr || !found->is_string()) {
        return std::nullopt;
    }
    return found->get<std::string>();
}

}  // namespace base::json
