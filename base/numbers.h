// Numbers read and written in the C locale, whatever locale the process runs in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace base::num {

// The whole text as C strtod reads it in the C locale: decimal or hexadecimal, with
// exponent, "inf" and "nan" included; no leading or trailing space; no result otherwise.
std::optional<double> parseDouble(std::string_view text);
// Like parseDouble, but only finite values.
std::optional<double> parseFiniteDouble(std::string_view text);
// An optional sign and decimal digits only ("+", "1.0", " 1" give no result).
std::optional<std::int64_t> parseInteger(std::string_view text);

// The shortest text that reads back as the same double: 1 → "1", 0.1 → "0.1", 1e22 → "1e+22".
std::string formatShortest(double value);
// The way a program's default double description reads: always with a fraction or an
// exponent, 1 → "1.0", 0.25 → "0.25", 1e16 → "1e+16", 0.00001 → "1e-05".
std::string formatDescription(double value);
// Fixed decimals, rounding half away from zero: formatFixed(12.25, 1) == "12.3".
std::string formatFixed(double value, int decimals);
// formatFixed without the fraction's trailing zeros, nor its full stop when nothing is left
// after it: formatTrimmed(0.0750001, 3) == "0.075", formatTrimmed(2.0, 1) == "2".
std::string formatTrimmed(double value, int decimals);
// Rounds half away from zero to `decimals` places.
double roundedTo(double value, int decimals);
// The whole part of `value` as a 64-bit integer: the fraction dropped toward zero, values
// beyond the integer range held to its ends, not a number 0. Converting such a double
// directly is undefined; texts that print measured values use this one rule instead.
std::int64_t truncatedInteger(double value);

}  // namespace base::num
