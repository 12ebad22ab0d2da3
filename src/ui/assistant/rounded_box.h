// A container drawn as a filled rounded rectangle with a border stroked inside its edge: the
// bubbles, boxes and cards of the assistant's conversation. Children are laid out by the
// layout set on it; the box only paints behind them.
#pragma once

#include <QColor>
#include <QWidget>

namespace lumora::ui {

class RoundedBox : public QWidget {
  public:
    explicit RoundedBox(QWidget* parent = nullptr);

    void setFill(const QColor& fill);
    // No border while `width` is 0.
    void setBorder(const QColor& color, double width);
    // The same radius at every corner.
    void setRadius(double radius);
    // One radius per corner, clockwise from the top-left one.
    void setRadii(double topLeft, double topRight, double bottomRight, double bottomLeft);

    const QColor& fill() const { return fill_; }
    const QColor& borderColor() const { return borderColor_; }
    double borderWidth() const { return borderWidth_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor fill_ = Qt::transparent;
    QColor borderColor_ = Qt::transparent;
    double borderWidth_ = 0;
    double radii_[4] = {0, 0, 0, 0};
};

}  // namespace lumora::ui
