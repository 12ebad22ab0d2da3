// Fixed-point text exactly as C's "%.Nf" writes it in the C locale: the exact binary value
// rounded to N decimals (so 0.125 gives "0.12" and 1.005 gives "1.00"), with a full stop as
// separator whatever the process locale. Use it where a format must match printf output;
// base::num::formatFixed rounds decimal halves away from zero instead.
#pragma once

#include <string>

namespace base::num {

std::string printfFixed(double value, int decimals);

}  // namespace base::num
