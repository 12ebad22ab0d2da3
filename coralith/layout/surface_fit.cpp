#include "coralith/layout/surface_fit.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace coralith {

namespace {

bool finite(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) &&
           std::isfinite(r.height);
}

}  // namespace

void PlacedExtent::add(const Rect& frame) {
    if (!finite(frame))
        return;
    if (!bounds_) {
        bounds_ = Rect{frame.minX(), frame.minY(), std::abs(frame.width), std::abs(frame.height)};
        return;
    }
    const double minX = std::min(bounds_->minX(), frame.minX());
    const double minY = std::min(bounds_->minY(), frame.minY());
    const double maxX = std::max(bounds_->maxX(), frame.maxX());
    const double maxY = std::max(bounds_->maxY(), frame.maxY());
    bounds_ = Rect{minX, minY, maxX - minX, maxY - minY};
}

void PlacedExtent::add(Point point) {
    add(Rect{point.x, point.y, 0, 0});
}

void PlacedExtent::add(const Route& route) {
    for (const Point& p : route)
        add(p);
}

void PlacedExtent::addCentred(Point at, Size size) {
    add(Rect::centeredAt(at, size));
}

void PlacedExtent::addStartingAt(Point at, Size size) {
    add(Rect{at.x, at.y - size.height / 2, size.width, size.height});
}

void PlacedExtent::addEndingAt(Point at, Size size) {
    add(Rect{at.x - size.width, at.y - size.height / 2, size.width, size.height});
}

SurfaceFit fitSurface(Size size, const PlacedExtent& placed, double margin, double titleWidth) {
    SurfaceFit fit{0, 0, size};
    if (const auto& box = placed.bounds()) {
        if (box->minX() < 0)
            fit.dx = margin - box->minX();
        if (box->minY() < 0)
            fit.dy = margin - box->minY();
        fit.size.width = (box->maxX() > size.width ? box->maxX() + margin : size.width) + fit.dx;
        fit.size.height = (box->maxY() > size.height ? box->maxY() + margin : size.height) + fit.dy;
    }
    const double titled = titleWidth + 2 * margin;
    if (titleWidth > 0 && std::isfinite(titled) && titled > fit.size.width) {
        fit.dx += (titled - fit.size.width) / 2;
        fit.size.width = titled;
    }
    return fit;
}

double titleWidth(const std::optional<std::string>& title, const TextMeasurer& measure,
                  double fontSize) {
    return title && !title->empty() ? measure.semibold(*title, fontSize).width : 0;
}

}  // namespace coralith
