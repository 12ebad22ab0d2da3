// A colour theme's round swatch: its background colour with the program's mark in its
// foreground colour, and the lit look when it is the deck's current theme.
#pragma once

#include <QString>
#include <QWidget>

#include <optional>

namespace lumora::ui {

// The program's mark, drawn in `color` centred in `box` (about `size` points tall). Stands
// where the theme swatches show a logo glyph, which fonts here do not carry.
void paintMark(QPainter& painter, const QRectF& box, double size, const QColor& color);

class ThemeSwatch : public QWidget {
  public:
    ThemeSwatch(QString foreground, std::optional<QString> background, double size, bool selected,
                QWidget* parent = nullptr);
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString foreground_;
    std::optional<QString> background_;
    double size_;
    bool selected_;
};

}  // namespace lumora::ui
