// The assistant's round avatar, beside its replies and in the typing indicator: sparkles in
// the accent colour, or an exclamation mark in orange for a reply that failed.
#pragma once

#include <QColor>
#include <QWidget>

namespace lumora::ui {

class AssistantAvatar : public QWidget {
  public:
    AssistantAvatar(bool failed, const QColor& accent, QWidget* parent = nullptr);

    bool failed() const { return failed_; }
    // The colour of the symbol, the fill and the ring.
    const QColor& color() const { return color_; }

    QSize sizeHint() const override { return {24, 24}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool failed_;
    QColor color_;
};

// A new avatar for a failed or an ordinary reply, drawn with `accent` unless failed.
AssistantAvatar* avatar(bool failed, const QColor& accent, QWidget* parent = nullptr);

}  // namespace lumora::ui
