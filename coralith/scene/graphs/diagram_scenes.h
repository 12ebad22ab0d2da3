// Laid-out architecture, block, C4, requirement, ZenUML and swimlane diagrams as display
// lists. Every position comes from the layout; where a builder measures, it is only to
// start a text at a given x.
#pragma once

#include "coralith/layout/graphs/architecture_layout.h"
#include "coralith/layout/graphs/block_layout.h"
#include "coralith/layout/graphs/c4_layout.h"
#include "coralith/layout/graphs/requirement_layout.h"
#include "coralith/layout/graphs/swimlane_layout.h"
#include "coralith/layout/methods/zenuml_layout.h"
#include "coralith/layout/text_measurer.h"
#include "coralith/scene/render_scene.h"
#include "coralith/scene/render_theme.h"

namespace coralith {

// Tinted groups with icon word and title (measured to follow one another), connections
// with optional arrowheads, then service boxes or junction dots. Dark themes fill stronger.
RenderScene renderScene(const ArchitectureLayout& layout, const RenderTheme& theme,
                        const TextMeasurer& measure);

// Blocks (a `space` cell draws nothing), arrowed connections, then their labels at half
// the route's length. `measure` is never called.
RenderScene renderScene(const BlockLayout& layout, const RenderTheme& theme,
                        const TextMeasurer& measure);

// Title, arrowed relationships, element boxes (persons with a head disc, external ones
// dashed and paler) with the layout's wrapped lines, then relationship labels. `measure` is
// never called.
RenderScene renderScene(const C4Layout& layout, const RenderTheme& theme,
                        const TextMeasurer& measure);

// Relation lines with end arrows, cards with caption, name, rule and left-aligned
// attribute lines (measured), then the relation words at half each line.
RenderScene renderScene(const RequirementLayout& layout, const RenderTheme& theme,
                        const TextMeasurer& measure);

// Title, dashed lifelines, messages (self messages loop back to the sender; their labels
// are measured to sit right of the loop), then the participant boxes over the lifelines.
RenderScene renderScene(const ZenUMLLayout& layout, const RenderTheme& theme,
                        const TextMeasurer& measure);

// Lane bands with their names written upward, connections with end arrows and labels, then
// the nodes. `measure` is never called.
RenderScene renderScene(const SwimlaneLayout& layout, const RenderTheme& theme,
                        const TextMeasurer& measure);

}  // namespace coralith
