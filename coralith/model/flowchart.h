// A flowchart: nodes with labels and shapes, links between them and nested subgraphs.
// The Mermaid parser fills it; importers of other source formats build the same value.
// Nothing here validates: an edge may name an id that is not in the node list.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/hasher.h"
#include "coralith/model/raw_value.h"

namespace coralith {

struct Flowchart {
    enum class Direction : std::uint8_t { topDown, leftRight, bottomTop, rightLeft };

    // Outlines a node can be drawn with; importers and the layout handle all eleven.
    enum class NodeShape : std::uint8_t {
        rectangle,
        rounded,
        stadium,
        diamond,
        circle,
        cylinder,
        hexagon,
        subroutine,
        stateStart,
        stateEnd,
        doubleCircle,  // a circle inside a circle, around the label
    };

    struct Node {
        std::string id;     // unique within the chart
        std::string label;  // the id when the source gives no text
        NodeShape shape = NodeShape::rectangle;

        const std::string& identity() const { return id; }
        bool operator==(const Node&) const = default;
        friend void hashAppend(base::Hasher& h, const Node& v) {
            h.combine(v.id, v.label, v.shape);
        }
    };

    struct Edge {
        std::string from;
        std::string to;
        std::optional<std::string> label;
        bool dashed = false;
        bool hasArrow = true;    // arrowhead at the `to` end
        bool backArrow = false;  // arrowhead at the `from` end as well

        bool operator==(const Edge&) const = default;
        friend void hashAppend(base::Hasher& h, const Edge& v) {
            h.combine(v.from, v.to, v.label, v.dashed, v.hasArrow, v.backArrow);
        }
    };

    struct Subgraph {
        std::string id;  // generated for a subgraph declared without one
        std::string label;
        std::vector<std::string> nodeIDs;   // direct member nodes
        std::vector<std::string> childIDs;  // directly nested subgraphs
        std::optional<Direction> direction;

        const std::string& identity() const { return id; }
        bool operator==(const Subgraph&) const = default;
        friend void hashAppend(base::Hasher& h, const Subgraph& v) {
            h.combine(v.id, v.label, v.nodeIDs, v.childIDs, v.direction);
        }
    };

    // Two nodes placed as a link between them would place them, with nothing drawn between
    // them ("A ~~~ B").
    struct InvisibleLink {
        std::string from;
        std::string to;

        bool operator==(const InvisibleLink&) const = default;
        friend void hashAppend(base::Hasher& h, const InvisibleLink& v) { h.combine(v.from, v.to); }
    };

    Direction direction = Direction::topDown;
    std::vector<Node> nodes;                    // in order of first appearance
    std::vector<Edge> edges;                    // in source order, one per pair of endpoints
    std::vector<Subgraph> subgraphs;            // in order of opening, nested ones included
    std::vector<InvisibleLink> invisibleLinks;  // in source order, one per pair of endpoints

    bool operator==(const Flowchart&) const = default;
    friend void hashAppend(base::Hasher& h, const Flowchart& v) {
        h.combine(v.direction, v.nodes, v.edges, v.subgraphs, v.invisibleLinks);
    }
};

// "TD", "LR", "BT", "RL".
std::string_view rawValue(Flowchart::Direction direction);
// Exact match of the four raw values; "TB" and "lr" give no result.
template <>
std::optional<Flowchart::Direction> fromRaw(std::string_view raw);

}  // namespace coralith
