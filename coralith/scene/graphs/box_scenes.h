// Laid-out class, ER and state diagrams as display lists: connections first, then their
// end marks and labels, then the boxes on top. Every position comes from the layout; the
// class and ER builders measure their row texts only to left- or right-align them.
#pragma once

#include "coralith/layout/graphs/box_layouts.h"
#include "coralith/layout/text_measurer.h"
#include "coralith/scene/render_scene.h"
#include "coralith/scene/render_theme.h"

namespace coralith {

// Relation lines (dashed for realizations and dependencies), the UML mark at each target
// end 3 pt short of it, labels, then the class boxes with their compartments.
RenderScene renderScene(const ClassLayout& layout, const RenderTheme& theme,
                        const TextMeasurer& measure);

// Relationship lines (dashed unless identifying), a crow's-foot glyph at both ends,
// labels, then the entity boxes with type, name and key letters per attribute row.
RenderScene renderScene(const ERLayout& layout, const RenderTheme& theme,
                        const TextMeasurer& measure);

// Composite boxes outer first (stable by depth), arrowed transitions, their labels, then
// the states by kind. `measure` is never called.
RenderScene renderScene(const StateLayout& layout, const RenderTheme& theme,
                        const TextMeasurer& measure);

}  // namespace coralith
