// The deck's accent as the document window's controls show it: the first "accent" header
// entry when it is "#" and six hexadecimal digits, else the fallback "#2DD4A8".
#pragma once

#include <QColor>
#include <QString>

namespace lumora {

class Deck;

namespace WindowAccent {

// The accent text before any contrast rule.
QString hex(const Deck& deck);
// The colour of the window's controls (after the control contrast rule).
QColor color(const Deck& deck);
// The tint of the window's controls.
QColor tint(const Deck& deck);

}  // namespace WindowAccent

}  // namespace lumora
