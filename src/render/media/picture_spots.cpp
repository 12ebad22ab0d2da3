#include "render/media/picture_spots.h"

#include <QRegularExpression>

#include <algorithm>

namespace lumora::NativePictureSpots {
namespace {

// "![alt](path)", "![alt](<path>)", "![alt](path "title")": the destination may hold
// balanced parentheses, the title may be quoted either way or parenthesised.
const QRegularExpression& markdownPicture() {
    static const QRegularExpression pattern(QStringLiteral(
        R"re(!\[([^\]\n]*)\]\([ \t]*(?:<([^<>\n]*)>|((?:[^\s()<>]|\([^\s()]*\))+))(?:[ \t]+("[^"\n]*"|'[^'\n]*'|\([^()\n]*\)))?[ \t]*\))re"));
    return pattern;
}

const QRegularExpression& htmlPicture() {
    static const QRegularExpression pattern(
        QStringLiteral(R"re(<img\b[^>]*?\bsrc\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>"'`=<]+)))re"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// The range of `match`'s first captured group among `groups`, blanks around it left out.
std::pair<qsizetype, qsizetype> trimmedCapture(const QString& line,
                                               const QRegularExpressionMatch& match,
                                               std::initializer_list<int> groups) {
    for (const int group : groups) {
        if (match.capturedStart(group) < 0) {
            continue;
        }
        qsizetype begin = match.capturedStart(group);
        qsizetype end = match.capturedEnd(group);
        while (begin < end && line.at(begin).isSpace()) {
            ++begin;
        }
        while (end > begin && line.at(end - 1).isSpace()) {
            --end;
        }
        return {begin, end - begin};
    }
    return {0, 0};
}

}  // namespace

std::vector<Spot> find(const QString& line) {
    std::vector<Spot> spots;
    if (line.contains(u"![")) {
        for (auto it = markdownPicture().globalMatch(line); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            Spot spot;
            spot.start = match.capturedStart();
            spot.length = match.capturedLength();
            std::tie(spot.pathStart, spot.pathLength) = trimmedCapture(line, match, {2, 3});
            spot.alt = match.captured(1);
            spot.title = match.captured(4);
            spots.push_back(std::move(spot));
        }
    }
    if (line.contains(u"<img", Qt::CaseInsensitive)) {
        for (auto it = htmlPicture().globalMatch(line); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            Spot spot;
            spot.html = true;
            std::tie(spot.pathStart, spot.pathLength) = trimmedCapture(line, match, {1, 2, 3});
            spot.start = spot.pathStart;
            spot.length = spot.pathLength;
            spots.push_back(std::move(spot));
        }
        std::stable_sort(spots.begin(), spots.end(),
                         [](const Spot& a, const Spot& b) { return a.start < b.start; });
    }
    return spots;
}

}  // namespace lumora::NativePictureSpots
