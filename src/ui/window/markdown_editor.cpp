#include "ui/window/markdown_editor.h"

#include "ui/controls/control_style.h"
#include "ui/window/markdown_highlighter.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>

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
    const int caret = textCursor().position();
    updating_ = true;
    setPlainText(text);
    shownText_ = text;
    updating_ = false;
    recolor(true);
    QTextCursor cursor = textCursor();
    cursor.setPosition(std::min(caret, int(text.size())));
    setTextCursor(cursor);
    ensureCursorVisible();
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
