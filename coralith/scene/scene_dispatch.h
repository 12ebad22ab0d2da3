// The one entry from a parsed diagram to its display list: the diagram is laid out with
// the layout of its kind and handed to that kind's scene builder. Nothing is cached and
// nothing is added: the background is the builder's, and so is the size unless something
// the builder set reaches past it (held_scene.h).
#pragma once

#include <optional>

#include "coralith/layout/diagram_spacing.h"
#include "coralith/layout/text_measurer.h"
#include "coralith/model/mermaid_diagram.h"
#include "coralith/scene/render_scene.h"
#include "coralith/scene/render_theme.h"

namespace coralith {

// `measure` is called only during the call. The spacing reaches only the layouts that use
// it. No scene for a kind whose scene builder does not exist yet.
std::optional<RenderScene> renderScene(const MermaidDiagram& diagram, const RenderTheme& theme,
                                       const TextMeasurer& measure, const DiagramSpacing& spacing);

}  // namespace coralith
