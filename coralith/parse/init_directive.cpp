#include "coralith/parse/init_directive.h"

#include "base/json.h"
#include "base/text.h"

namespace coralith::parsing {

namespace {

// The directive's object with its single-quoted strings written in double quotes, so the
// one JSON reader takes it; a double quote inside such a string is escaped.
std::string doubleQuoted(std::string_view object) {
    std::string json;
    json.reserve(object.size());
    char open = 0;  // the quote of the string being read, or 0 outside strings
    for (std::size_t i = 0; i < object.size(); ++i) {
        const char c = object[i];
        if (open != 0 && c == '\\' && i + 1 < object.size()) {
            json += c;
            json += object[++i];
        } else if (open == 0 && (c == '\'' || c == '"')) {
            open = c;
            json += '"';
        } else if (c == open) {
            open = 0;
            json += '"';
        } else if (open == '\'' && c == '"') {
            json += "\\\"";
        } else {
            json += c;
        }
    }
    return json;
}

// The object of one directive's inner text ("init: {...}"), when it is an init directive.
std::optional<base::json::Value> initObject(std::string_view inner) {
    inner = base::text::trimWhitespace(inner);
    for (const std::string_view word : {"initialize", "init"}) {
        if (!base::text::startsWith(inner, word)) {
            continue;
        }
        std::string_view rest = base::text::trimWhitespace(inner.substr(word.size()));
        if (!base::text::startsWith(rest, ":")) {
            return std::nullopt;
        }
        auto value = base::json::parse(doubleQuoted(rest.substr(1)));
        if (value && value->is_object()) {
            return value;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> initSetting(std::string_view text, std::string_view section,
                                       std::string_view key) {
    std::optional<std::string> found;
    std::size_t from = 0;
    while (true) {
        const std::size_t open = text.find("%%{", from);
        if (open == std::string_view::npos) {
            break;
        }
        const std::size_t close = text.find("}%%", open + 3);
        if (close == std::string_view::npos) {
            break;
        }
        from = close + 3;
        const auto object = initObject(text.substr(open + 3, close - open - 3));
        const base::json::Value* part = object ? base::json::member(*object, section) : nullptr;
        if (part != nullptr && part->is_object()) {
            if (auto value = base::json::string(*part, key)) {
                found = std::move(value);
            }
        }
    }
    return found;
}

}  // namespace coralith::parsing
