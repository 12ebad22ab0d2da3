// Reading a rendered slide row by row, as a reader sees its lines of text: the runs of rows
// that hold ink in a column of the picture.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>
#include <QRect>

namespace lumora::testing {

// A run of inked rows, top to bottom: one line of text.
struct InkBand {
    int top = 0;
    int bottom = 0;
};

// The runs of rows of `area` with a pixel away from `background` by more than `strength` in
// a channel (a higher strength leaves out a glow around the letters).
inline std::vector<InkBand> inkBands(const QImage& image, const QRect& area,
                                     const QColor& background, int strength = 40) {
    std::vector<InkBand> bands;
    const QRect within = area & image.rect();
    for (int y = within.top(); y <= within.bottom(); ++y) {
        bool ink = false;
        for (int x = within.left(); x <= within.right() && !ink; ++x) {
            const QColor pixel = image.pixelColor(x, y);
            ink = std::abs(pixel.red() - background.red()) > strength ||
                  std::abs(pixel.green() - background.green()) > strength ||
                  std::abs(pixel.blue() - background.blue()) > strength;
        }
        if (!ink) {
            continue;
        }
        if (!bands.empty() && bands.back().bottom == y - 1) {
            bands.back().bottom = y;
        } else {
            bands.push_back({y, y});
        }
    }
    return bands;
}

// " top-bottom" for each band, for failure messages.
inline std::string describe(const std::vector<InkBand>& bands) {
    std::string text;
    for (const InkBand& band : bands) {
        text += " " + std::to_string(band.top) + "-" + std::to_string(band.bottom);
    }
    return text;
}

}  // namespace lumora::testing
