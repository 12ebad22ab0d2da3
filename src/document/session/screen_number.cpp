#include "document/session/screen_number.h"

#include <QScreen>

namespace lumora::ScreenNumber {

std::uint32_t of(const QScreen* screen) {
    if (screen == nullptr) {
        return 0;
    }
    const QByteArray identity =
        (screen->name() + QLatin1Char('\n') + screen->manufacturer() + QLatin1Char('\n') +
         screen->model() + QLatin1Char('\n') + screen->serialNumber())
            .toUtf8();
    // 32-bit FNV-1a: the same monitor always gives the same number.
    std::uint32_t hash = 2166136261u;
    for (const char byte : identity) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 16777619u;
    }
    return hash;
}

}  // namespace lumora::ScreenNumber
