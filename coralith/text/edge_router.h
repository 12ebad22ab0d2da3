// Edges of a flowchart drawn as lines on character cells, each on a track of its own. An
// edge leaves a side of its source straight out and ends in an arrowhead in the cell beside
// a side of its target, pointing in. Between them it takes the cheapest way over the cells
// that are free, where every cell costs one, every turn and every crossing costs more, and a
// cell running alongside a box a little more.
//
// Lines of different edges never share a cell unless the edges share their source (the new
// line branches off the lines leaving that source: a fan-out) or, when the source has no
// lines yet, their target (it joins the lines arriving there: a fan-in); every group of
// joined lines keeps one source or one target. Otherwise a line crosses another only at a
// right angle, going straight on, as "┼", and never in a cell beside a box. Lines never enter
// a node's box, a title or a label, and cross a frame only at a right angle through a side.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "coralith/terminal/ansi_color.h"
#include "coralith/text/canvas.h"
#include "coralith/text/cell_route.h"

namespace coralith::ASCIIRenderer {

struct EdgeEnd {
    int key = 0;  // the same key for every edge at the same box
    CellBox box;
    bool frame = false;  // a subgraph's frame; else a node's (reserved) box
};

class EdgeRouter {
  public:
    // `frames` are the subgraph frames already drawn on the canvas; node boxes are the
    // canvas's reserved cells.
    EdgeRouter(Canvas& canvas, const std::vector<CellBox>& frames);
    ~EdgeRouter();
    EdgeRouter(const EdgeRouter&) = delete;
    EdgeRouter& operator=(const EdgeRouter&) = delete;

    // Draws the edge and gives the cells its own line added (where its label belongs);
    // nothing when no way exists, and then nothing is drawn.
    std::optional<std::vector<Cell>> route(const EdgeEnd& source, const EdgeEnd& target,
                                           ANSIColor lineColor, ANSIColor headColor);

  private:
    struct Search;
    Canvas& canvas_;
    std::vector<std::uint8_t> frameSide_;  // per cell: 0 none, 1 across, 2 down, 3 corner
    std::vector<int> owner_;               // per cell: the group of lines holding it, or −1
    // Per cell, kept beside the canvas for the search: its direction bits, and whether a
    // line may not enter it (a node's box, a title, an arrowhead) or it lies beside a box.
    std::vector<std::uint8_t> bits_;
    std::vector<std::uint8_t> flags_;
    // Lines joined into one: all from one source or all into one target.
    struct Group {
        std::vector<int> sources;
        std::vector<int> targets;
        std::vector<int> cells;
    };
    std::vector<Group> groups_;
    std::unique_ptr<Search> search_;
};

}  // namespace coralith::ASCIIRenderer
