// The colour operations slide drawing rests on.
#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace lumora {

// `color` moved `fraction` of the way towards `other` in sRGB, opaque; the fraction is not
// clamped.
QColor mixedColor(const QColor& color, const QColor& other, double fraction);

// A colour from six hexadecimal digits; every "#" anywhere in the text is ignored and the
// text is trimmed first. Nothing for any other text.
std::optional<QColor> colorFromHex(const QString& text);

// `color` with its alpha set to `alpha`.
QColor withAlpha(QColor color, double alpha);

}  // namespace lumora
