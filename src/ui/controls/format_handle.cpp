#include "ui/controls/format_handle.h"

#include <QRegularExpression>
#include <QTextCursor>

#include <algorithm>
#include <optional>

namespace lumora::ui {

namespace {

struct Span {
    int start = 0;
    int end = 0;  // one past the closing run
    int innerStart = 0;
    int innerEnd = 0;
    int runLength = 0;
};

std::vector<Span> spans(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral("(?<![\\*\\\\])(\\*{1,3})([^*\\n]+)\\1(?!\\*)"));
    std::vector<Span> found;
    if (!pattern.isValid()) {
        return found;
    }
    auto matches = pattern.globalMatch(text);
    while (matches.hasNext()) {
        const auto match = matches.next();
        found.push_back(
            {static_cast<int>(match.capturedStart(0)), static_cast<int>(match.capturedEnd(0)),
             static_cast<int>(match.capturedStart(2)), static_cast<int>(match.capturedEnd(2)),
             static_cast<int>(match.capturedLength(1))});
    }
    return found;
}

bool carriesStyle(const Span& span, const QString& marker) {
    if (marker == QStringLiteral("**")) {
        return span.runLength == 2 || span.runLength == 3;
    }
    return span.runLength % 2 == 1;
}

// Replaces [from, to) by `text` as one undoable edit; false when the view refuses.
bool replace(QPlainTextEdit& view, int from, int to, const QString& text) {
    if (view.isReadOnly()) {
        return false;
    }
    QTextCursor cursor(view.document());
    cursor.beginEditBlock();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    cursor.insertText(text);
    cursor.endEditBlock();
    return true;
}

void select(QPlainTextEdit& view, int start, int length) {
    QTextCursor cursor = view.textCursor();
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    view.setTextCursor(cursor);
}

}  // namespace

void FormatHandle::wrap(const QString& marker) {
    QPlainTextEdit* view = view_.data();
    if (view == nullptr) {
        return;
    }
    if (view->window() != nullptr) {
        view->setFocus(Qt::OtherFocusReason);
    }
    const QTextCursor cursor = view->textCursor();
    const int s = cursor.selectionStart();
    const int e = cursor.selectionEnd();
    const int l = e - s;
    const QString text = view->toPlainText();
    const int m = static_cast<int>(marker.size());

    std::optional<Span> holding;
    for (const Span& span : spans(text)) {
        if (!carriesStyle(span, marker)) {
            continue;
        }
        const bool held = l > 0 ? (span.start <= s && e <= span.end)
                                : (span.innerStart <= s && s <= span.innerEnd);
        if (held) {
            holding = span;
            break;
        }
    }

    if (holding) {
        const Span& span = *holding;
        const int r = span.runLength - m;
        const QString runs(r, QLatin1Char('*'));
        const QString inner = text.mid(span.innerStart, span.innerEnd - span.innerStart);
        if (!replace(*view, span.start, span.end, runs + inner + runs)) {
            return;
        }
        const int start = std::clamp(s, span.innerStart, span.innerEnd);
        const int end = std::clamp(e, start, span.innerEnd);
        select(*view, span.start + r + (start - span.innerStart), end - start);
        return;
    }
    if (l > 0) {
        if (replace(*view, s, e, marker + text.mid(s, l) + marker)) {
            select(*view, s, l + 2 * m);
        }
        return;
    }
    if (replace(*view, s, s, marker + marker)) {
        select(*view, s + m, 0);
    }
}

}  // namespace lumora::ui
