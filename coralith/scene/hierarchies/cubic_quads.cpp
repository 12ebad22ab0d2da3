#include "coralith/scene/hierarchies/cubic_quads.h"

#include <cmath>

namespace coralith::scene_curves {

std::array<RenderScene::PathVerb, 4> cubicQuads(Point p0, Point c1, Point c2, Point to) {
    const auto at = [&](double t) {
        const double u = 1 - t;
        const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        return Point{a * p0.x + b * c1.x + c * c2.x + d * to.x,
                     a * p0.y + b * c1.y + c * c2.y + d * to.y};
    };
    const auto tangent = [&](double t) {
        const double u = 1 - t;
        const double a = 3 * u * u, b = 6 * u * t, c = 3 * t * t;
        return Point{a * (c1.x - p0.x) + b * (c2.x - c1.x) + c * (to.x - c2.x),
                     a * (c1.y - p0.y) + b * (c2.y - c1.y) + c * (to.y - c2.y)};
    };
    std::array<RenderScene::PathVerb, 4> verbs;
    for (int k = 0; k < 4; ++k) {
        const double t0 = k / 4.0, t1 = (k + 1) / 4.0;
        const Point s = at(t0), e = at(t1);
        const Point d0 = tangent(t0), d1 = tangent(t1);
        const double cross = d0.x * d1.y - d0.y * d1.x;
        Point control;
        if (std::abs(cross) < 1e-6) {
            control = {(s.x + e.x) / 2, (s.y + e.y) / 2};
        } else {
            const double u = ((e.x - s.x) * d1.y - (e.y - s.y) * d1.x) / cross;
            control = {s.x + u * d0.x, s.y + u * d0.y};
        }
        verbs[static_cast<std::size_t>(k)] = RenderScene::Quad{e, control};
    }
    return verbs;
}

}  // namespace coralith::scene_curves
