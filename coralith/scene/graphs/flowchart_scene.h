// A laid-out flowchart as a display list: subgraph boxes (outer before inner) with their
// titles, edge lines, edge labels on a plate of the canvas colour, then the nodes with one
// outline per shape and their labels. Every position comes from the layout; nothing is
// measured.
#pragma once

#include "coralith/layout/layered/flowchart_layout.h"
#include "coralith/layout/text_measurer.h"
#include "coralith/scene/render_scene.h"
#include "coralith/scene/render_theme.h"

namespace coralith {

// `measure` is taken for the uniform form of the scene builders and never called.
RenderScene renderScene(const FlowchartLayout& layout, const RenderTheme& theme,
                        const TextMeasurer& measure);

}  // namespace coralith
