#include "coralith/geometry/diagram_scene.h"

#include <algorithm>

#include "base/text.h"
#include "coralith/layout/polyline_measure.h"

namespace coralith {

Point DiagramScene::polylineMidpoint(const Route& points) {
    return polylinePoint(points, 0.5);
}

Size DiagramScene::estimatedLabelSize(std::string_view text) {
    const auto characters = std::max<std::size_t>(base::text::graphemeCount(text), 1);
    return {6.0 * static_cast<double>(characters), 14};
}

Rect DiagramScene::estimatedLabelFrame(std::string_view text, Point center) {
    const Size size = estimatedLabelSize(text);
    return {center.x - size.width / 2, center.y - 7, size.width, size.height};
}

}  // namespace coralith
