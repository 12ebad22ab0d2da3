// The fixed frame of small monospaced details around every slide's content: the
// breadcrumb (top left), the badge with its accent dot (top right), two hairline rules
// around the content band, the page number and slide count (bottom left), the footer text
// (bottom right) and a row of progress dots (bottom centre). The row keeps to the room
// between the page number and the footer text: past what fits at full size its dots stand
// closer and smaller, and past the least dot it becomes a bar.
#pragma once

#include "render/slide/options.h"

#include <QColor>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

class QPainter;

namespace lumora {

class Deck;
class Slide;
struct NativeSlideAppearance;

namespace NativeSlideChrome {

// One line of chrome text at its natural width.
struct Text {
    QString text;
    QRectF frame;  // canvas points, y downwards
    double size = 0;
    QColor color;
    std::optional<double> kern;
    bool operator==(const Text&) const = default;
};

struct Dot {
    QRectF frame;
    QColor color;
    bool operator==(const Dot&) const = default;
};

// Where every detail of a slide's chrome goes; absent details are not drawn.
struct Layout {
    std::optional<Text> crumb;
    std::optional<Text> badge;
    std::optional<QRectF> badgeDot;
    std::vector<QRectF> rules;
    std::optional<Text> pageNumber;
    std::optional<Text> footer;
    // One mark per visible slide, in order: a dot, or a slice of the bar.
    std::vector<Dot> progress;
    bool progressIsBar = false;
    bool operator==(const Layout&) const = default;
};

// The chrome of slide `index` of `deck`, with the slide's appearance and directives.
Layout layout(const Deck& deck, const Slide& slide, int index,
              const NativeSlideAppearance& appearance, const NativeSlideOptions::Resolved& options);

// Draws that chrome on the canvas.
void drawChrome(QPainter& painter, const Deck& deck, const Slide& slide, int index,
                const NativeSlideAppearance& appearance,
                const NativeSlideOptions::Resolved& options);

}  // namespace NativeSlideChrome

}  // namespace lumora
