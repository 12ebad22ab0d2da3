// One drawing routine per laid-out diagram kind. Each paints the record in its own points
// (origin top left, y downwards) into the painter as it is given, keeps no state, and
// cannot fail: records built in code with points that are not finite draw their finite
// parts. Layers are painted in a fixed order per kind.
#pragma once

#include <string>
#include <vector>

#include <QColor>
#include <QPainterPath>

#include "coralith/layout/charts/chart_layouts.h"
#include "coralith/layout/charts/pie_layout.h"
#include "coralith/layout/charts/sankey_layout.h"
#include "coralith/layout/geometry.h"
#include "coralith/layout/graphs/architecture_layout.h"
#include "coralith/layout/graphs/block_layout.h"
#include "coralith/layout/graphs/box_layouts.h"
#include "coralith/layout/graphs/c4_layout.h"
#include "coralith/layout/graphs/requirement_layout.h"
#include "coralith/layout/graphs/sequence_layout.h"
#include "coralith/layout/graphs/swimlane_layout.h"
#include "coralith/layout/hierarchies/hierarchy_layouts.h"
#include "coralith/layout/hierarchies/tree_view_layout.h"
#include "coralith/layout/layered/flowchart_layout.h"
#include "coralith/layout/methods/cynefin_layout.h"
#include "coralith/layout/methods/event_modeling_layout.h"
#include "coralith/layout/methods/ishikawa_layout.h"
#include "coralith/layout/methods/venn_layout.h"
#include "coralith/layout/methods/wardley_layout.h"
#include "coralith/layout/methods/zenuml_layout.h"
#include "coralith/render/diagram_theme.h"

class QPainter;

namespace coralith::DiagramRenderer {

// Containers (outer first), edge shafts, arrowheads, edge labels, then nodes.
void draw(const FlowchartLayout& layout, const DiagramTheme& theme, QPainter& painter);
// Box bands, fragments, lifelines, activation bars, heads, number badges, notes, messages.
void draw(const SequenceLayout& layout, const DiagramTheme& theme, QPainter& painter);
// The fragments of a sequence or ZenUML diagram: a frame with the kind in a tab, the
// condition beside it and dashed dividers with theirs; a "rect" fragment is a wash.
void drawFragmentFrames(const std::vector<FragmentFrame>& frames, const DiagramTheme& theme,
                        QPainter& painter);
// The boxes of a sequence diagram and the groups of a ZenUML one: a wash in the box's colour
// behind the heads and lifelines, a hairline round it and the label at its top.
void drawBoxBands(const std::vector<BoxBand>& bands, const DiagramTheme& theme, QPainter& painter);
// Title, wedges, separators, legend.
void draw(const PieLayout& layout, const DiagramTheme& theme, QPainter& painter);
// Containers (outer first), transition lines, arrowheads with labels, then states.
void draw(const StateLayout& layout, const DiagramTheme& theme, QPainter& painter);
// Relation lines, end markers with labels, then class boxes.
void draw(const ClassLayout& layout, const DiagramTheme& theme, QPainter& painter);
// Relationship lines, cardinality markers with labels, then entity boxes.
void draw(const ERLayout& layout, const DiagramTheme& theme, QPainter& painter);
// One crow's-foot marker at `point`, oriented from `point` towards `toward`.
void drawCardinality(ERDiagram::Cardinality card, Point point, Point toward, const QColor& color,
                     QPainter& painter);
// Title, quadrant backgrounds, frame and cross, captions, points.
void draw(const QuadrantLayout& layout, const DiagramTheme& theme, QPainter& painter);
// Title, rings, spokes with captions, curves, legend.
void draw(const RadarLayout& layout, const DiagramTheme& theme, QPainter& painter);
// Title, section bands, ticks with labels, then bars and milestones with their labels.
void draw(const GanttLayout& layout, const DiagramTheme& theme, QPainter& painter);
// A task's fill: accent at 0.55, accent, ink at 0.28 when done, the signal red at 0.85.
QColor ganttFill(GanttChart::Status status, const DiagramTheme& theme);
// A timeline or journey section: a rounded tint with its name at the top left.
void drawSectionBand(const TimelineLayout::SectionBand& band, const DiagramTheme& theme,
                     QPainter& painter);
// Title, section bands with names, spine, then each period: connector, dot, label, events.
void draw(const TimelineLayout& layout, const DiagramTheme& theme, QPainter& painter);
// Title, grid with value labels, axes, bars, lines with dots, category labels, axis titles.
void draw(const XYChartLayout& layout, const DiagramTheme& theme, QPainter& painter);
// Branches, then nodes: the root in the accent with white text, the others tinted.
void draw(const MindmapLayout& layout, const DiagramTheme& theme, QPainter& painter);
// A branch leaving and entering horizontally; control offsets are at least 8 points.
QPainterPath mindmapBranchPath(Point from, Point to);
// Title, section bands with names, then each task: score face, score, label, actors.
void draw(const JourneyLayout& layout, const DiagramTheme& theme, QPainter& painter);
// Red, orange, yellow at 0.95, yellow-green, green for the scores 1 to 5; green otherwise.
QColor journeyScoreColor(int score);
// Column headers, then cards: tint, colour stripe, text lines, ticket, assignee.
void draw(const KanbanLayout& layout, const DiagramTheme& theme, QPainter& painter);
// Cells in list order: leaves tinted with label and value when they fit, groups outlined.
void draw(const TreemapLayout& layout, const DiagramTheme& theme, QPainter& painter);
// An integral value as a plain integer ("0" for negative zero), else one decimal, C locale.
std::string formatTreemapValue(double value);
// Connectors, lane names, then commits: dots or merge rings, labels, tag pills.
void draw(const GitGraphLayout& layout, const DiagramTheme& theme, QPainter& painter);
// Straight when the ends lie within half a point of one row, else an S-curve leaving and
// entering horizontally.
QPainterPath gitConnectorPath(Point from, Point to);
struct GitConnector {
    QPainterPath path;
    int colorIndex = 0;
};
// The connectors as drawn: a lane change the layout gives as a leg and a run meeting at a
// corner becomes one S-curve over at most one commit pitch, with the rest of the run
// straight; every other edge is its own connector.
std::vector<GitConnector> gitConnectors(const std::vector<GitGraphLayout::Edge>& edges);
// Title, then each field piece: tint, outline, bit numbers, label by its mode.
void draw(const PacketLayout& layout, const DiagramTheme& theme, QPainter& painter);
// Ribbons, then node bars, then labels on canvas plates.
void draw(const SankeyLayout& layout, const DiagramTheme& theme, QPainter& painter);
// A link's ribbon: cubic edges whose control points share the midpoint's x; empty when a
// corner is not finite.
QPainterPath sankeyRibbonPath(const SankeyLayout::Link& link);

// Title, relation lines with heads, boxes (person heads on top), then backed labels.
void draw(const C4Layout& layout, const DiagramTheme& theme, QPainter& painter);
// Group frames with title rows, rounded connections with optional heads, then services.
void draw(const ArchitectureLayout& layout, const DiagramTheme& theme, QPainter& painter);
// Nodes with their labels (filler blocks draw nothing), connections, then labels at half
// each connection's length.
void draw(const BlockLayout& layout, const DiagramTheme& theme, QPainter& painter);
// A rounded block's corner radius: half its height, at most 16.
double blockCornerRadius(const Rect& frame);
// A circle block's square: the frame's shorter side, centred in the frame.
Rect blockCircleSquare(const Rect& frame);
// Straight relation lines with opaque heads, cards with their rule, then backed labels.
void draw(const RequirementLayout& layout, const DiagramTheme& theme, QPainter& painter);
// Tinted lanes with turned titles, edges (solid or dashed) with heads and labels, then nodes.
void draw(const SwimlaneLayout& layout, const DiagramTheme& theme, QPainter& painter);
// A swimlane node's outline: rounded, stadium, diamond and circle keep their shape, the
// other shapes become small-radius rectangles.
QPainterPath swimlaneNodePath(Flowchart::NodeShape shape, const Rect& frame);

// Connectors, then each row: glyph, label, description.
void draw(const TreeViewLayout& layout, const DiagramTheme& theme, QPainter& painter);
// A folder glyph: tab and body as one path filled by the winding rule.
QPainterPath treeFolderPath(const Rect& glyph);

// All tints, all outlines, set labels, then region labels.
void draw(const VennLayout& layout, const DiagramTheme& theme, QPainter& painter);
// Title, quadrant panels, the opaque centre disc, then transitions.
void draw(const CynefinLayout& layout, const DiagramTheme& theme, QPainter& painter);
// Title, plot frame with stages and caption, links, evolutions, components, notes.
void draw(const WardleyLayout& layout, const DiagramTheme& theme, QPainter& painter);
// A component's label: its name, with the decorator in parentheses when it has one.
std::string wardleyNodeLabel(const WardleyLayout::Node& node);
// Spine with its head, head box, then each rib with its label and twigs.
void draw(const IshikawaLayout& layout, const DiagramTheme& theme, QPainter& painter);
// Lanes (every second one tinted), connectors with heads, then frames.
void draw(const EventModelingLayout& layout, const DiagramTheme& theme, QPainter& painter);
// Title, dashed lifelines, messages, then participant boxes over the lifelines' tops.
void draw(const ZenUMLLayout& layout, const DiagramTheme& theme, QPainter& painter);

// A legend row's text: the label, then the share in whole percent, halves away from zero.
std::string pieLegendText(const PieLayout::Slice& slice);

}  // namespace coralith::DiagramRenderer
