// The one place the drawing dispatches on the diagram kind: the kind's layout is run with
// the shared text measurer and packed with its drawing routine into a render plan.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "coralith/layout/diagram_spacing.h"
#include "coralith/layout/geometry.h"
#include "coralith/model/mermaid_diagram.h"
#include "coralith/render/diagram_theme.h"

class QPainter;

namespace coralith {

// Paints a diagram into a painter whose origin is the drawing's top-left corner, y down.
using DrawFunction = std::function<void(QPainter&)>;

struct RenderPlan {
    Size size;                         // the drawing area in points
    std::vector<Route> edgePolylines;  // routed edges that may reach outside it
    // Holds copies of the layout record and the theme; may run any number of times, on
    // any thread. Never null.
    std::shared_ptr<const DrawFunction> draw;
};

namespace DiagramRenderer {

// Never fails. A kind whose drawing is not built gives a zero-size plan that draws
// nothing, which the canvas step refuses.
RenderPlan renderPlan(const MermaidDiagram& diagram, const DiagramTheme& theme,
                      const DiagramSpacing& spacing);

}  // namespace DiagramRenderer
}  // namespace coralith
