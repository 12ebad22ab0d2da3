// The assistant composer's message field: a plain multi-line text field that grows from one
// to eight lines (more text scrolls inside it), sends on Return and breaks a line on
// Alt+Return, inside a rounded frame that lights in the accent while the field has the
// keyboard focus. The frame also holds the send or stop button; a click anywhere in it
// focuses the field. It keeps no text of its own beyond what its owner sets.
#pragma once

#include <QColor>
#include <QPlainTextEdit>
#include <QWidget>

#include <functional>
#include <memory>

class QHBoxLayout;
class QVariantAnimation;

namespace lumora::ui {

class AssistantMessageField final : public QPlainTextEdit {
  public:
    static constexpr int maximumLines = 8;

    explicit AssistantMessageField(QWidget* parent = nullptr);

    // Replaces the text unless it is already the field's, keeping the cursor at the end.
    void setQuestion(const QString& text);

    // Return or Enter without Alt.
    std::function<void()> onSubmit;
    // Every edit made by the user, with the whole text.
    std::function<void(const QString&)> onEdited;
    // The field gained (true) or lost (false) the keyboard focus.
    std::function<void(bool)> onFocusChanged;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    // The height of `lines` lines of text with the field's insets.
    int heightFor(int lines) const;
    void fitHeight();

    bool settingText_ = false;
};

// The rounded frame around the field and its button.
class AssistantMessageFrame final : public QWidget {
  public:
    AssistantMessageFrame(AssistantMessageField* field, QWidget* parent = nullptr);
    ~AssistantMessageFrame() override;

    // Adds a button at the trailing end, aligned to the bottom (its owner shows one at a
    // time).
    void addButton(QWidget* button);
    void setAccent(const QColor& accent);
    // Lights the frame (eased over 0.15 s) while the field is focused.
    void setComposing(bool composing);
    bool isComposing() const { return composing_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    AssistantMessageField* field_;
    QHBoxLayout* row_ = nullptr;
    QColor accent_;
    bool composing_ = false;
    double lit_ = 0;
    std::unique_ptr<QVariantAnimation> fade_;
};

}  // namespace lumora::ui
