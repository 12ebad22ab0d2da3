#include "coralith/import/dot_lexer.h"

#include "base/text.h"
#include "coralith/import/import_text.h"

namespace coralith::dot_lexer {
namespace {

using Kind = DOTToken::Kind;
using import_text::isLetter;
using import_text::isLineFeed;
using import_text::isNumber;

bool isNonASCII(std::string_view c) {
    return import_text::firstCodePoint(c) > 0x7F;
}

bool startsIdentifier(std::string_view c) {
    return c == "_" || isLetter(c) || isNonASCII(c);
}

bool continuesIdentifier(std::string_view c) {
    return startsIdentifier(c) || isNumber(c);
}

bool punctuation(std::string_view c, Kind& kind) {
    static constexpr std::pair<std::string_view, Kind> kMarks[] = {
        {"{", Kind::lbrace}, {"}", Kind::rbrace}, {"[", Kind::lbrack},
        {"]", Kind::rbrack}, {";", Kind::semi},   {",", Kind::comma},
        {"=", Kind::eq},     {":", Kind::colon},  {"+", Kind::plus}};
    for (const auto& [mark, k] : kMarks) {
        if (c == mark) {
            kind = k;
            return true;
        }
    }
    return false;
}

std::size_t skipLine(const Characters& cs, std::size_t i) {
    while (i < cs.size() && !isLineFeed(cs[i]))
        ++i;
    return i;
}

}  // namespace

std::pair<std::string, std::size_t> scanNumeral(const Characters& cs, std::size_t i) {
    const std::size_t start = i;
    std::string text;
    if (i < cs.size() && cs[i] == "-")
        text += cs[i++];
    while (i < cs.size() && isNumber(cs[i]))
        text += cs[i++];
    if (i < cs.size() && cs[i] == ".") {
        text += cs[i++];
        while (i < cs.size() && isNumber(cs[i]))
            text += cs[i++];
    }
    // A lone "-" or "." still moves on, so the caller always progresses.
    return {text, i > start ? i : start + 1};
}

std::pair<std::string, std::size_t> scanQuoted(const Characters& cs, std::size_t i) {
    // Escapes stay as written, so a label undoes them all in one pass; only line
    // continuations go here. Whether a backslash is open is followed byte by byte, as the
    // label pass reads it, since a character may end in a backslash (one that begins with
    // a prefix mark) or begin with one and carry a combining mark.
    std::string text;
    bool escaping = false;
    ++i;  // the opening quote
    while (i < cs.size()) {
        const std::string_view c = cs[i++];
        if (escaping && (isLineFeed(c) || c == "\r")) {
            text.pop_back();
            if (c == "\r" && i < cs.size() && cs[i] == "\n")
                ++i;
            escaping = false;
            continue;
        }
        if (!escaping && c == "\"")
            return {text, i};
        text += c;
        for (const char byte : c)
            escaping = !escaping && byte == '\\';
    }
    return {text, i};
}

namespace {

std::string unescaped(std::string_view written, bool lineBreaks) {
    std::string out;
    out.reserve(written.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        const char c = written[i];
        if (c != '\\' || i + 1 >= written.size()) {
            out += c;
            continue;
        }
        const char next = written[i + 1];
        if (next == '\\' || next == '"') {
            out += next;
            ++i;
        } else if (lineBreaks && (next == 'n' || next == 'l' || next == 'r')) {
            out += '\n';
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::string writtenAsQuoted(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    return out;
}

std::string plainText(std::string_view written) {
    return unescaped(written, false);
}

std::string labelText(std::string_view written) {
    return unescaped(written, true);
}

std::pair<std::string, std::size_t> scanHTML(const Characters& cs, std::size_t i) {
    const std::size_t contentStart = i + 1;
    int depth = 0;
    for (; i < cs.size(); ++i) {
        if (cs[i] == "<") {
            ++depth;
        } else if (cs[i] == ">" && --depth == 0) {
            const Characters content(cs.begin() + static_cast<std::ptrdiff_t>(contentStart),
                                     cs.begin() + static_cast<std::ptrdiff_t>(i));
            return {stripTags(content), i + 1};
        }
    }
    const Characters content(
        cs.begin() + static_cast<std::ptrdiff_t>(std::min(contentStart, cs.size())), cs.end());
    return {stripTags(content), cs.size()};
}

std::string stripTags(const Characters& content) {
    std::string output;
    std::string tag;
    bool inTag = false;
    for (const std::string_view c : content) {
        if (c == "<") {
            inTag = true;
            tag.clear();
        } else if (c == ">") {
            inTag = false;
            if (base::text::startsWith(base::text::lowercased(tag), "br"))
                output += '\n';
        } else if (inTag) {
            tag += c;
        } else {
            output += c;
        }
    }
    std::string joined;
    std::size_t i = 0;
    while (i < output.size()) {
        const std::size_t end = output.find_first_of(" \t", i);
        const std::string_view piece = std::string_view(output).substr(
            i, end == std::string::npos ? std::string::npos : end - i);
        if (!piece.empty()) {
            if (!joined.empty())
                joined += ' ';
            joined += piece;
        }
        if (end == std::string::npos)
            break;
        i = end + 1;
    }
    return std::string(base::text::trimWhitespaceAndNewlines(joined));
}

std::vector<DOTToken> tokenize(const Characters& cs) {
    std::vector<DOTToken> tokens;
    std::size_t i = 0;
    const auto next = [&](std::size_t at) -> std::string_view {
        return at < cs.size() ? cs[at] : std::string_view{};
    };
    while (i < cs.size()) {
        const std::string_view c = cs[i];
        Kind kind = Kind::id;
        if (c == " " || c == "\t" || c == "\r" || isLineFeed(c)) {
            ++i;
        } else if (c == "/" && next(i + 1) == "/") {
            i = skipLine(cs, i);
        } else if (c == "/" && next(i + 1) == "*") {
            i += 2;
            while (i < cs.size() && !(cs[i] == "*" && next(i + 1) == "/"))
                ++i;
            i = std::min(i + 2, cs.size());
        } else if (c == "#") {
            i = skipLine(cs, i);
        } else if (punctuation(c, kind)) {
            tokens.push_back({kind, {}, false});
            ++i;
        } else if (c == "-") {
            const std::string_view after = next(i + 1);
            if (after == ">" || after == "-") {
                tokens.push_back({Kind::edge, {}, false});
                i += 2;
            } else if (isNumber(after) || after == ".") {
                auto [text, end] = scanNumeral(cs, i);
                tokens.push_back({Kind::id, std::move(text), false});
                i = end;
            } else {
                ++i;
            }
        } else if (c == "\"") {
            auto [text, end] = scanQuoted(cs, i);
            tokens.push_back({Kind::id, std::move(text), true});
            i = end;
        } else if (c == "<") {
            auto [text, end] = scanHTML(cs, i);
            tokens.push_back({Kind::id, writtenAsQuoted(text), true});
            i = end;
        } else if (startsIdentifier(c)) {
            std::string text;
            while (i < cs.size() && continuesIdentifier(cs[i]))
                text += cs[i++];
            tokens.push_back({Kind::id, std::move(text), false});
        } else if (isNumber(c) || c == ".") {
            auto [text, end] = scanNumeral(cs, i);
            tokens.push_back({Kind::id, std::move(text), false});
            i = end;
        } else {
            ++i;
        }
    }
    return tokens;
}

}  // namespace coralith::dot_lexer
