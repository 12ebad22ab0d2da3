// The window's icons: one table from the symbol names the interface is described with to the
// SVG files bundled under "icons/" in the resource folder, drawn in the widget's colour.
#pragma once

#include <QColor>
#include <QIcon>
#include <QString>
#include <QStringList>

class QLabel;
class QWidget;

namespace lumora::SymbolIcons {

// The bundled file of a symbol name, relative to the resource folder; empty when the table
// has none.
QString file(const QString& symbol);
// Every symbol name of the table.
QStringList symbols();
// The icon drawn in `color`; an empty icon when the symbol has no file or it cannot be read.
QIcon icon(const QString& symbol, const QColor& color = QColor(235, 235, 245));
// A decorative label showing the symbol `size` pixels square in `color`; screen readers skip it.
QLabel* label(const QString& symbol, const QColor& color, int size, QWidget* parent = nullptr);

}  // namespace lumora::SymbolIcons
