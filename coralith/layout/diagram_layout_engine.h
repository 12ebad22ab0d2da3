// DiagramLayoutEngine: the layered layout engine of the diagram kinds, as one include.
// Pure and synchronous: values in, values out, on the caller's thread; text is measured
// only through the caller's measurer; results are deterministic.
//
//   flowchart_layout_engine.h  layout / layoutFlat / layoutClustered of a Flowchart
//   sequence_layout.h          layout of a SequenceDiagram
//   pie_layout.h               layout of a PieChart
//   layered_routes.h           boxes in layers with routes, for the class, ER and state layouts
//   layering.h, crossing_reduction.h, coordinate_assignment.h   the layered stages
//   edge_routing.h, route_cleanup.h, route_geometry.h           orthogonal routes
//   label_placement.h, label_lines.h                            edge labels and line breaks
//   box_layouts.h, chart_layouts.h, hierarchy_layouts.h         records of the per-kind layouts
//   kind_layouts.h             the per-kind layout overloads, one per diagram record
//   <kind>_layout.h            the records of the other per-kind layouts
//   polyline_measure.h, word_wrap.h                             shared by the per-kind layouts
#pragma once

#include "coralith/layout/charts/chart_layouts.h"
#include "coralith/layout/charts/pie_layout.h"
#include "coralith/layout/charts/sankey_layout.h"
#include "coralith/layout/diagram_spacing.h"
#include "coralith/layout/graphs/architecture_layout.h"
#include "coralith/layout/graphs/block_layout.h"
#include "coralith/layout/graphs/box_layouts.h"
#include "coralith/layout/graphs/c4_layout.h"
#include "coralith/layout/graphs/requirement_layout.h"
#include "coralith/layout/graphs/sequence_layout.h"
#include "coralith/layout/graphs/state_layout.h"
#include "coralith/layout/graphs/swimlane_layout.h"
#include "coralith/layout/hierarchies/hierarchy_layouts.h"
#include "coralith/layout/hierarchies/tree_view_layout.h"
#include "coralith/layout/hierarchies/treemap_layout.h"
#include "coralith/layout/kind_layouts.h"
#include "coralith/layout/label_lines.h"
#include "coralith/layout/layered/coordinate_assignment.h"
#include "coralith/layout/layered/crossing_reduction.h"
#include "coralith/layout/layered/edge_routing.h"
#include "coralith/layout/layered/flowchart_layout.h"
#include "coralith/layout/layered/flowchart_layout_engine.h"
#include "coralith/layout/layered/label_placement.h"
#include "coralith/layout/layered/layered_routes.h"
#include "coralith/layout/layered/layering.h"
#include "coralith/layout/layered/route_cleanup.h"
#include "coralith/layout/layered/route_geometry.h"
#include "coralith/layout/methods/cynefin_layout.h"
#include "coralith/layout/methods/event_modeling_layout.h"
#include "coralith/layout/methods/ishikawa_layout.h"
#include "coralith/layout/methods/venn_layout.h"
#include "coralith/layout/methods/wardley_layout.h"
#include "coralith/layout/methods/zenuml_layout.h"
#include "coralith/layout/polyline_measure.h"
#include "coralith/layout/word_wrap.h"
