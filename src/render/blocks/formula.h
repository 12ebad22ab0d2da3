// A display formula block: a raw block whose whole text is one "$$…$$" formula, typeset in
// display style and centred in its block, or an error box when it cannot be typeset.
#pragma once

#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

class QPainter;

namespace lumora {

namespace NativeFormulaBlock {

// Display formulas are typeset with an em of this many points.
inline constexpr double fontSize = 28;
// The room around a typeset formula inside its block, half of it above.
inline constexpr double allowance = 28;

// The height a formula that cannot be typeset takes (its error box).
inline constexpr double failedHeight = 68;

inline const QString& invalidFormulaWarning() {
    static const QString warning = QStringLiteral("Fórmula inválida ou comando TeX não suportado.");
    return warning;
}

// The natural size of the typeset formula in points, or none when it cannot be typeset.
std::optional<QSizeF> naturalSize(const QString& latex, const QColor& foreground);

// The block's height at `width` with `availableHeight` left: the fitted formula height plus
// the room around it, or the error box height.
double measuredHeight(const QString& latex, double width, double availableHeight,
                      const QColor& foreground);

// Draws the block at the top of `flow` (its width, and the room left as its height);
// returns the height it takes. A formula that cannot be typeset draws the error box and
// appends one warning; one that runs past the room left, or is too wide to be set at the
// size of body text, is drawn and warned about.
double draw(QPainter& painter, const QString& latex, const QRectF& flow, const QColor& foreground,
            const QColor& accent, QStringList& warnings);

}  // namespace NativeFormulaBlock

}  // namespace lumora
