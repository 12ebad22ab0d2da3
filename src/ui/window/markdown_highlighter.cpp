#include "ui/window/markdown_highlighter.h"

#include <QRegularExpression>
#include <QTextDocument>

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

void MarkdownHighlighter::refresh() {
    spans_ = SourceColors::matches(document()->toPlainText());
    rehighlight();
}

void MarkdownHighlighter::highlightBlock(const QString& text) {
    const int start = currentBlock().position();
    const int end = start + int(text.size());
    // Later spans replace earlier ones where they overlap: applied in list order.
    for (const SourceColorSpan& span : spans_) {
        const int from = std::max(start, span.start);
        const int to = std::min(end, span.start + span.length);
        if (to > from) {
            setFormat(from - start, to - from, span.color);
        }
    }
}

}  // namespace lumora
