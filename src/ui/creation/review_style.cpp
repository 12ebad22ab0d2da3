#include "ui/creation/review_style.h"

#include "ui/controls/control_style.h"
#include "ui/window/symbol_icons.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>

namespace lumora::creation {

QFont font(Text style, std::optional<QFont::Weight> weight) {
    QFont result = QApplication::font();
    switch (style) {
        case Text::title:
            result.setPixelSize(20);
            result.setWeight(QFont::DemiBold);
            break;
        case Text::headline:
            result.setPixelSize(13);
            result.setWeight(QFont::DemiBold);
            break;
        case Text::body:
            result.setPixelSize(13);
            break;
        case Text::callout:
            result.setPixelSize(12);
            break;
        case Text::caption:
            result.setPixelSize(10);
            break;
    }
    if (weight) {
        result.setWeight(*weight);
    }
    return result;
}

QFont fixedDigitsFont(Text style) {
    // The interface's sans-serif faces draw their digits at one width already; numbers
    // that must line up only need to keep that face (no proportional substitute).
    QFont result = font(style);
    result.setStyleStrategy(QFont::NoFontMerging);
    return result;
}

QColor orange() {
    return QColor(0xFF, 0x9F, 0x0A);
}

QColor red() {
    return QColor(0xFF, 0x45, 0x3A);
}

QColor secondary(const QWidget* widget) {
    return ui::secondaryText(widget);
}

namespace {

void paint(QLabel* label, const QColor& color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

}  // namespace

QLabel* makeLabel(const QString& text, Text style, std::optional<QColor> color, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(font(style));
    if (color) {
        paint(label, *color);
    }
    return label;
}

QWidget* makeSymbolLabel(const QString& symbol, const QString& text, Text style,
                         const QColor& symbolColor, std::optional<QColor> textColor,
                         QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto* picture = new QLabel(row);
    picture->setObjectName(QStringLiteral("symbol"));
    picture->setProperty("symbol", symbol);
    const int side = QFontMetrics(font(style)).height();
    picture->setPixmap(SymbolIcons::icon(symbol, symbolColor).pixmap(side, side));
    picture->setFixedSize(side, side);
    auto* label = makeLabel(text, style, textColor, row);
    label->setObjectName(QStringLiteral("text"));
    layout->addWidget(picture, 0, Qt::AlignTop);
    layout->addWidget(label, 1);
    return row;
}

}  // namespace lumora::creation
