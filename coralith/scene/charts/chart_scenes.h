// Laid-out charts and schedules as display lists: pie, XY, quadrant, radar, Sankey, packet,
// Gantt, timeline and user journey. Each builder is pure and never fails; every position
// comes from the layout, and `measure` is called only for the width of texts that the
// layout anchors at one end (the pie legend, value labels, point and legend names, task
// and period names, band captions). The Sankey and packet builders never call it.
//
// Colours: theme and palette colours enter as stored (alpha included, unclamped); only the
// translucent variants go through DiagramColor::withAlpha, which clamps.
#pragma once

#include "coralith/layout/charts/chart_layouts.h"
#include "coralith/layout/charts/pie_layout.h"
#include "coralith/layout/charts/sankey_layout.h"
#include "coralith/layout/text_measurer.h"
#include "coralith/scene/render_scene.h"
#include "coralith/scene/render_theme.h"

namespace coralith {

// Title above the disc, wedges as quadratic arcs of at most π/8 each, canvas-coloured
// separators along every slice start, then a legend of "label (p%)" rows 20 points apart.
RenderScene renderScene(const PieLayout& layout, const RenderTheme& theme,
                        const TextMeasurer& measure);
// Title, grid lines with right-aligned values, the L-shaped axis, bars, line series with a
// dot per point, category labels and the two axis titles (the vertical one turned).
RenderScene renderScene(const XYChartLayout& layout, const RenderTheme& theme,
                        const TextMeasurer& measure);
// Title, tinted quadrants, frame and midlines, captions, axis labels, then the points.
RenderScene renderScene(const QuadrantLayout& layout, const RenderTheme& theme,
                        const TextMeasurer& measure);
// Title, rings, spokes with captions, translucent series with vertex dots, legend.
RenderScene renderScene(const RadarLayout& layout, const RenderTheme& theme,
                        const TextMeasurer& measure);
// Ribbons (translucent, more so on light themes), node bars, labels on canvas plates.
RenderScene renderScene(const SankeyLayout& layout, const RenderTheme& theme,
                        const TextMeasurer& measure);
// Title, then per segment its box, outline, bit numbers and name.
RenderScene renderScene(const PacketLayout& layout, const RenderTheme& theme,
                        const TextMeasurer& measure);
// Title, section bands, time ticks, then per task its name and a bar coloured by status.
RenderScene renderScene(const GanttLayout& layout, const RenderTheme& theme,
                        const TextMeasurer& measure);
// Title, section bands, the spine, then per period connector, dot, name and event cards.
RenderScene renderScene(const TimelineLayout& layout, const RenderTheme& theme,
                        const TextMeasurer& measure);
// Title, section bands, then per task a score disc (red for 1 to green for 5), the score,
// the name and the actors.
RenderScene renderScene(const JourneyLayout& layout, const RenderTheme& theme,
                        const TextMeasurer& measure);

}  // namespace coralith
