// Laid-out method diagrams as display lists: Cynefin, event modelling, Ishikawa, Venn and
// Wardley map. Each builder is pure and never fails; every position comes from the layout.
// Only the event-modelling lane names and the Wardley stage names and component labels are
// measured, for their width; the other builders never call `measure`.
//
// Colours: theme and palette colours enter as stored (alpha included, unclamped); only the
// translucent variants go through DiagramColor::withAlpha, which clamps.
#pragma once

#include "coralith/layout/methods/cynefin_layout.h"
#include "coralith/layout/methods/event_modeling_layout.h"
#include "coralith/layout/methods/ishikawa_layout.h"
#include "coralith/layout/methods/venn_layout.h"
#include "coralith/layout/methods/wardley_layout.h"
#include "coralith/layout/text_measurer.h"
#include "coralith/scene/render_scene.h"
#include "coralith/scene/render_theme.h"

namespace coralith {

// Title (kept when empty), tinted domain panels with caption, approach and items, the
// confusion disc on top, then transition arrows with plated labels.
RenderScene renderScene(const CynefinLayout& layout, const RenderTheme& theme,
                        const TextMeasurer& measure);
// Lane bands (every second one shaded) with names, arrowed connectors, then the frames.
RenderScene renderScene(const EventModelingLayout& layout, const RenderTheme& theme,
                        const TextMeasurer& measure);
// Arrowed spine, head box with the problem, then per cause its rib, label and sub-causes.
RenderScene renderScene(const IshikawaLayout& layout, const RenderTheme& theme,
                        const TextMeasurer& measure);
// Every disc fill before every rim, then set names and region labels on plates.
RenderScene renderScene(const VennLayout& layout, const RenderTheme& theme,
                        const TextMeasurer& measure);
// Title (kept when empty), plot frame, dashed stage dividers and names, "Value Chain",
// links, evolution arrows with ghost markers, components with plated labels, notes.
RenderScene renderScene(const WardleyLayout& layout, const RenderTheme& theme,
                        const TextMeasurer& measure);

}  // namespace coralith
