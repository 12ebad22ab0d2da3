// The number a display is chosen by for presenting: stable for the same monitor across runs,
// derived from what the system reports of it (name, maker, model, serial number).
#pragma once

#include <cstdint>

class QScreen;

namespace lumora::ScreenNumber {

std::uint32_t of(const QScreen* screen);

}  // namespace lumora::ScreenNumber
