#include "ui/diagram/mermaid_view.h"

#include "ui/controls/control_style.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace lumora {

namespace {

constexpr int kPadding = 10;
constexpr double kCornerRadius = 6;

}  // namespace

MermaidView::MermaidView(std::string source, std::optional<coralith::DiagramTheme> theme,
                         coralith::DiagramSpacing spacing, QWidget* parent)
    : QWidget(parent), model_(std::move(source), std::move(theme), spacing) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    refreshAccessibleName();
}

void MermaidView::setModel(coralith::MermaidViewModel model) {
    if (model == model_) {
        return;
    }
    model_ = std::move(model);
    refreshAccessibleName();
    updateGeometry();
    update();
}

coralith::MermaidViewContent MermaidView::content() const {
    // The render cache makes asking again on every paint cheap.
    return model_.content(coralith::paletteIsDark(palette()));
}

void MermaidView::refreshAccessibleName() {
    setAccessibleName(QString::fromStdString(content().accessibilityLabel));
}

QFont MermaidView::sourceFont() const {
    QFont font = ui::fixedWidthFont();
    font.setPointSizeF(font.pointSizeF() * 0.85);  // caption size
    return font;
}

QRect MermaidView::sourceTextRect(int width) const {
    const QFontMetrics metrics(sourceFont());
    const QString text = QString::fromStdString(content().source);
    const QRect bounds =
        metrics.boundingRect(QRect(0, 0, std::max(width - 2 * kPadding, 1), 100000),
                             Qt::AlignLeft | Qt::TextWrapAnywhere, text);
    return {kPadding, kPadding, std::max(width - 2 * kPadding, 1),
            std::max(bounds.height(), metrics.height())};
}

QSize MermaidView::sizeHint() const {
    const coralith::MermaidViewContent shown = content();
    if (shown.image) {
        return {int(std::ceil(shown.image->size().width)),
                int(std::ceil(shown.image->size().height))};
    }
    const int width = 320;
    return {width, heightForWidth(width)};
}

int MermaidView::heightForWidth(int width) const {
    const coralith::MermaidViewContent shown = content();
    if (shown.image) {
        const QSizeF fitted = coralith::fittedSize(
            QSizeF(shown.image->size().width, shown.image->size().height), QSizeF(width, 1e6));
        return int(std::ceil(fitted.height()));
    }
    return sourceTextRect(width).height() + 2 * kPadding;
}

void MermaidView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const coralith::MermaidViewContent shown = content();
    if (shown.image) {
        const QSizeF natural(shown.image->size().width, shown.image->size().height);
        const QSizeF fitted = coralith::fittedSize(natural, size());
        painter.translate((width() - fitted.width()) / 2, (height() - fitted.height()) / 2);
        painter.scale(fitted.width() / natural.width(), fitted.height() / natural.height());
        shown.image->paint(painter);
        return;
    }
    // The fallback box: the source as written, quiet, across the whole width.
    QColor fill = palette().color(QPalette::Text);
    fill.setAlphaF(0.06f);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius, kCornerRadius);
    painter.fillPath(box, fill);
    painter.setFont(sourceFont());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(sourceTextRect(width()), Qt::AlignLeft | Qt::AlignTop | Qt::TextWrapAnywhere,
                     QString::fromStdString(shown.source));
}

void MermaidView::changeEvent(QEvent* event) {
    // A new palette may switch the built-in theme between light and dark.
    if (event->type() == QEvent::PaletteChange) {
        refreshAccessibleName();
        update();
    }
    QWidget::changeEvent(event);
}

}  // namespace lumora
