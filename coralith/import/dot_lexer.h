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
    // An identifier or numeral as written, the content of a quoted string with its escapes
    // as written (line continuations removed), or the text of an HTML string written as a
    // quoted string would hold it (each backslash and double quote escaped), so that every
    // character of it stands as written; empty for every other kind. plainText or
    // labelText gives what it stands for.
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
// Inside the quotes a backslash and the character after it are kept as written (so an
// escaped quote does not close the string); one before a line break joins the lines.
std::pair<std::string, std::size_t> scanQuoted(const Characters& characters, std::size_t start);
std::pair<std::string, std::size_t> scanHTML(const Characters& characters, std::size_t start);

// What an id token's text stands for, undoing its escapes in one pass from left to right:
// a backslash before a backslash or a quote stands for that character, and any other
// backslash is kept. A label also takes a backslash before "n", "l" or "r" as a line feed.
std::string plainText(std::string_view written);
std::string labelText(std::string_view written);
// `text` as a quoted string holds it: a backslash before each backslash and double quote,
// so that plainText and labelText give `text` back unchanged.
std::string writtenAsQuoted(std::string_view text);

// The text of HTML-like label content: tags dropped, "<br…>" as a line feed, runs of
// spaces and tabs as one space, trimmed.
std::string stripTags(const Characters& content);

}  // namespace dot_lexer
}  // namespace coralith
