#include "ui/window/markdown_highlighter.h"

#include "deck/deck_parser.h"
#include "platform/qstring_text.h"

#include <QRegularExpression>
#include <QTextDocument>

#include <QTextBlock>

#include <algorithm>
#include <array>

namespace lumora {

namespace {

struct Rule {
    QRegularExpression pattern;
    QColor color;
};

// Compiled once per process. ICU and PCRE agree on these patterns; "(?m)" lets "^" and "$"
// match at line breaks and covers both alternatives of the separator rule.
const std::array<Rule, 5>& rules() {
    static const std::array<Rule, 5> compiled{{
        {QRegularExpression(QStringLiteral("(?m)^#{1,6} .*$")), SourceColors::heading()},
        {QRegularExpression(QStringLiteral("(?m)^[@^].*$")), SourceColors::secondary()},
        {QRegularExpression(QStringLiteral("(?m)^---+$|^\\[\\..*\\]$")), SourceColors::separator()},
        {QRegularExpression(QStringLiteral("\\*\\*[^*]+\\*\\*")), SourceColors::bold()},
        {QRegularExpression(QStringLiteral("(?m)^[a-z-]+:.*$")), SourceColors::headerKey()},
    }};
    return compiled;
}

// The comment "rule" follows the five patterns in every list of spans.
constexpr std::size_t kCommentRule = 5;

QColor ruleColor(std::size_t rule) {
    return rule == kCommentRule ? SourceColors::comment() : rules()[rule].color;
}

// The comments as the deck reader finds them, which a pattern cannot: one left open hides
// the rest of the text.
template <typename Span>
std::vector<Span> commentSpans(const QString& text) {
    std::vector<Span> spans;
    for (const auto& [first, last] : DeckParser::commentRanges(text)) {
        spans.push_back({int(first), int(last)});
    }
    return spans;
}

}  // namespace

namespace SourceColors {

QColor heading() {
    return QColor(0x00, 0xC7, 0xBE);
}
QColor secondary() {
    return QColor(235, 235, 245, 153);
}
QColor separator() {
    return QColor(0xFF, 0x9F, 0x0A);
}
QColor bold() {
    return QColor(0x40, 0xC8, 0xE0);
}
QColor headerKey() {
    return QColor(0xBF, 0x5A, 0xF2);
}
QColor comment() {
    return QColor(0x8E, 0x8E, 0x93);
}

std::vector<SourceColorSpan> matches(const QString& text) {
    std::vector<SourceColorSpan> spans;
    for (const Rule& rule : rules()) {
        if (!rule.pattern.isValid()) {
            continue;
        }
        auto iterator = rule.pattern.globalMatch(text);
        while (iterator.hasNext()) {
            const QRegularExpressionMatch match = iterator.next();
            if (match.capturedLength() > 0) {
                spans.push_back(
                    {int(match.capturedStart()), int(match.capturedLength()), rule.color});
            }
        }
    }
    for (const auto& [first, last] : DeckParser::commentRanges(text)) {
        spans.push_back({int(first), int(last - first), comment()});
    }
    return spans;
}

std::optional<QColor> colorAt(const std::vector<SourceColorSpan>& spans, int offset) {
    std::optional<QColor> color;
    for (const SourceColorSpan& span : spans) {
        if (offset >= span.start && offset < span.start + span.length) {
            color = span.color;
        }
    }
    return color;
}

}  // namespace SourceColors

MarkdownHighlighter::MarkdownHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {}

namespace {

// The bold rule is the one whose matches may cross lines; the others stay within one.
constexpr std::size_t kBoldRule = 3;

// Matches of `pattern` in `text` starting at or after `from`, taken while `keep` agrees.
template <typename Keep>
void collect(const QRegularExpression& pattern, const QString& text, qsizetype from, Keep keep) {
    if (!pattern.isValid()) {
        return;
    }
    auto iterator = pattern.globalMatch(text, from);
    while (iterator.hasNext()) {
        const QRegularExpressionMatch match = iterator.next();
        if (match.capturedLength() > 0 &&
            !keep(int(match.capturedStart()), int(match.capturedEnd()))) {
            return;
        }
    }
}

}  // namespace

void MarkdownHighlighter::refresh() {
    text_ = document()->toPlainText();
    for (std::size_t rule = 0; rule < rules().size(); ++rule) {
        spans_[rule].clear();
        collect(rules()[rule].pattern, text_, 0, [&](int start, int end) {
            spans_[rule].push_back({start, end});
            return true;
        });
    }
    spans_[kCommentRule] = commentSpans<Span>(text_);
    recoloured_ = document()->blockCount();
    rehighlight();
}

void MarkdownHighlighter::update() {
    update(document()->toPlainText());
}

void MarkdownHighlighter::update(const QString& text) {
    if (text == text_) {
        return;
    }
    // The edit: [first, oldEnd) of the old text became [first, newEnd) of the new one.
    // Plain names rather than structured bindings: the lambda below captures `first`.
    const EqualEnds ends = equalEnds(text_, text);
    const qsizetype first = ends.start;
    const qsizetype tail = ends.end;
    const int oldEnd = int(text_.size() - tail);
    const int newEnd = int(text.size() - tail);
    const int delta = newEnd - oldEnd;
    // The whole lines the edit touched, in the new text and in the old one.
    const int lineStart = first == 0 ? 0 : int(text.lastIndexOf(QLatin1Char('\n'), first - 1) + 1);
    const qsizetype lineBreak = text.indexOf(QLatin1Char('\n'), newEnd);
    const int lineEnd = int(lineBreak < 0 ? text.size() : lineBreak);
    const int oldLineEnd = lineEnd - delta;
    const auto shifted = [&](int offset) {
        if (offset <= int(first)) {
            return offset;
        }
        return offset >= oldEnd ? offset + delta : newEnd;
    };

    std::vector<Span> changed{{lineStart, std::max(lineEnd, lineStart + 1)}};
    for (std::size_t rule = 0; rule < rules().size(); ++rule) {
        const std::vector<Span>& old = spans_[rule];
        std::vector<Span> fresh;
        fresh.reserve(old.size() + 4);
        if (rule != kBoldRule) {
            // Spans of untouched lines stay (shifted); the touched lines are matched again.
            auto at = old.begin();
            for (; at != old.end() && at->start < lineStart; ++at) {
                fresh.push_back(*at);
            }
            while (at != old.end() && at->start < oldLineEnd) {
                ++at;
            }
            const QString lines = text.mid(lineStart, lineEnd - lineStart);
            collect(rules()[rule].pattern, lines, 0, [&](int start, int end) {
                fresh.push_back({lineStart + start, lineStart + end});
                return true;
            });
            for (; at != old.end(); ++at) {
                fresh.push_back({at->start + delta, at->end + delta});
            }
        } else {
            // A match depends on nothing after its own end, so the ones that ended before
            // the edit stay, and matching resumes after the last of them. Once a new match
            // ends where a shifted old one did, past the edit, the rest is the old ones
            // shifted. Everything in between is recoloured.
            auto at = old.begin();
            for (; at != old.end() && at->end <= int(first); ++at) {
                fresh.push_back(*at);
            }
            const int resume = fresh.empty() ? 0 : fresh.back().end;
            auto rest = at;
            bool inStep = false;
            collect(rules()[rule].pattern, text, resume, [&](int start, int end) {
                fresh.push_back({start, end});
                changed.push_back({start, end});
                if (end < newEnd) {
                    return true;
                }
                while (rest != old.end() && rest->end + delta < end) {
                    ++rest;
                }
                if (rest != old.end() && rest->end + delta == end) {
                    inStep = true;
                    return false;
                }
                return true;
            });
            for (auto gone = at; gone != (inStep ? rest + 1 : old.end()); ++gone) {
                changed.push_back({shifted(gone->start), shifted(gone->end)});
            }
            if (inStep) {
                for (++rest; rest != old.end(); ++rest) {
                    fresh.push_back({rest->start + delta, rest->end + delta});
                }
            }
        }
        spans_[rule] = std::move(fresh);
    }
    // Comments carry over from line to line, so an edit may hide or show the rest of the
    // text: found again over the whole text (a scan of each line for its markers), and the
    // lines recoloured where the old ones, moved by the edit, and the new ones differ.
    std::vector<Span> comments = commentSpans<Span>(text);
    std::vector<Span> moved;
    for (const Span& span : spans_[kCommentRule]) {
        moved.push_back({shifted(span.start), shifted(span.end)});
    }
    // Both lists are in text order: walked side by side, a span without its twin changed.
    auto fresh = comments.begin();
    auto old = moved.begin();
    while (fresh != comments.end() || old != moved.end()) {
        if (fresh != comments.end() && old != moved.end() && fresh->start == old->start &&
            fresh->end == old->end) {
            ++fresh;
            ++old;
        } else if (old == moved.end() || (fresh != comments.end() && fresh->start <= old->start)) {
            changed.push_back(*fresh++);
        } else {
            changed.push_back(*old++);
        }
    }
    spans_[kCommentRule] = std::move(comments);
    text_ = text;
    recolour(std::move(changed));
}

void MarkdownHighlighter::recolour(std::vector<Span> ranges) {
    std::sort(ranges.begin(), ranges.end(),
              [](const Span& a, const Span& b) { return a.start < b.start; });
    recoloured_ = 0;
    int done = -1;  // the last block recoloured
    for (const Span& range : ranges) {
        for (QTextBlock block = document()->findBlock(range.start);
             block.isValid() && block.position() < std::max(range.end, range.start + 1);
             block = block.next()) {
            if (block.blockNumber() <= done) {
                continue;
            }
            rehighlightBlock(block);
            done = block.blockNumber();
            ++recoloured_;
        }
    }
}

std::vector<SourceColorSpan> MarkdownHighlighter::spans() const {
    std::vector<SourceColorSpan> all;
    for (std::size_t rule = 0; rule < spans_.size(); ++rule) {
        for (const Span& span : spans_[rule]) {
            all.push_back({span.start, span.end - span.start, ruleColor(rule)});
        }
    }
    return all;
}

void MarkdownHighlighter::highlightBlock(const QString& text) {
    const int start = currentBlock().position();
    const int end = start + int(text.size());
    // Later rules replace earlier ones where they overlap: applied in rule order.
    for (std::size_t rule = 0; rule < spans_.size(); ++rule) {
        const std::vector<Span>& spans = spans_[rule];
        auto at = std::upper_bound(spans.begin(), spans.end(), start,
                                   [](int offset, const Span& span) { return offset < span.end; });
        for (; at != spans.end() && at->start < end; ++at) {
            const int from = std::max(start, at->start);
            const int to = std::min(end, at->end);
            if (to > from) {
                setFormat(from - start, to - from, ruleColor(rule));
            }
        }
    }
}

}  // namespace lumora
