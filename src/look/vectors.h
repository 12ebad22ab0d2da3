// Small fixed-size float vectors, laid out as the GPU reads them.
#pragma once

namespace lumora {

struct Float2 {
    float x = 0;
    float y = 0;
    bool operator==(const Float2&) const = default;
};

// Colours use x, y, z as red, green, blue in 0…1.
struct Float3 {
    float x = 0;
    float y = 0;
    float z = 0;
    bool operator==(const Float3&) const = default;
};

}  // namespace lumora
