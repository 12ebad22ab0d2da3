// Flowcharts as box-drawing text, plain or with 24-bit colour. A chart is laid out by the
// flowchart layout with the character-cell measurer; its boxes keep the layout's order and
// nesting but are placed on a cell grid with free lanes between them (cell_grid.h), and each
// edge is routed over the free cells with a line of its own (edge_router.h), so that the
// drawing reads as the chart. `draw` instead draws a scene as it stands, one cell for every
// 7 × 14 points. Pure; any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "coralith/geometry/diagram_scene.h"
#include "coralith/model/flowchart.h"
#include "coralith/terminal/ansi_color.h"
#include "coralith/terminal/terminal_capabilities.h"

namespace coralith::ASCIIRenderer {

// Canvases are cut off at this many columns and rows.
inline constexpr int maxCells = 400;

// Mermaid text to the drawing; absent when the text is over the parser's size limit, does
// not parse or is not a flowchart. Front matter and accessibility lines change nothing.
std::optional<std::string> asciiRenderFlowchart(std::string_view source, ASCIIColorMode color,
                                                TerminalBackground background);
// Always text; an empty chart gives "". Every edge between two boxes leaves a side of its
// source and ends in an arrowhead beside a side of its target, pointing in; lines of edges
// with neither end in common only cross, at right angles; edge labels stand on free cells
// beside their own lines. Lanes widen until every edge and label has its place or the
// drawing reaches the canvas limit. Blank margin rows and columns are left out.
std::string asciiRenderFlowchart(const Flowchart& chart, ASCIIColorMode color,
                                 TerminalBackground background);

// Draws a flowchart scene: node labels by id (the id itself when missing), shapes by id
// (a rectangle when missing; containers are always rectangles). Lines and subgraph frames
// take the structure colour of the background, node boxes seafoam (lavender for
// decisions), arrowheads and labels coral.
//
// Every edge leaves its source through a side, between the box's corners, and ends in its
// arrowhead in the cell beside a side of its target, pointing into it: a node's box or a
// subgraph's frame alike, so no frame line is ever replaced by an arrowhead. Lines that
// cross a frame merge with it as junctions.
//
// The layout draws an edge to a node inside a subgraph as an edge to the subgraph's box;
// `nestedEnds[k]` names, for scene edge k, the nodes inside that box it stands for. Such an
// edge goes on through the frame (which shows a junction) to each node, with its arrowhead
// in the last free cell before the node.
struct NestedEnd {
    Rect box;       // the subgraph box the edge ends on in the layout
    Rect node;      // the node inside it
    bool entering;  // true: the edge ends at the node; false: it starts there
};
std::string draw(const DiagramScene& scene,
                 const std::unordered_map<std::string, std::string>& labelForID,
                 const std::unordered_map<std::string, Flowchart::NodeShape>& shapeForID,
                 ASCIIColorMode color, TerminalBackground background,
                 const std::vector<std::vector<NestedEnd>>& nestedEnds = {});

}  // namespace coralith::ASCIIRenderer
