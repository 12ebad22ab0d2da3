// One drawing routine per laid-out diagram kind. Each paints the record in its own points
// (origin top left, y downwards) into the painter as it is given, keeps no state, and
// cannot fail: records built in code with points that are not finite draw their finite
// parts. Layers are painted in a fixed order per kind.
#pragma once

#include <string>

#include <QColor>

#include "coralith/layout/flowchart_layout.h"
#include "coralith/layout/geometry.h"
#include "coralith/layout/pie_layout.h"
#include "coralith/layout/sequence_layout.h"
#include "coralith/render/diagram_theme.h"

class QPainter;

namespace coralith::DiagramRenderer {

// Containers (outer first), edge shafts, arrowheads, edge labels, then nodes.
void draw(const FlowchartLayout& layout, const DiagramTheme& theme, QPainter& painter);
// Box bands, fragments, lifelines, activation bars, heads, number badges, notes, messages.
void draw(const SequenceLayout& layout, const DiagramTheme& theme, QPainter& painter);
// Title, wedges, separators, legend.
void draw(const PieLayout& layout, const DiagramTheme& theme, QPainter& painter);
// A legend row's text: the label, then the share in whole percent, halves away from zero.
std::string pieLegendText(const PieLayout::Slice& slice);

}  // namespace coralith::DiagramRenderer
