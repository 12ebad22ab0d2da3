#include "render/media/image_row.h"

#include <QRegularExpression>
#include <QStringList>

namespace lumora::NativeImageRow {

Destination destinationOf(const QString& written) {
    static const QRegularExpression form(QStringLiteral(
        R"re(^\s*(?:<([^<>\n]*)>|(\S+?))(?:\s+("[^"\n]*"|'[^'\n]*'|\([^()\n]*\)))?\s*$)re"));
    const QRegularExpressionMatch match = form.match(written);
    if (!match.hasMatch()) {
        return {written, QString()};
    }
    return {match.capturedStart(1) >= 0 ? match.captured(1) : match.captured(2), match.captured(3)};
}

std::optional<std::vector<Row>> rows(const QString& text) {
    if (!text.contains(QLatin1String("!["))) {
        return std::nullopt;
    }
    std::vector<Row> result;
    for (const QString& line : text.split(u'\n')) {
        Row row;
        qsizetype i = 0;
        while (i < line.size()) {
            if (line[i].isSpace()) {
                ++i;
                continue;
            }
            if (!QStringView(line).mid(i).startsWith(QLatin1String("!["))) {
                return std::nullopt;
            }
            const qsizetype altStart = i + 2;
            const qsizetype close = line.indexOf(u']', altStart);
            if (close < 0 || close + 1 >= line.size() || line[close + 1] != u'(') {
                return std::nullopt;
            }
            const qsizetype pathStart = close + 2;
            const qsizetype end = line.indexOf(u')', pathStart);
            if (end < 0) {
                return std::nullopt;
            }
            const QString written = line.mid(pathStart, end - pathStart);
            Item item{line.mid(altStart, close - altStart), destinationOf(written).path};
            if (written.isEmpty() || item.alt.contains(u'[') || written.contains(u'(')) {
                return std::nullopt;
            }
            row.push_back(std::move(item));
            i = end + 1;
        }
        if (!row.empty()) {
            result.push_back(std::move(row));
        }
    }
    if (result.empty()) {
        return std::nullopt;
    }
    return result;
}

}  // namespace lumora::NativeImageRow
