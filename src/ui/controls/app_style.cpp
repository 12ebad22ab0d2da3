#include "ui/controls/app_style.h"

#include "ui/controls/control_style.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

namespace lumora::ui {

void applyAppStyle(QApplication& application) {
    application.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette palette;
    const QColor window(30, 31, 32);
    const QColor base(22, 23, 24);
    const QColor text(228, 230, 229);
    const QColor button(44, 46, 47);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::ToolTipBase, button);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::Text, text);
    // Placeholders and the hints drawn in their role are tertiary text.
    palette.setColor(QPalette::PlaceholderText, withOpacity(text, tertiaryTextOpacity));
    palette.setColor(QPalette::Button, button);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, Qt::white);
    palette.setColor(QPalette::Highlight, QColor(45, 212, 168));
    palette.setColor(QPalette::HighlightedText, Qt::black);
    palette.setColor(QPalette::Link, QColor(45, 212, 168));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(228, 230, 229, 100));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(228, 230, 229, 100));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(228, 230, 229, 100));
    application.setPalette(palette);
}

}  // namespace lumora::ui
