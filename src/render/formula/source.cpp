#include "render/formula/source.h"

namespace lumora {

namespace NativeFormulaSource {

namespace {

constexpr char16_t markerOpen = 0xE000;
constexpr char16_t markerClose = 0xE001;

bool isLineBreak(QChar c) {
    return c == u'\n' || c == u'\r';
}

// The first prefix U+E000 "LMFormula" k "-" that the text does not already hold.
QString markerPrefix(const QString& text) {
    for (int k = 0;; ++k) {
        const QString prefix =
            QString(QChar(markerOpen)) + QStringLiteral("LMFormula") + QString::number(k) + u'-';
        if (!text.contains(prefix)) {
            return prefix;
        }
    }
}

// True when the character at `index` follows an odd run of backslashes (it is escaped).
bool isEscaped(const QString& text, qsizetype index) {
    qsizetype count = 0;
    for (qsizetype i = index - 1; i >= 0 && text[i] == u'\\'; --i) {
        ++count;
    }
    return count % 2 == 1;
}

qsizetype backtickRunLength(const QString& text, qsizetype start) {
    qsizetype end = start;
    while (end < text.size() && text[end] == u'`') {
        ++end;
    }
    return end - start;
}

// End (exclusive) of the code span opened by the backtick run at `start`: the end of the
// next run of exactly the same length. Runs of other lengths are skipped whole.
std::optional<qsizetype> codeSpanEnd(const QString& text, qsizetype start) {
    const qsizetype length = backtickRunLength(text, start);
    qsizetype i = start + length;
    while (i < text.size()) {
        if (text[i] != u'`') {
            ++i;
            continue;
        }
        const qsizetype run = backtickRunLength(text, i);
        if (run == length) {
            return i + run;
        }
        i += run;
    }
    return std::nullopt;
}

// End (exclusive) of an autolink "<https://…>", "<http://…>" or "<mailto:…>" at `start`.
std::optional<qsizetype> autolinkEnd(const QString& text, qsizetype start) {
    const qsizetype close = text.indexOf(u'>', start + 1);
    if (close < 0) {
        return std::nullopt;
    }
    const QString inside = text.mid(start + 1, close - start - 1).toLower();
    if (inside.startsWith(QLatin1String("https://")) ||
        inside.startsWith(QLatin1String("http://")) ||
        inside.startsWith(QLatin1String("mailto:"))) {
        return close + 1;
    }
    return std::nullopt;
}

// End (exclusive, before the line break) of a link reference definition line whose "[" is
// at `start`.
std::optional<qsizetype> referenceDefinitionEnd(const QString& text, qsizetype start) {
    for (qsizetype i = start - 1; i >= 0 && !isLineBreak(text[i]); --i) {
        if (text[i] != u' ' && text[i] != u'\t') {
            return std::nullopt;
        }
    }
    qsizetype lineEnd = start;
    while (lineEnd < text.size() && !isLineBreak(text[lineEnd])) {
        ++lineEnd;
    }
    if (text.mid(start, lineEnd - start).contains(QLatin1String("]:"))) {
        return lineEnd;
    }
    return std::nullopt;
}

// End (exclusive) of a link destination "](…)" whose "]" is at `start`.
std::optional<qsizetype> linkDestinationEnd(const QString& text, qsizetype start) {
    if (start + 1 >= text.size() || text[start + 1] != u'(') {
        return std::nullopt;
    }
    int depth = 1;
    for (qsizetype i = start + 2; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\\') {
            ++i;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
            if (depth == 0) {
                return i + 1;
            }
        }
    }
    return std::nullopt;
}

bool isDelimiterAt(const QString& text, qsizetype index) {
    return index + 1 < text.size() && text[index] == u'$' && text[index + 1] == u'$' &&
           !isEscaped(text, index);
}

std::optional<qsizetype> closingDelimiter(const QString& text, qsizetype from) {
    for (qsizetype i = from; i + 1 < text.size(); ++i) {
        if (isDelimiterAt(text, i)) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace

Prepared protectInline(const QString& text) {
    Prepared prepared;
    if (text.isEmpty()) {
        return prepared;
    }
    const QString prefix = markerPrefix(text);
    QString& out = prepared.markdown;
    out.reserve(text.size());

    qsizetype i = 0;
    const auto copyTo = [&](qsizetype end) {
        out += QStringView(text).mid(i, end - i);
        i = end;
    };
    while (i < text.size()) {
        const QChar c = text[i];
        std::optional<qsizetype> untouchedEnd;
        if (c == u'`') {
            untouchedEnd = codeSpanEnd(text, i);
        } else if (c == u'<') {
            untouchedEnd = autolinkEnd(text, i);
        } else if (c == u'[') {
            untouchedEnd = referenceDefinitionEnd(text, i);
        } else if (c == u']') {
            untouchedEnd = linkDestinationEnd(text, i);
        }
        if (untouchedEnd) {
            copyTo(*untouchedEnd);
            continue;
        }
        if (isDelimiterAt(text, i)) {
            if (const auto close = closingDelimiter(text, i + 2)) {
                const QString latex = text.mid(i + 2, *close - i - 2);
                if (latex.isEmpty()) {
                    copyTo(*close + 2);
                } else {
                    const QString marker =
                        prefix + QString::number(prepared.tokens.size()) + QChar(markerClose);
                    prepared.tokens.push_back({marker, latex});
                    out += marker;
                    i = *close + 2;
                }
                continue;
            }
        }
        copyTo(i + 1);
    }
    return prepared;
}

std::vector<Prepared::Part> Prepared::parts(const QString& text) const {
    std::vector<Part> result;
    QStringView remainder(text);
    for (const Token& token : tokens) {
        const qsizetype at = remainder.indexOf(token.marker);
        if (at < 0) {
            continue;
        }
        if (at > 0) {
            result.push_back(Part::plain(remainder.left(at).toString()));
        }
        result.push_back(Part::formula(token.latex));
        remainder = remainder.mid(at + token.marker.size());
    }
    if (!remainder.isEmpty()) {
        result.push_back(Part::plain(remainder.toString()));
    }
    return result;
}

std::optional<QString> blockLatex(const QString& text) {
    const QString trimmed = text.trimmed();
    if (!trimmed.startsWith(QLatin1String("$$"))) {
        return std::nullopt;
    }
    const qsizetype close = trimmed.indexOf(QLatin1String("$$"), 2);
    if (close < 0) {
        return std::nullopt;
    }
    if (!trimmed.mid(close + 2).trimmed().isEmpty()) {
        return std::nullopt;
    }
    return trimmed.mid(2, close - 2);
}

}  // namespace NativeFormulaSource

}  // namespace lumora
