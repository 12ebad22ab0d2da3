#include "ui/assistant/assistant_suggestion_chip.h"

#include "ui/controls/control_style.h"
#include "ui/controls/lit_selection.h"
#include "ui/window/symbol_icons.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace lumora::ui {

namespace {

constexpr double kCornerRadius = 7;
constexpr int kIconSize = 11;
constexpr int kIconGap = 4;
constexpr int kHorizontalInset = 8;
constexpr int kVerticalInset = 5;

}  // namespace

AssistantSuggestionChip::AssistantSuggestionChip(const QString& label, const QString& question,
                                                 QWidget* parent)
    : QAbstractButton(parent), question_(question) {
    setText(label);
    setFont(captionFont(TextStyle::caption));
    setToolTip(QStringLiteral("Preencher: ") + question);
    setAccessibleName(label);
    setAccessibleDescription(QStringLiteral("Preenche o campo de mensagem"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void AssistantSuggestionChip::setLit(bool lit) {
    if (lit_ != lit) {
        lit_ = lit;
        update();
    }
}

void AssistantSuggestionChip::setAccent(const QColor& accent) {
    if (accent_ != accent) {
        accent_ = accent;
        update();
    }
}

QSize AssistantSuggestionChip::sizeHint() const {
    const QFontMetrics metrics(font());
    return {kIconSize + kIconGap + metrics.horizontalAdvance(text()) + 2 * kHorizontalInset,
            metrics.height() + 2 * kVerticalInset};
}

QSize AssistantSuggestionChip::minimumSizeHint() const {
    return {10, sizeHint().height()};
}

bool AssistantSuggestionChip::hitButton(const QPoint& pos) const {
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    return shape.contains(pos);
}

void AssistantSuggestionChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    LitSelection look = LitSelection::over(this, accent_, kCornerRadius, lit_);
    if (!isEnabled()) {
        look.restingForeground = tertiaryText(this);
    }
    const QString label = text();
    look.paint(painter, QRectF(rect()), [&](QPainter& p, const QColor& colour) {
        // Shrinks down to 85 % of its size before the label is cut.
        const double available = width() - 2 * kHorizontalInset;
        QFont font = this->font();
        const double base = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
        double scale = 1.0;
        auto widthAt = [&](double s) {
            QFont f = font;
            f.setPixelSize(std::max(1, int(base * s + 0.5)));
            return kIconSize * s + kIconGap + QFontMetricsF(f).horizontalAdvance(label);
        };
        while (scale > 0.85 && widthAt(scale) > available) {
            scale -= 0.05;
        }
        font.setPixelSize(std::max(1, int(base * scale + 0.5)));
        const QFontMetricsF metrics(font);
        const double icon = kIconSize * scale;
        const double textWidth =
            std::min(metrics.horizontalAdvance(label), available - icon - kIconGap);
        const double total = icon + kIconGap + textWidth;
        const double left = std::max<double>(kHorizontalInset, (width() - total) / 2);
        const QRectF iconRect(left, (height() - icon) / 2, icon, icon);
        SymbolIcons::icon(QStringLiteral("text.bubble"), colour).paint(&p, iconRect.toRect());
        p.setFont(font);
        p.setPen(colour);
        p.drawText(QRectF(left + icon + kIconGap, 0, textWidth, height()),
                   Qt::AlignVCenter | Qt::AlignLeft,
                   metrics.elidedText(label, Qt::ElideRight, textWidth));
    });
}

}  // namespace lumora::ui
