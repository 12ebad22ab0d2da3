// The fixed sRGB values that stand for the desktop's named signal colours. Chosen once so
// slides, diagrams and exported files look the same on every machine.
#pragma once

namespace base::SignalColors {

struct Rgb8 {
    int red = 0;
    int green = 0;
    int blue = 0;
};

inline constexpr Rgb8 red{255, 59, 48};
inline constexpr Rgb8 orange{255, 149, 0};
inline constexpr Rgb8 yellow{255, 204, 0};
inline constexpr Rgb8 green{52, 199, 89};
inline constexpr Rgb8 blue{0, 122, 255};

}  // namespace base::SignalColors
