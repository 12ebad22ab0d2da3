#include "coralith/scene/held_scene.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "coralith/layout/surface_fit.h"

namespace coralith {
namespace {

constexpr double kMargin = 14;
// How far a frame may reach past a side, as a hairline stroked on it does, and move nothing.
constexpr double kAllowance = 0.5;
// The plate under a backed text reaches this far past its letters.
constexpr double kPlatePadding = 3;

void addPoints(PlacedExtent& placed, const std::vector<Point>& points) {
    for (const Point& p : points)
        placed.add(p);
}

void addShape(PlacedExtent& placed, const RenderScene::ShapePath& path) {
    if (const auto* rounded = std::get_if<RenderScene::RoundedRect>(&path)) {
        placed.add(rounded->rect);
    } else if (const auto* ellipse = std::get_if<RenderScene::Ellipse>(&path)) {
        placed.add(ellipse->rect);
    } else if (const auto* polygon = std::get_if<RenderScene::Polygon>(&path)) {
        addPoints(placed, polygon->points);
    } else if (const auto* shape = std::get_if<RenderScene::Path>(&path)) {
        // A quadratic segment lies within the hull of its ends and control point.
        for (const RenderScene::PathVerb& verb : shape->verbs) {
            if (const auto* move = std::get_if<RenderScene::Move>(&verb)) {
                placed.add(move->point);
            } else if (const auto* line = std::get_if<RenderScene::Line>(&verb)) {
                placed.add(line->point);
            } else if (const auto* quad = std::get_if<RenderScene::Quad>(&verb)) {
                placed.add(quad->to);
                placed.add(quad->control);
            }
        }
    }
}

Point moved(Point p, double dx, double dy) {
    return {p.x + dx, p.y + dy};
}

Rect moved(const Rect& r, double dx, double dy) {
    return {r.x + dx, r.y + dy, r.width, r.height};
}

void move(std::vector<Point>& points, double dx, double dy) {
    for (Point& p : points)
        p = moved(p, dx, dy);
}

void move(RenderScene::ShapePath& path, double dx, double dy) {
    if (auto* rounded = std::get_if<RenderScene::RoundedRect>(&path)) {
        rounded->rect = moved(rounded->rect, dx, dy);
    } else if (auto* ellipse = std::get_if<RenderScene::Ellipse>(&path)) {
        ellipse->rect = moved(ellipse->rect, dx, dy);
    } else if (auto* polygon = std::get_if<RenderScene::Polygon>(&path)) {
        move(polygon->points, dx, dy);
    } else if (auto* shape = std::get_if<RenderScene::Path>(&path)) {
        for (RenderScene::PathVerb& verb : shape->verbs) {
            if (auto* to = std::get_if<RenderScene::Move>(&verb)) {
                to->point = moved(to->point, dx, dy);
            } else if (auto* line = std::get_if<RenderScene::Line>(&verb)) {
                line->point = moved(line->point, dx, dy);
            } else if (auto* quad = std::get_if<RenderScene::Quad>(&verb)) {
                quad->to = moved(quad->to, dx, dy);
                quad->control = moved(quad->control, dx, dy);
            }
        }
    }
}

}  // namespace

Rect textFrame(const RenderScene::Text& text, const TextMeasurer& measure) {
    Size box = text.weight == RenderScene::FontWeight::regular
                   ? measure(text.string, text.fontSize)
                   : measure.semibold(text.string, text.fontSize);
    if (text.backing)
        box = {box.width + 2 * kPlatePadding, box.height + 2 * kPlatePadding};
    const double c = std::abs(std::cos(text.rotation));
    const double s = std::abs(std::sin(text.rotation));
    return Rect::centeredAt(text.center,
                            {box.width * c + box.height * s, box.width * s + box.height * c});
}

RenderScene heldScene(RenderScene scene, const TextMeasurer& measure) {
    PlacedExtent placed;
    for (const RenderScene::Element& element : scene.elements) {
        if (const auto* text = std::get_if<RenderScene::Text>(&element)) {
            if (!text->string.empty())
                placed.add(textFrame(*text, measure));
        } else if (const auto* shape = std::get_if<RenderScene::Shape>(&element)) {
            addShape(placed, shape->path);
        } else if (const auto* line = std::get_if<RenderScene::Polyline>(&element)) {
            addPoints(placed, line->points);
        }
    }
    const auto& bounds = placed.bounds();
    if (!bounds || bounds->width < 2 * kAllowance || bounds->height < 2 * kAllowance)
        return scene;
    // What lies within the allowance past a side counts as on it.
    PlacedExtent held;
    held.add(bounds->outset(-kAllowance, -kAllowance));
    const SurfaceFit fit = fitSurface(scene.size, held, kMargin);
    if (!fit.moves() && fit.size == scene.size)
        return scene;
    for (RenderScene::Element& element : scene.elements) {
        if (auto* text = std::get_if<RenderScene::Text>(&element)) {
            text->center = moved(text->center, fit.dx, fit.dy);
        } else if (auto* shape = std::get_if<RenderScene::Shape>(&element)) {
            move(shape->path, fit.dx, fit.dy);
        } else if (auto* line = std::get_if<RenderScene::Polyline>(&element)) {
            move(line->points, fit.dx, fit.dy);
        }
    }
    scene.size = fit.size;
    return scene;
}

}  // namespace coralith
