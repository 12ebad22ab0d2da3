#include "export/media/media_occurrences.h"

#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "deck/dialect_spacing.h"
#include "deck/slide.h"
#include "render/media/picture_spots.h"
#include "render/media/slide_plan.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace lumora::MediaOccurrences {

namespace {

const QRegularExpression& headerPattern() {
    static const QRegularExpression pattern(
        QStringLiteral("^ *background-image[ \\t]*:\\s*[\"']?([^\\s\"']+)"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}
const QRegularExpression& directivePattern() {
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*\\[\\.background-image:\\s*(\\S+?)(?:\\s|\\])"));
    return pattern;
}

void scan(const Line& line, const QRegularExpression& pattern, std::vector<Occurrence>& out) {
    auto matches = pattern.globalMatch(line.text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        if (match.capturedStart(1) < 0) {
            continue;
        }
        out.push_back({line.location + int(match.capturedStart(1)), int(match.capturedLength(1)),
                       match.captured(1)});
    }
}

}  // namespace

std::vector<Line> sourceLines(const QString& markdown) {
    std::vector<Line> lines;
    const qsizetype length = markdown.size();
    qsizetype start = 0;
    while (start < length) {
        qsizetype end = start;
        while (end < length) {
            const char16_t c = markdown[end].unicode();
            if (c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029 || c == 0x85) {
                break;
            }
            ++end;
        }
        Line line{markdown.mid(start, end - start), int(start)};
        if (start == 0 && line.text.startsWith(QChar(0xFEFF))) {
            line.text = line.text.mid(1);
            line.location = 1;
        }
        lines.push_back(std::move(line));
        qsizetype next = end;
        if (next < length) {
            next += (markdown[next] == u'\r' && next + 1 < length && markdown[next + 1] == u'\n')
                        ? 2
                        : 1;
        }
        start = next;
    }
    return lines;
}

std::map<int, std::pair<int, int>> blockSpans(const Slide& slide, const std::vector<Line>& lines) {
    std::map<int, std::pair<int, int>> spans;
    const int count = int(lines.size());
    int cursor = slide.sourceLine;
    const int rawCount = slide.raw ? int(slide.raw->size()) : 0;
    const int limit = std::min(cursor + rawCount, count);
    bool inNote = false;
    const auto& blocks = slide.blocks.peek();
    for (int i = 0; i < int(blocks.size()); ++i) {
        const auto& raw = blocks[size_t(i)]->raw;
        const int n = raw ? int(raw->size()) : 0;
        if (n == 0 || cursor < 0 || cursor + n > limit) {
            continue;
        }
        while (cursor + n <= limit) {
            const QString trimmed = dialect::trimmed(lines[size_t(cursor)].text);
            inNote = trimmed.startsWith(QLatin1Char('^')) || (inNote && !trimmed.isEmpty());
            bool same = !inNote;
            for (int k = 0; same && k < n; ++k) {
                same = lines[size_t(cursor + k)].text == (*raw)[k];
            }
            if (same) {
                spans[i] = {cursor, cursor + n};
                cursor += n;
                inNote = false;
                break;
            }
            ++cursor;
        }
    }
    return spans;
}

std::vector<Occurrence> find(const Deck& deck, const std::vector<Line>& lines) {
    std::vector<Occurrence> found;
    const int headerCount =
        std::min(deck.headerRaw ? int(deck.headerRaw->size()) : 0, int(lines.size()));
    QStringList header;
    for (int i = 0; i < headerCount; ++i) {
        header.append(lines[size_t(i)].text);
    }
    for (const DeckParser::HeaderEntryLine& entry : DeckParser::headerLayout(header).entries) {
        if (entry.pair.key == QLatin1String("background-image")) {
            scan(lines[size_t(entry.line)], headerPattern(), found);
        }
    }
    for (const auto& slide : deck.slides.peek()) {
        // What each block shows, as the stage reads it; where it is written is looked up in
        // the block's own lines.
        const std::map<QUuid, QSet<QString>> shown = NativeSlideMediaPlan::pathsByBlock(*slide);
        const auto spans = blockSpans(*slide, lines);
        const auto& blocks = slide->blocks.peek();
        for (const auto& [index, span] : spans) {
            const Block& block = *blocks[size_t(index)];
            if (block.kind.peek() == BlockKind::raw && span.second - span.first == 1) {
                scan(lines[size_t(span.first)], directivePattern(), found);
            }
            const auto paths = shown.find(block.id);
            if (paths == shown.end()) {
                continue;
            }
            for (int l = span.first; l < span.second; ++l) {
                const Line& line = lines[size_t(l)];
                for (const NativePictureSpots::Spot& spot : NativePictureSpots::find(line.text)) {
                    const QString path = spot.path(line.text);
                    if (paths->second.contains(path)) {
                        found.push_back(
                            {line.location + int(spot.pathStart), int(spot.pathLength), path});
                    }
                }
            }
        }
    }
    std::stable_sort(found.begin(), found.end(), [](const Occurrence& a, const Occurrence& b) {
        return a.location < b.location;
    });
    return found;
}

}  // namespace lumora::MediaOccurrences
