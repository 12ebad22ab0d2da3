#include "coralith/layout/entity_codes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "base/text.h"

namespace coralith::DiagramLayoutEngine {
namespace {

struct NamedCode {
    std::string_view name;
    char32_t codePoint;
};

// The HTML names people write in labels: punctuation the syntax takes, typography, arrows,
// mathematics, Greek, card suits and the accented letters of Portuguese. Sorted by name
// (byte order) for the binary search.
constexpr std::array kNamedCodes = std::to_array<NamedCode>({
    {"AElig", 198},   {"Aacute", 193},  {"Acirc", 194},   {"Agrave", 192},  {"Atilde", 195},
    {"Auml", 196},    {"Ccedil", 199},  {"Dagger", 8225}, {"Delta", 916},   {"Eacute", 201},
    {"Ecirc", 202},   {"Egrave", 200},  {"Gamma", 915},   {"Iacute", 205},  {"Lambda", 923},
    {"Ntilde", 209},  {"Oacute", 211},  {"Ocirc", 212},   {"Omega", 937},   {"Otilde", 213},
    {"Ouml", 214},    {"Phi", 934},     {"Pi", 928},      {"Prime", 8243},  {"Psi", 936},
    {"Sigma", 931},   {"Theta", 920},   {"Uacute", 218},  {"Uuml", 220},    {"Xi", 926},
    {"aacute", 225},  {"acirc", 226},   {"acute", 180},   {"aelig", 230},   {"agrave", 224},
    {"alpha", 945},   {"amp", 38},      {"and", 8743},    {"apos", 39},     {"asymp", 8776},
    {"atilde", 227},  {"auml", 228},    {"bdquo", 8222},  {"beta", 946},    {"bull", 8226},
    {"cap", 8745},    {"ccedil", 231},  {"cedil", 184},   {"cent", 162},    {"check", 10003},
    {"chi", 967},     {"clubs", 9827},  {"colon", 58},    {"comma", 44},    {"copy", 169},
    {"cross", 10007}, {"cup", 8746},    {"dArr", 8659},   {"dagger", 8224}, {"darr", 8595},
    {"deg", 176},     {"delta", 948},   {"diams", 9830},  {"divide", 247},  {"eacute", 233},
    {"ecirc", 234},   {"egrave", 232},  {"empty", 8709},  {"epsilon", 949}, {"equals", 61},
    {"equiv", 8801},  {"eta", 951},     {"euro", 8364},   {"exist", 8707},  {"forall", 8704},
    {"frac12", 189},  {"frac14", 188},  {"frac34", 190},  {"gamma", 947},   {"ge", 8805},
    {"gt", 62},       {"hArr", 8660},   {"harr", 8596},   {"hearts", 9829}, {"hellip", 8230},
    {"iacute", 237},  {"iexcl", 161},   {"infin", 8734},  {"int", 8747},    {"iota", 953},
    {"iquest", 191},  {"isin", 8712},   {"kappa", 954},   {"lArr", 8656},   {"lambda", 955},
    {"laquo", 171},   {"larr", 8592},   {"lbrace", 123},  {"lbrack", 91},   {"lcub", 123},
    {"ldquo", 8220},  {"le", 8804},     {"loz", 9674},    {"lpar", 40},     {"lsaquo", 8249},
    {"lsqb", 91},     {"lsquo", 8216},  {"lt", 60},       {"macr", 175},    {"mdash", 8212},
    {"micro", 181},   {"middot", 183},  {"minus", 8722},  {"mu", 956},      {"nabla", 8711},
    {"nbsp", 160},    {"ndash", 8211},  {"ne", 8800},     {"not", 172},     {"notin", 8713},
    {"ntilde", 241},  {"nu", 957},      {"num", 35},      {"oacute", 243},  {"ocirc", 244},
    {"omega", 969},   {"omicron", 959}, {"or", 8744},     {"ordf", 170},    {"ordm", 186},
    {"otilde", 245},  {"ouml", 246},    {"para", 182},    {"part", 8706},   {"percnt", 37},
    {"permil", 8240}, {"phi", 966},     {"pi", 960},      {"plus", 43},     {"plusmn", 177},
    {"pound", 163},   {"prime", 8242},  {"psi", 968},     {"quot", 34},     {"rArr", 8658},
    {"radic", 8730},  {"raquo", 187},   {"rarr", 8594},   {"rbrace", 125},  {"rbrack", 93},
    {"rcub", 125},    {"rdquo", 8221},  {"reg", 174},     {"rho", 961},     {"rpar", 41},
    {"rsaquo", 8250}, {"rsqb", 93},     {"rsquo", 8217},  {"sbquo", 8218},  {"sect", 167},
    {"semi", 59},     {"sigma", 963},   {"sigmaf", 962},  {"sim", 8764},    {"spades", 9824},
    {"star", 9734},   {"starf", 9733},  {"sub", 8834},    {"sum", 8721},    {"sup", 8835},
    {"sup1", 185},    {"sup2", 178},    {"sup3", 179},    {"tau", 964},     {"there4", 8756},
    {"theta", 952},   {"times", 215},   {"trade", 8482},  {"uArr", 8657},   {"uacute", 250},
    {"uarr", 8593},   {"upsilon", 965}, {"uuml", 252},    {"verbar", 124},  {"vert", 124},
    {"xi", 958},      {"yen", 165},     {"zeta", 950},
});

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
int hexValue(char c) {
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<char32_t> named(std::string_view name) {
    const auto found = std::lower_bound(
        kNamedCodes.begin(), kNamedCodes.end(), name,
        [](const NamedCode& code, std::string_view key) { return code.name < key; });
    if (found == kNamedCodes.end() || found->name != name)
        return std::nullopt;
    return found->codePoint;
}

// Control characters stay written: a line break is written as a break, not as a code.
bool drawable(std::uint32_t codePoint) {
    return codePoint >= 0x20 && !(codePoint >= 0x7F && codePoint < 0xA0) &&
           !(codePoint >= 0xD800 && codePoint <= 0xDFFF) && codePoint <= 0x10FFFF;
}

// The names HTML reads without their ";" ("&nbsp", "&copy2024"): the Latin-1 ones and the
// four its syntax takes.
bool readWithoutSemicolon(std::string_view name, char32_t codePoint) {
    return (codePoint >= 160 && codePoint <= 255) || name == "amp" || name == "lt" ||
           name == "gt" || name == "quot";
}

// The character of an HTML name written without its ";" at the start of `text` (just past
// the "&") and the name's length: the longest such name the text begins with, as HTML reads
// "&nbsp" and "&notit" (a "¬" before "it").
std::optional<std::pair<char32_t, std::size_t>> nameWithoutSemicolon(std::string_view text) {
    constexpr std::size_t kLongestLegacy = 6;  // "frac12", "Aacute"
    std::size_t run = 0;
    while (run < std::min(text.size(), kLongestLegacy) &&
           (isAsciiLetter(text[run]) || isDigit(text[run])))
        ++run;
    for (std::size_t length = run; length >= 2; --length) {
        const std::string_view name = text.substr(0, length);
        if (const auto found = named(name); found && readWithoutSemicolon(name, *found))
            return std::pair{*found, length};
    }
    return std::nullopt;
}

// The character of the code with its ";" that `text` opens with and the code's length
// including its opening "#" or "&" and its ";".
std::optional<std::pair<char32_t, std::size_t>> codeWithSemicolon(std::string_view text) {
    constexpr std::size_t kLongest = 12;
    const std::size_t start = text.size() > 1 && text[0] == '&' && text[1] == '#' ? 2 : 1;
    const std::size_t semicolon = text.find(';', start);
    if (semicolon == std::string_view::npos || semicolon < start + 1 ||
        semicolon > kLongest + start - 1)
        return std::nullopt;
    const std::string_view body = text.substr(start, semicolon - start);
    const bool htmlNamed = text[0] == '&' && start == 1;  // "&9829;" is no code in HTML
    std::uint32_t value = 0;
    if (htmlNamed) {
        const auto found = isAsciiLetter(body[0]) ? named(body) : std::nullopt;
        if (!found)
            return std::nullopt;
        value = *found;
    } else if (isDigit(body[0])) {
        for (const char c : body) {
            if (!isDigit(c))
                return std::nullopt;
            value = value * 10 + static_cast<std::uint32_t>(c - '0');
        }
    } else if ((body[0] == 'x' || body[0] == 'X') && body.size() > 1) {
        for (const char c : body.substr(1)) {
            const int digit = hexValue(c);
            if (digit < 0)
                return std::nullopt;
            value = value * 16 + static_cast<std::uint32_t>(digit);
        }
    } else if (isAsciiLetter(body[0])) {
        const auto found = named(body);
        if (!found)
            return std::nullopt;
        value = *found;
    } else {
        return std::nullopt;
    }
    if (!drawable(value))
        return std::nullopt;
    return std::pair{static_cast<char32_t>(value), semicolon + 1};
}

// The character of the code that `text` opens with and the code's length including its
// opening "#" or "&" and its ";". "#name;" and "#9829;" are the diagram language's own
// codes; "&name;", "&#9829;" and "&#x2665;" are HTML's, which authors write as well, and so
// is "&nbsp" without its ";" (see nameWithoutSemicolon).
std::optional<std::pair<char32_t, std::size_t>> codeAt(std::string_view text) {
    if (auto code = codeWithSemicolon(text))
        return code;
    if (text.size() > 1 && text[0] == '&' && isAsciiLetter(text[1]))
        if (const auto legacy = nameWithoutSemicolon(text.substr(1)))
            return std::pair{legacy->first, legacy->second + 1};
    return std::nullopt;
}

}  // namespace

bool mayHoldEntityCodes(std::string_view text) {
    const std::size_t opening = text.find_first_of("#&");
    if (opening == std::string_view::npos)
        return false;
    if (text.find(';', opening) != std::string_view::npos)
        return true;
    for (std::size_t at = text.find('&', opening); at != std::string_view::npos;
         at = text.find('&', at + 1))
        if (at + 1 < text.size() && isAsciiLetter(text[at + 1]))
            return true;
    return false;
}

std::string decodeEntityCodes(std::string_view text) {
    if (!mayHoldEntityCodes(text))
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t opening = text.find_first_of("#&", i);
        if (opening == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, opening - i));
        if (const auto code = codeAt(text.substr(opening))) {
            out += base::text::fromUtf32(std::u32string_view(&code->first, 1));
            i = opening + code->second;
        } else {
            out += text[opening];
            i = opening + 1;
        }
    }
    return out;
}

}  // namespace coralith::DiagramLayoutEngine
