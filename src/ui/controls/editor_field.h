// The text input of the block editor's cards: a plain-text view that keeps its text and
// the owner's model in step, grows with its text and adds a single-line mode (Return
// submits, Backspace on an empty field asks to delete the row, line breaks fold into
// spaces), a styled mode that shows the inline emphasis while the text stays Markdown, a
// placeholder, focus on request and Ctrl+B / Ctrl+I through a FormatHandle.
#pragma once

#include <QColor>
#include <QFont>
#include <QPlainTextEdit>
#include <QString>
#include <QSyntaxHighlighter>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace lumora::ui {

class FormatHandle;

// Strong, emphasis and code spans in their fonts, their markers in the tertiary colour.
class EmphasisHighlighter final : public QSyntaxHighlighter {
  public:
    EmphasisHighlighter(QTextDocument* document, QFont font, QColor markerColor);

  protected:
    void highlightBlock(const QString& text) override;

  private:
    QFont font_;
    QColor markerColor_;
};

class EditorField : public QPlainTextEdit {
  public:
    struct Options {
        QString placeholder;
        QFont font;
        QColor color;
        bool singleLine = false;
        double minHeight = 0;
        FormatHandle* handle = nullptr;
        bool styled = false;
    };
    explicit EditorField(Options options, QWidget* parent = nullptr);
    ~EditorField() override;

    QString text() const { return toPlainText(); }
    // The model's value; ignored while an input method is composing, so composition is
    // never overwritten.
    void setText(const QString& text);
    // Takes focus once, caret at the end, then calls `onFocusHandled`; nothing when it
    // already has focus or is not in a window.
    void requestFocus();
    bool isComposing() const { return composing_; }

    // Width: the proposal (320 without one), at least 60; height: the laid-out text plus 6,
    // rounded up, at least `minHeight`.
    static QSizeF size(const QTextDocument& document, std::optional<double> proposedWidth,
                       double minHeight);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

    // Every change the user makes, with the whole text.
    std::function<void(const QString&)> onTextEdited;
    // Return in a single-line field (consumed also without a handler).
    std::function<void()> onSubmit;
    // Backspace in an empty single-line field; without a handler Backspace acts as usual.
    std::function<void()> onDeleteEmpty;
    std::function<void()> onFocusHandled;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

  private:
    // size() of the current text, remembered per text revision, width and font.
    QSizeF measured(std::optional<double> proposedWidth) const;
    struct Measure {
        int revision = -1;
        std::optional<double> width;
        QFont font;
        QSizeF size;
    };
    mutable std::vector<Measure> measures_;
    // Copies of the text laid out at the widths asked for, kept in step with every change:
    // a keystroke lays out again only its own paragraph, where a fresh copy would lay out
    // the whole text (thousands of lines in a code card).
    struct Mirror {
        double width = 0;
        std::unique_ptr<QTextDocument> document;
    };
    mutable std::vector<Mirror> mirrors_;
    static constexpr std::size_t kMaxMirrors = 6;
    void followChange(int position, int removed, int added);

    void userChanged();
    void attach();
    bool formatShortcut(QKeyEvent* event);

    Options options_;
    EmphasisHighlighter* highlighter_ = nullptr;
    bool composing_ = false;
    bool settingText_ = false;
};

}  // namespace lumora::ui
