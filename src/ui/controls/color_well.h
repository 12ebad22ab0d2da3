// A small well that shows a colour; clicking it opens the colour dialog (no opacity) and a
// confirmed choice is reported once, as one pick, never once per colour passed on the way.
#pragma once

#include <QAbstractButton>
#include <QColor>

#include <functional>

namespace lumora::ui {

class ColorWell : public QAbstractButton {
  public:
    explicit ColorWell(QWidget* parent = nullptr);

    const QColor& color() const { return color_; }
    // The model's colour; reports nothing.
    void setColor(const QColor& color);
    // A completed pick, as the dialog makes it: shows the colour and reports it.
    void pick(const QColor& color);
    QSize sizeHint() const override { return {38, 22}; }

    std::function<void(const QColor&)> onPick;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void choose();
    QColor color_;
};

}  // namespace lumora::ui
