#include "ui/assistant/assistant_avatar.h"

#include "ui/controls/control_style.h"
#include "ui/window/symbol_icons.h"

#include <QPainter>

namespace lumora::ui {

AssistantAvatar::AssistantAvatar(bool failed, const QColor& accent, QWidget* parent)
    : QWidget(parent), failed_(failed), color_(failed ? systemOrange() : accent) {
    setFixedSize(24, 24);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void AssistantAvatar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(0, 0, 24, 24);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(color_, 0.14));
    painter.drawEllipse(circle);
    // The ring lies inside the circle's edge.
    const double ring = 0.8;
    painter.setPen(QPen(withOpacity(color_, 0.4), ring));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(circle.adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2));
    // The symbol at the size of an 11-point semibold glyph.
    const QString symbol = failed_ ? QStringLiteral("exclamationmark") : QStringLiteral("sparkles");
    const QIcon icon = SymbolIcons::icon(symbol, color_);
    icon.paint(&painter, QRect(6, 6, 12, 12));
}

AssistantAvatar* avatar(bool failed, const QColor& accent, QWidget* parent) {
    return new AssistantAvatar(failed, accent, parent);
}

}  // namespace lumora::ui
