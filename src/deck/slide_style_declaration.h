// Text operations on one style declaration: the value of a slide style entry, a
// comma-separated list of properties such as "alignment(center), text-scale(1.2)".
//
// The style card shows and changes one property at a time, so every operation leaves the
// rest of the declaration exactly as the user wrote it. A property is found as its name,
// not preceded by a lower-case letter or "-" (so "indent" never matches the tail of
// "bullet-indent"), directly followed by a parenthesised value without ")". Only the first
// occurrence counts.
#pragma once

#include <optional>

#include <QSet>
#include <QString>

namespace lumora::StyleDeclaration {

// The property's value, trimmed of white space; absent when the declaration does not set it.
// "kern()" gives an empty value, which is present.
std::optional<QString> value(const QString& property, const QString& declaration);

// The declaration with the property's value replaced (only the text between the
// parentheses changes), added at the end, or removed when `value` is absent.
QString setting(const QString& property, const std::optional<QString>& value,
                const QString& declaration);

// What is left after every occurrence of every property in `known` is taken out: the
// text a card cannot show as a control.
QString remainder(const QString& declaration, const QSet<QString>& known);

// The text a number is written as: at most three decimals, no decimal point for whole
// numbers (1.25, 0.05, 30, -2; 0.0004 gives 0).
QString format(double value);

}  // namespace lumora::StyleDeclaration
