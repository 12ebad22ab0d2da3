// A layout's surface holds everything the layout places: titles, labels and notes as they
// are set, not only its boxes. A layout gathers the frames of what it places, asks for the
// fit, moves its content by the fit's offset and takes the fit's size; the pictures, the
// display list and its SVG then all show the same whole drawing on that surface.
#pragma once

#include <optional>
#include <string>

#include "coralith/layout/geometry.h"
#include "coralith/layout/text_measurer.h"

namespace coralith {

// The bound on a drawing's extent: a picture larger than this is scaled down to fit under it,
// and the display list's hold grows no side past it. A layout that can choose its scale (the
// gantt chart's days) keeps within it.
inline constexpr double largestDrawingSide = 4000;

// The diagram title the chart kinds centre across the top of their surface.
inline constexpr double kCentredTitleFontSize = 12.5;

// The union of the frames a layout places.
class PlacedExtent {
  public:
    void add(const Rect& frame);
    void add(Point point);
    void add(const Route& route);
    // A text of `size` with its centre, left end or right end at `at`.
    void addCentred(Point at, Size size);
    void addStartingAt(Point at, Size size);
    void addEndingAt(Point at, Size size);

    const std::optional<Rect>& bounds() const { return bounds_; }

  private:
    std::optional<Rect> bounds_;
};

struct SurfaceFit {
    double dx = 0;  // the content's move to the right
    double dy = 0;  // and down
    Size size;      // the surface that holds it all

    bool moves() const { return dx != 0 || dy != 0; }
};

// `size` unchanged while everything `placed` lies on it. Otherwise what reaches left of or
// above the surface brings the content right or down until it starts `margin` in, and what
// reaches past the far sides grows the surface to `margin` beyond it. A title `titleWidth`
// wide centred across the top widens the surface to the title and `margin` each side, the
// content moving by half the growth so that it stays under the title. Non-finite frames are
// ignored.
SurfaceFit fitSurface(Size size, const PlacedExtent& placed, double margin, double titleWidth = 0);

// The width of an optional title at the centred title's size, in the semibold weight it is
// drawn in; 0 when absent or empty.
double titleWidth(const std::optional<std::string>& title, const TextMeasurer& measure,
                  double fontSize = kCentredTitleFontSize);

inline Point offsetPoint(Point p, double dx, double dy) {
    return {p.x + dx, p.y + dy};
}

inline void offsetRoute(Route& route, double dx, double dy) {
    for (Point& p : route)
        p = offsetPoint(p, dx, dy);
}

}  // namespace coralith
