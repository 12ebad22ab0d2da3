#include "deck/slide_style_declaration.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/numbers.h"
#include "base/regex.h"
#include "base/text.h"

namespace lumora::StyleDeclaration {
namespace {

std::string utf8(const QString& text) {
    return text.toStdString();
}
QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The property's name, taken literally, not preceded by a lower-case letter or "-", then a
// parenthesised value without ")" as group 1. No result should the pattern not compile.
std::optional<base::Regex> propertyPattern(const QString& property) {
    // \Q…\E quotes the name; a "\E" inside the name is closed, written and reopened.
    const std::string quoted =
        "\\Q" + base::text::replaceAll(utf8(property), "\\E", "\\E\\\\E\\Q") + "\\E";
    try {
        return base::Regex("(?<![a-z-])" + quoted + "\\(([^)]*)\\)");
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

bool isWhitespaceOrComma(char32_t c) {
    return c == U',' || base::text::isWhitespace(c);
}

std::string trimWhitespaceAndCommas(std::string_view text) {
    const std::u32string points = base::text::toUtf32(text);
    std::size_t begin = 0;
    std::size_t end = points.size();
    while (begin < end && isWhitespaceOrComma(points[begin])) {
        ++begin;
    }
    while (end > begin && isWhitespaceOrComma(points[end - 1])) {
        --end;
    }
    return base::text::fromUtf32(std::u32string_view(points).substr(begin, end - begin));
}

// Takes one matched property out and tidies the separators it leaves behind, so that the
// rest reads as a list with exactly ", " between its members.
std::string removing(const base::Regex::Range& range, std::string declaration) {
    static const base::Regex doubledComma(",\\s*,");
    static const base::Regex separator("\\s*,\\s*");
    declaration.erase(range.begin, range.size());
    declaration = doubledComma.replaceAll(declaration, ",");
    declaration = trimWhitespaceAndCommas(declaration);
    return separator.replaceAll(declaration, ", ");
}

}  // namespace

std::optional<QString> value(const QString& property, const QString& declaration) {
    const auto pattern = propertyPattern(property);
    if (!pattern) {
        return std::nullopt;
    }
    const std::string text = utf8(declaration);
    const auto match = pattern->firstMatch(text);
    if (!match) {
        return std::nullopt;
    }
    return fromUtf8(base::text::trimWhitespace(match->str(1)));
}

QString setting(const QString& property, const std::optional<QString>& value,
                const QString& declaration) {
    const auto pattern = propertyPattern(property);
    std::string text = utf8(declaration);
    const auto match = pattern ? pattern->firstMatch(text) : std::nullopt;
    if (match) {
        if (value) {
            const base::Regex::Range range = *match->range(1);
            text.replace(range.begin, range.size(), utf8(*value));
            return fromUtf8(text);
        }
        return fromUtf8(removing(*match->range(0), text));
    }
    if (!value) {
        return declaration;
    }
    const QString added = property + u'(' + *value + u')';
    const std::string_view trimmed = base::text::trimWhitespace(text);
    if (trimmed.empty()) {
        return added;
    }
    return fromUtf8(trimmed) + QStringLiteral(", ") + added;
}

QString remainder(const QString& declaration, const QSet<QString>& known) {
    std::string text = utf8(declaration);
    for (const QString& name : known) {
        const auto pattern = propertyPattern(name);
        if (!pattern) {
            continue;
        }
        // Every removal takes out at least the parentheses, so the text shrinks; the bound
        // only guards against a pattern that keeps matching what tidying left behind.
        std::size_t rounds = text.size() + 1;
        while (rounds-- > 0) {
            const auto match = pattern->firstMatch(text);
            if (!match) {
                break;
            }
            text = removing(*match->range(0), text);
        }
    }
    return fromUtf8(trimWhitespaceAndCommas(text));
}

QString format(double value) {
    const double rounded = std::round(value * 1000.0) / 1000.0;
    if (rounded != std::trunc(rounded)) {
        return QString::fromStdString(base::num::formatShortest(rounded));
    }
    // 2^63: whole numbers below it are written as integers, which also turns -0 into "0".
    constexpr double integerLimit = 9223372036854775808.0;
    if (std::fabs(rounded) < integerLimit) {
        return QString::number(static_cast<std::int64_t>(rounded));
    }
    return QString::fromStdString(base::num::formatShortest(rounded));
}

}  // namespace lumora::StyleDeclaration
