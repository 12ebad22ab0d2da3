// What the panel's views add to the conversation's styles: the headline and title fonts,
// a symbol alone, and the borderless and symbol buttons. Sizes are in points, drawn one
// point to one device-independent pixel.
#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QString>

class QWidget;

namespace lumora::ui {

// The headline (13 points, semibold) and the third title size (15 points).
QFont headlineFont();
QFont title3Font(QFont::Weight weight = QFont::Normal);

// A flat button without a bezel whose text takes `color` (the accent for actions).
QPushButton* makeBorderlessButton(const QString& text, const QFont& font, const QColor& color,
                                  QWidget* parent = nullptr);
// A flat button showing a symbol, with `help` as tooltip and accessible name.
QPushButton* makeSymbolButton(const QString& symbol, const QString& help, const QColor& color,
                              QWidget* parent = nullptr);

}  // namespace lumora::ui
