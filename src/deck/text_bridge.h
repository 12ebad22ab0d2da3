// Crossing between the model's QString and the UTF-8 text the shared text and regular
// expression rules work on. Internal to the deck library.
#pragma once

#include "base/text.h"

#include <QAnyStringView>
#include <QString>
#include <QStringList>

#include <string>
#include <string_view>
#include <vector>

namespace lumora::deck_text {

using Lines = std::vector<std::string>;

inline std::string utf8(const QString& text) {
    return text.toStdString();
}

inline QString qstring(std::string_view text) {
    // QString::fromUtf8 drops a byte-order mark at the start of its input; inside a deck a
    // line may begin with one, and it must survive.
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    if (text.substr(0, bom.size()) == bom) {
        return QChar(0xFEFF) + qstring(text.substr(bom.size()));
    }
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QStringList qstringList(const Lines& lines) {
    QStringList result;
    result.reserve(static_cast<qsizetype>(lines.size()));
    for (const auto& line : lines) {
        result.append(qstring(line));
    }
    return result;
}

inline Lines utf8Lines(const QStringList& lines) {
    Lines result;
    result.reserve(static_cast<std::size_t>(lines.size()));
    for (const auto& line : lines) {
        result.push_back(utf8(line));
    }
    return result;
}

// Holds nothing but whitespace and line breaks. A visible ASCII character settles it at
// once; anything else is left to the shared rule.
inline bool isBlank(const QString& text) {
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit > 0x20 && unit < 0x7F) {
            return false;
        }
    }
    return base::text::isBlank(utf8(text));
}

// Line-for-line equality without converting either side.
inline bool equalLines(const Lines& utf8Lines, const QStringList& lines) {
    if (static_cast<qsizetype>(utf8Lines.size()) != lines.size()) {
        return false;
    }
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto& line = utf8Lines[static_cast<std::size_t>(i)];
        if (!QAnyStringView::equal(
                QUtf8StringView(line.data(), static_cast<qsizetype>(line.size())), lines[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace lumora::deck_text
