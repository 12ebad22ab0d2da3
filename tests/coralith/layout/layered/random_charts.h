// Small random flowcharts from a seed, for properties that must hold on every chart: a few
// nodes of mixed shapes and label lengths, forward and backward edges, some labels.
#pragma once

#include <random>
#include <string>

#include "coralith/model/flowchart.h"
#include "tests/coralith/layout/fixed_metrics.h"

namespace coralith::testing {

inline Flowchart randomSmallChart(unsigned seed, int maxNodes = 10, int maxEdges = 16) {
    std::mt19937 random(seed);
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    Flowchart chart;
    const int nodeCount = 2 + below(maxNodes - 1);
    for (int i = 0; i < nodeCount; ++i) {
        std::string label = numbered("n", i);
        if (below(3) == 0)
            label.append(static_cast<std::size_t>(below(12)), 'x');
        chart.nodes.push_back(
            {numbered("n", i), std::move(label), static_cast<Flowchart::NodeShape>(below(8))});
    }
    const int edgeCount = 1 + below(maxEdges);
    for (int e = 0; e < edgeCount; ++e) {
        Flowchart::Edge edge{chart.nodes[static_cast<std::size_t>(below(nodeCount))].id,
                             chart.nodes[static_cast<std::size_t>(below(nodeCount))].id};
        if (below(5) == 0)
            edge.label = numbered("e", e);
        chart.edges.push_back(std::move(edge));
    }
    return chart;
}

// The same with one or two subgraphs of consecutive nodes, the second one nested in the
// first half of the time, and an edge or two that name a subgraph.
inline Flowchart randomSmallChartWithSubgraphs(unsigned seed, int maxNodes = 10,
                                               int maxEdges = 16) {
    Flowchart chart = randomSmallChart(seed, maxNodes, maxEdges);
    std::mt19937 random(seed ^ 0x5eedu);
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const int count = static_cast<int>(chart.nodes.size());
    const int first = below(count);
    const int last = first + below(count - first);
    Flowchart::Subgraph outer{"S", "Group", {}, {}, std::nullopt};
    Flowchart::Subgraph inner{"T", "Inner", {}, {}, std::nullopt};
    const bool nested = below(2) == 0 && last > first;
    for (int i = first; i <= last; ++i)
        (nested && i > (first + last) / 2 ? inner : outer)
            .nodeIDs.push_back(chart.nodes[static_cast<std::size_t>(i)].id);
    if (nested)
        outer.childIDs.push_back("T");
    for (int k = below(3); k > 0; --k) {
        const std::string& other = chart.nodes[static_cast<std::size_t>(below(count))].id;
        const std::string box = nested && below(2) == 0 ? "T" : "S";
        chart.edges.push_back(below(2) == 0 ? Flowchart::Edge{other, box}
                                            : Flowchart::Edge{box, other});
    }
    chart.subgraphs.push_back(std::move(outer));
    if (nested)
        chart.subgraphs.push_back(std::move(inner));
    return chart;
}

}  // namespace coralith::testing
