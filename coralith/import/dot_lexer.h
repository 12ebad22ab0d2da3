// The first stage of reading Graphviz DOT: the text's characters (user-perceived, a CR LF
// pair counting as a line feed) become a flat token list. Never fails: characters that
// start no token are skipped, and an unclosed comment or string runs to the end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace coralith {

struct DOTToken {
    enum class Kind { id, lbrace, rbrace, lbrack, rbrack, semi, comma, eq, colon, plus, edge };

    Kind kind = Kind::id;
    // An identifier or numeral as written, or the content of a quoted or HTML string; empty
    // for every other kind.
    std::string text;
    // Made from a quoted or HTML string, so never a keyword.
    bool quoted = false;

    bool operator==(const DOTToken&) const = default;
};

namespace dot_lexer {

using Characters = std::vector<std::string_view>;

std::vector<DOTToken> tokenize(const Characters& characters);

// Each takes the index of the construct's first character and gives the token text and
// the index just after the construct.
std::pair<std::string, std::size_t> scanNumeral(const Characters& characters, std::size_t start);
// Inside the quotes a backslash before a quote or another backslash stands for that
// character, one before a line break joins the lines; any other backslash is kept.
std::pair<std::string, std::size_t> scanQuoted(const Characters& characters, std::size_t start);
std::pair<std::string, std::size_t> scanHTML(const Characters& characters, std::size_t start);

// The text of HTML-like label content: tags dropped, "<br…>" as a line feed, runs of
// spaces and tabs as one space, trimmed.
std::string stripTags(const Characters& content);

}  // namespace dot_lexer
}  // namespace coralith
