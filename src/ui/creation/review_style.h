// The text styles and colours of the assisted-creation window, and the labels built from
// them. Every label shows its text as plain text: service text reaches them and is never
// read as markup.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <optional>

class QLabel;
class QWidget;

namespace lumora::creation {

enum class Text { title, headline, body, callout, caption };

// The system font at the style's size (title 20, headline 13 semibold, body 13, callout 12,
// caption 10 pixels), optionally of another weight.
QFont font(Text style, std::optional<QFont::Weight> weight = std::nullopt);
// The same with digits of one width, for counters and numbers that line up.
QFont fixedDigitsFont(Text style);

// The orange of hints and warnings, and the red of texts over their limit.
QColor orange();
QColor red();
// The secondary foreground of `widget` (its palette's text at a lower opacity).
QColor secondary(const QWidget* widget);

// A wrapping plain-text label in `style`, in `color` when given.
QLabel* makeLabel(const QString& text, Text style, std::optional<QColor> color = std::nullopt,
                  QWidget* parent = nullptr);

// A row of a symbol drawn in `symbolColor` before a wrapping plain-text label; the label is
// the widget's child named "text" and the picture the one named "symbol" (its property
// "symbol" holds the symbol name).
QWidget* makeSymbolLabel(const QString& symbol, const QString& text, Text style,
                         const QColor& symbolColor, std::optional<QColor> textColor = std::nullopt,
                         QWidget* parent = nullptr);

}  // namespace lumora::creation
