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

#include "coralith/layout/architecture_layout.h"
#include "coralith/layout/box_layouts.h"
#include "coralith/layout/c4_layout.h"
#include "coralith/layout/chart_layouts.h"
#include "coralith/layout/coordinate_assignment.h"
#include "coralith/layout/crossing_reduction.h"
#include "coralith/layout/cynefin_layout.h"
#include "coralith/layout/diagram_spacing.h"
#include "coralith/layout/edge_routing.h"
#include "coralith/layout/event_modeling_layout.h"
#include "coralith/layout/flowchart_layout.h"
#include "coralith/layout/flowchart_layout_engine.h"
#include "coralith/layout/hierarchy_layouts.h"
#include "coralith/layout/ishikawa_layout.h"
#include "coralith/layout/kind_layouts.h"
#include "coralith/layout/label_lines.h"
#include "coralith/layout/label_placement.h"
#include "coralith/layout/layered_routes.h"
#include "coralith/layout/layering.h"
#include "coralith/layout/pie_layout.h"
#include "coralith/layout/polyline_measure.h"
#include "coralith/layout/requirement_layout.h"
#include "coralith/layout/route_cleanup.h"
#include "coralith/layout/route_geometry.h"
#include "coralith/layout/sankey_layout.h"
#include "coralith/layout/sequence_layout.h"
#include "coralith/layout/state_layout.h"
#include "coralith/layout/swimlane_layout.h"
#include "coralith/layout/tree_view_layout.h"
#include "coralith/layout/treemap_layout.h"
#include "coralith/layout/venn_layout.h"
#include "coralith/layout/wardley_layout.h"
#include "coralith/layout/word_wrap.h"
#include "coralith/layout/zenuml_layout.h"
