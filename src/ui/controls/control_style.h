// The look shared by the panes' controls: the text styles, the foreground levels, the grey
// fills, the animation curves and the section headings. Sizes are in points, drawn one
// point to one device-independent pixel.
#pragma once

#include <QColor>
#include <QEasingCurve>
#include <QFont>
#include <QString>

#include <functional>

class QLabel;
class QPainter;
class QRectF;
class QWidget;

namespace lumora::ui {

enum class TextStyle { caption, caption2 };

// The system font at a caption size (caption 10, caption2 9), optionally of another weight.
QFont captionFont(TextStyle style, QFont::Weight weight = QFont::Normal);
// The one fixed-width face of the interface (source editor, code, diagram sources, headings):
// the program's own JetBrains Mono, the slides' body face, never the system's "monospace"
// mapping, which differs between machines and is not always fixed-pitch; in its copy without
// ligatures, so source text shows the characters typed. Size as the application font's.
QFont fixedWidthFont();
// The fixed-width face at `size`, of `weight`.
QFont monospacedFont(double size, QFont::Weight weight = QFont::Normal);
// The section heading style: monospaced 9 points, semibold, letter spacing 1.3.
QFont headingFont();

// The opacities of the secondary and tertiary text levels over the primary text colour. Hints
// and secondary texts must stay readable: both levels keep at least 4.5:1 contrast against the
// window, the fields and the buttons.
inline constexpr double secondaryTextOpacity = 0.72;
inline constexpr double tertiaryTextOpacity = 0.6;

// The foreground levels over the window: primary text, and the secondary, tertiary and
// quaternary levels made from it as fading opacities (the quaternary one is for fills and
// marks, never text).
QColor primaryText(const QWidget* widget);
QColor secondaryText(const QWidget* widget);
QColor tertiaryText(const QWidget* widget);
QColor quaternaryText(const QWidget* widget);
// The thin separator colour of the window.
QColor separatorColor(const QWidget* widget);

// The system's signal colours over the dark window: warnings and failures (orange), success
// (green), removal and errors (red).
QColor systemOrange();
QColor systemGreen();
QColor systemRed();

// An opaque sRGB grey of `level` (0 black, 1 white) with `opacity`.
QColor grey(double level, double opacity = 1.0);
// `color` with its opacity multiplied by `opacity`.
QColor withOpacity(QColor color, double opacity);

// The standard animation curves: ease-in-out and ease-out as cubic Béziers.
QEasingCurve easeInOut();
QEasingCurve easeOut();

// Draws what `draw` paints inside `area` from a cached picture made once per `key`, size
// and pixel density: for the parts of controls that never change with their value.
void drawCached(QPainter& painter, const QRectF& area, const QString& key,
                const std::function<void(QPainter&)>& draw);

// A label in the heading style in the secondary colour, its text as given.
QLabel* makeHeading(const QString& text, QWidget* parent = nullptr);
// A label in a caption style and colour that wraps and never truncates.
QLabel* makeCaption(const QString& text, TextStyle style, const QColor& color,
                    QWidget* parent = nullptr);

}  // namespace lumora::ui
