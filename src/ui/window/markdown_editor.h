// The plain-text editor of the deck's Markdown source: a monospaced text view whose every
// edit is handed out at once as the whole new text, coloured by MarkdownHighlighter, that
// takes outside changes without disturbing the caret more than needed and scrolls to the
// current slide's line once per change of that line. It keeps no undo history: its edits
// are steps of the document's one history.
#pragma once

#include <QPlainTextEdit>

#include <functional>

namespace lumora {

class MarkdownHighlighter;

class MarkdownEditor final : public QPlainTextEdit {
  public:
    explicit MarkdownEditor(QWidget* parent = nullptr);
    ~MarkdownEditor() override;

    // Called once per edit with the whole text.
    std::function<void(const QString&)> onTextEdited;
    // Called when a burst of typing ends: the caret moved without an edit, a click, or the
    // focus left. The editor keeps no history of its own; the document's one stack does.
    std::function<void()> onTypingEnded;

    // Brings the view up to the bound text: replaced only when it differs. The caret and the
    // view stay over the same text (a caret inside the changed text goes to its end); the
    // view moves only when the change lies outside it, to show the change.
    void setText(const QString& text);
    // Scrolls the start of line `line` (0-based; negative counts as 0, past the end as the
    // end) into view when it differs from the line last scrolled to. Moves no selection.
    void setSelectedLine(int line);

    MarkdownHighlighter& highlighter() const { return *highlighter_; }
    int lastLine() const { return lastLine_; }
    // How many times the view scrolled to a line (tests).
    int lineScrolls() const { return lineScrolls_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    // The text that differs between two versions: [start, removedEnd) of the one before
    // became [start, insertedEnd) of the one after.
    struct TextChange {
        qsizetype start = 0;
        qsizetype removedEnd = 0;
        qsizetype insertedEnd = 0;

        static TextChange between(const QString& before, const QString& after);
        // A position of the text before, in the text after.
        int map(int position) const;
    };

    // Moves the line last scrolled to with the lines the change adds or removes above it, so
    // the current slide's line, moved by an edit, is not taken for a new one to scroll to.
    void followLastLine(const QString& before, const QString& after, const TextChange& change);
    void edited();
    void endTyping();
    // The colours of the whole text, or only what the last edit changed.
    void recolor(bool whole);

    MarkdownHighlighter* highlighter_;  // owned by the text document
    int lastLine_ = -1;
    int lineScrolls_ = 0;
    bool updating_ = false;
    QString shownText_;  // the text last handed out or taken in
};

}  // namespace lumora
