#include "platform/qstring_text.h"

#include "base/text.h"

#include <algorithm>

namespace lumora {
namespace {

template <typename Blank>
QString trimmed(const QString& text, Blank blank) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && blank(text.at(start))) {
        ++start;
    }
    while (end > start && blank(text.at(end - 1))) {
        --end;
    }
    return text.mid(start, end - start);
}

}  // namespace

QString trimmedSpacesAndTabs(const QString& text) {
    return trimmed(text, [](QChar c) { return c == u' ' || c == u'\t'; });
}

QString trimmedHorizontalSpace(const QString& text) {
    return trimmed(text,
                   [](QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; });
}

QStringList whitespaceWords(const QString& text) {
    QStringList result;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool separator = i == text.size() || text[i].isSpace();
        if (separator && start >= 0) {
            result.append(text.mid(start, i - start));
            start = -1;
        } else if (!separator && start < 0) {
            start = i;
        }
    }
    return result;
}

QString trimmedWhitespaceAndNewlines(const QString& text) {
    const std::string utf8 = text.toStdString();
    return QString::fromStdString(std::string(base::text::trimWhitespaceAndNewlines(utf8)));
}

qsizetype characterCount(const QString& text) {
    return qsizetype(base::text::graphemeCount(text.toStdString()));
}

QString characterPrefix(const QString& text, qsizetype count) {
    const std::string utf8 = text.toStdString();
    return QString::fromStdString(
        std::string(base::text::graphemePrefix(utf8, size_t(std::max<qsizetype>(0, count)))));
}

QString countText(long long count, const QString& singular, const QString& plural) {
    return QString::number(count) + QLatin1Char(' ') + (count == 1 ? singular : plural);
}

EqualEnds equalEnds(QStringView before, QStringView after) {
    const qsizetype shorter = std::min(before.size(), after.size());
    EqualEnds ends;
    while (ends.start < shorter && before[ends.start] == after[ends.start]) {
        ++ends.start;
    }
    while (ends.end < shorter - ends.start &&
           before[before.size() - 1 - ends.end] == after[after.size() - 1 - ends.end]) {
        ++ends.end;
    }
    return ends;
}

}  // namespace lumora
