// One drawing routine per laid-out diagram kind. Each paints the record in its own points
// (origin top left, y downwards) into the painter as it is given, keeps no state, and
// cannot fail: records built in code with points that are not finite draw their finite
// parts. Layers are painted in a fixed order per kind.
#pragma once

#include <string>

#include <QColor>

#include "coralith/layout/charts/chart_layouts.h"
#include "coralith/layout/charts/pie_layout.h"
#include "coralith/layout/geometry.h"
#include "coralith/layout/graphs/box_layouts.h"
#include "coralith/layout/graphs/sequence_layout.h"
#include "coralith/layout/layered/flowchart_layout.h"
#include "coralith/render/diagram_theme.h"

class QPainter;

namespace coralith::DiagramRenderer {

// Containers (outer first), edge shafts, arrowheads, edge labels, then nodes.
void draw(const FlowchartLayout& layout, const DiagramTheme& theme, QPainter& painter);
// Box bands, fragments, lifelines, activation bars, heads, number badges, notes, messages.
void draw(const SequenceLayout& layout, const DiagramTheme& theme, QPainter& painter);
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
// A legend row's text: the label, then the share in whole percent, halves away from zero.
std::string pieLegendText(const PieLayout::Slice& slice);

}  // namespace coralith::DiagramRenderer
