// Counting the pixels of a picture that have a colour, for tests that check what was drawn.
#pragma once

#include <cstdlib>

#include <QColor>
#include <QImage>
#include <QRect>

namespace lumora::testing {

// How many pixels of `area` in `image` lie within `tolerance` of `colour` in each channel.
inline int pixelsNear(const QImage& image, const QRect& area, const QColor& colour, int tolerance) {
    int count = 0;
    const QRect within = area & image.rect();
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - colour.red()) <= tolerance &&
                std::abs(pixel.green() - colour.green()) <= tolerance &&
                std::abs(pixel.blue() - colour.blue()) <= tolerance) {
                ++count;
            }
        }
    }
    return count;
}

// The same over the whole picture.
inline int pixelsNear(const QImage& image, const QColor& colour, int tolerance) {
    return pixelsNear(image, image.rect(), colour, tolerance);
}

}  // namespace lumora::testing
