// A swimlane diagram: a flow chart whose nodes are sorted into named lanes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/hasher.h"
#include "coralith/model/flowchart.h"

namespace coralith {

struct SwimlaneDiagram {
    struct Lane {
        std::string id;     // never empty; need not be unique
        std::string label;  // the id when no caption was given

        const std::string& identity() const { return id; }
        bool operator==(const Lane&) const = default;
        friend void hashAppend(base::Hasher& h, const Lane& v) { h.combine(v.id, v.label); }
    };

    struct Node {
        std::string id;  // unique
        std::string label;
        Flowchart::NodeShape shape = Flowchart::NodeShape::rectangle;
        // The lane of the node's first mention; "lane0" for a node mentioned before any lane.
        std::string laneID;

        const std::string& identity() const { return id; }
        bool operator==(const Node&) const = default;
        friend void hashAppend(base::Hasher& h, const Node& v) {
            h.combine(v.id, v.label, v.shape, v.laneID);
        }
    };

    struct Edge {
        std::string from;
        std::string to;
        std::optional<std::string> label;
        bool dashed = false;

        bool operator==(const Edge&) const = default;
        friend void hashAppend(base::Hasher& h, const Edge& v) {
            h.combine(v.from, v.to, v.label, v.dashed);
        }
    };

    Flowchart::Direction direction = Flowchart::Direction::leftRight;
    std::vector<Lane> lanes;
    std::vector<Node> nodes;  // in order of first mention
    std::vector<Edge> edges;

    bool operator==(const SwimlaneDiagram&) const = default;
    friend void hashAppend(base::Hasher& h, const SwimlaneDiagram& v) {
        h.combine(v.direction, v.lanes, v.nodes, v.edges);
    }
};

}  // namespace coralith
