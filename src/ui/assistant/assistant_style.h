// The text styles and small controls the assistant's views share: the named font sizes of
// the panel, labels with a symbol, and the borderless, link and icon buttons. Sizes are in
// points, drawn one point to one device-independent pixel.
#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QString>

class QWidget;

namespace lumora::ui {

enum class AssistantFont { body, callout, headline, title3 };

// The system font at the named size (body 13, callout 12, headline 13 semibold, title3 15),
// of `weight` when given.
QFont assistantFont(AssistantFont style);
QFont assistantFont(AssistantFont style, QFont::Weight weight);

// The system symbol drawn `size` points wide in `color`, as a fixed-size label.
QLabel* makeSymbolLabel(const QString& symbol, const QColor& color, int size,
                        QWidget* parent = nullptr);

// A flat button without a bezel whose text takes `color` (the accent for actions).
QPushButton* makeBorderlessButton(const QString& text, const QFont& font, const QColor& color,
                                  QWidget* parent = nullptr);
// A flat button showing a symbol, with `help` as tooltip and accessible name.
QPushButton* makeSymbolButton(const QString& symbol, const QString& help, const QColor& color,
                              QWidget* parent = nullptr);

// "1 <singular>" for exactly one, "<n> <plural>" otherwise (zero included).
QString countText(long long count, const QString& singular, const QString& plural);

}  // namespace lumora::ui
