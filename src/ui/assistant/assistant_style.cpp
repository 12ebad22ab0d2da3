#include "ui/assistant/assistant_style.h"

#include "ui/controls/control_style.h"
#include "ui/window/symbol_icons.h"

#include <QApplication>

namespace lumora::ui {

QFont headlineFont() {
    QFont font = QApplication::font();
    font.setPixelSize(13);
    font.setWeight(QFont::DemiBold);
    return font;
}

QFont title3Font(QFont::Weight weight) {
    QFont font = QApplication::font();
    font.setPixelSize(15);
    font.setWeight(weight);
    return font;
}

QPushButton* makeBorderlessButton(const QString& text, const QFont& font, const QColor& color,
                                  QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setFlat(true);
    button->setFont(font);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("QPushButton { border: none; padding: 0px; color: %1; "
                       "text-align: left; background: transparent; }"
                       "QPushButton:disabled { color: %2; }")
            .arg(color.name(QColor::HexArgb), withOpacity(color, 0.35).name(QColor::HexArgb)));
    return button;
}

QPushButton* makeSymbolButton(const QString& symbol, const QString& help, const QColor& color,
                              QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setFlat(true);
    button->setIcon(SymbolIcons::icon(symbol, color));
    button->setIconSize(QSize(16, 16));
    button->setFixedSize(24, 24);
    button->setToolTip(help);
    button->setAccessibleName(help);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("QPushButton { border: none; background: transparent; }"
                       "QPushButton:hover { background: rgba(255,255,255,20); "
                       "border-radius: 5px; }"));
    return button;
}

}  // namespace lumora::ui
