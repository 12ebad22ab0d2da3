// A block diagram: a column count, a flat list of blocks in reading order (empty filler cells
// included) and the edges between blocks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/hasher.h"

namespace coralith {

struct BlockDiagram {
    enum class Shape { rectangle, rounded, circle, space };

    struct Block {
        std::string id;     // empty for a filler cell
        std::string label;  // the id when no label was given; empty for a filler cell
        Shape shape = Shape::rectangle;
        std::int64_t span = 1;  // grid columns taken, at least 1 ("a[\"A\"]:2" takes two)

        const std::string& identity() const { return id; }
        bool operator==(const Block&) const = default;
        friend void hashAppend(base::Hasher& h, const Block& v) {
            h.combine(v.id, v.label, v.shape, v.span);
        }
    };

    struct Edge {
        std::string from;
        std::string to;
        std::optional<std::string> label;

        bool operator==(const Edge&) const = default;
        friend void hashAppend(base::Hasher& h, const Edge& v) { h.combine(v.from, v.to, v.label); }
    };

    std::int64_t columns = 1;
    std::vector<Block> blocks;
    std::vector<Edge> edges;

    bool operator==(const BlockDiagram&) const = default;
    friend void hashAppend(base::Hasher& h, const BlockDiagram& v) {
        h.combine(v.columns, v.blocks, v.edges);
    }
};

}  // namespace coralith
