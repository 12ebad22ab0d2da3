#include "ui/window/markdown_editor.h"

#include "platform/qstring_text.h"
#include "ui/controls/control_style.h"
#include "ui/window/markdown_highlighter.h"

#include <QKeyEvent>
#include <QPoint>
#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>

namespace lumora {

MarkdownEditor::MarkdownEditor(QWidget* parent)
    : QPlainTextEdit(parent), highlighter_(new MarkdownHighlighter(document())) {
    QFont font = ui::fixedWidthFont();
    font.setPointSizeF(13);
    setFont(font);
    setUndoRedoEnabled(false);
    // Long lines wrap, a word longer than the pane included: the view never scrolls sideways
    // (which would leave every line missing its first characters).
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setViewportMargins(20, 22, 20, 22);
    setAccessibleName(QStringLiteral("Editor Markdown"));
    document()->setDocumentMargin(0);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { edited(); });
}

MarkdownEditor::~MarkdownEditor() = default;

void MarkdownEditor::edited() {
    // Recolouring signals a change of the document too: only a new text counts.
    if (updating_) {
        return;
    }
    QString text = toPlainText();
    if (text == shownText_) {
        return;
    }
    // The current slide's line moves with the lines typed above it: no scroll follows.
    followLastLine(shownText_, text, TextChange::between(shownText_, text));
    shownText_ = text;
    recolor(false);
    if (onTextEdited) {
        onTextEdited(shownText_);
    }
}

void MarkdownEditor::keyPressEvent(QKeyEvent* event) {
    const int revision = document()->revision();
    const int caret = textCursor().position();
    QPlainTextEdit::keyPressEvent(event);
    // Arrow keys, Home, End and the like move the caret without editing.
    if (document()->revision() == revision && textCursor().position() != caret) {
        endTyping();
    }
}

void MarkdownEditor::mousePressEvent(QMouseEvent* event) {
    endTyping();
    QPlainTextEdit::mousePressEvent(event);
}

void MarkdownEditor::focusOutEvent(QFocusEvent* event) {
    endTyping();
    QPlainTextEdit::focusOutEvent(event);
}

void MarkdownEditor::endTyping() {
    if (onTypingEnded) {
        onTypingEnded();
    }
}

void MarkdownEditor::recolor(bool whole) {
    const bool wasUpdating = updating_;
    updating_ = true;
    if (whole) {
        highlighter_->refresh();
    } else {
        highlighter_->update(shownText_);
    }
    updating_ = wasUpdating;
}

void MarkdownEditor::setText(const QString& text) {
    // The session hands the text back after every keystroke; the kept copy answers without
    // rebuilding the whole document's text.
    if (shownText_ == text) {
        return;
    }
    const TextChange change = TextChange::between(shownText_, text);
    const int caret = change.map(textCursor().position());
    // The place in view: the first block shown and how many of its lines lie above the view.
    const QTextBlock top = firstVisibleBlock();
    const int topPosition = change.map(top.isValid() ? top.position() : 0);
    const int linesIntoTop =
        top.isValid() ? verticalScrollBar()->value() - top.firstLineNumber() : 0;
    followLastLine(shownText_, text, change);
    updating_ = true;
    setPlainText(text);
    shownText_ = text;
    updating_ = false;
    recolor(true);
    QTextCursor cursor = textCursor();
    cursor.setPosition(std::min(caret, int(text.size())));
    setTextCursor(cursor);
    // The view stays where it was, over the same text; when the change lies outside it, the
    // view goes to the change, a third down the pane.
    const QTextBlock shown = document()->findBlock(topPosition);
    if (shown.isValid()) {
        verticalScrollBar()->setValue(
            shown.firstLineNumber() +
            std::clamp(linesIntoTop, 0, std::max(0, shown.lineCount() - 1)));
    }
    const QTextBlock changed = document()->findBlock(int(change.start));
    const QTextBlock first = firstVisibleBlock();
    const QTextBlock last = cursorForPosition(QPoint(0, viewport()->height() - 1)).block();
    if (changed.isValid() && first.isValid() && last.isValid() &&
        (changed.blockNumber() < first.blockNumber() ||
         changed.blockNumber() > last.blockNumber())) {
        const int linesShown = viewport()->height() / std::max(1, fontMetrics().lineSpacing());
        verticalScrollBar()->setValue(std::max(0, changed.firstLineNumber() - linesShown / 3));
    }
}

MarkdownEditor::TextChange MarkdownEditor::TextChange::between(const QString& before,
                                                               const QString& after) {
    const EqualEnds ends = equalEnds(before, after);
    return {ends.start, before.size() - ends.end, after.size() - ends.end};
}

int MarkdownEditor::TextChange::map(int position) const {
    if (position <= start) {
        return position;
    }
    if (position >= removedEnd) {
        return int(position + insertedEnd - removedEnd);
    }
    return int(insertedEnd);
}

void MarkdownEditor::followLastLine(const QString& before, const QString& after,
                                    const TextChange& change) {
    if (lastLine_ <= 0) {
        return;
    }
    // Where the line last scrolled to starts, in the text before the change.
    qsizetype lineStart = 0;
    for (int line = 0; line < lastLine_; ++line) {
        const qsizetype next = before.indexOf(QLatin1Char('\n'), lineStart);
        if (next < 0) {
            return;
        }
        lineStart = next + 1;
    }
    if (lineStart < change.removedEnd) {
        return;
    }
    const QStringView removed =
        QStringView(before).mid(change.start, change.removedEnd - change.start);
    const QStringView inserted =
        QStringView(after).mid(change.start, change.insertedEnd - change.start);
    lastLine_ += int(inserted.count(QLatin1Char('\n')) - removed.count(QLatin1Char('\n')));
}

void MarkdownEditor::setSelectedLine(int line) {
    if (line == lastLine_) {
        return;
    }
    lastLine_ = line;
    const QString text = toPlainText();
    const QStringList pieces = text.split(QLatin1Char('\n'));
    qsizetype offset = 0;
    for (qsizetype i = 0; i < std::min<qsizetype>(std::max(line, 0), pieces.size()); ++i) {
        offset += pieces[i].size() + 1;
    }
    offset = std::min(offset, text.size());
    // Scroll the line into view without moving the user's selection.
    const QTextBlock block = document()->findBlock(int(offset));
    if (block.isValid()) {
        verticalScrollBar()->setValue(block.firstLineNumber());
    } else {
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    }
    ++lineScrolls_;
}

}  // namespace lumora
