// The random flowcharts the layout and scene benchmarks share: DAGs with some cycle-closing
// edges, labels on some edges and two levels of subgraphs, from a fixed seed.
#pragma once

#include <random>
#include <string>

#include "coralith/model/flowchart.h"

namespace coralith::bench {

inline std::string numbered(std::string prefix, long long number) {
    return prefix.append(std::to_string(number));
}

inline Flowchart randomFlowchart(int edgeCount, unsigned seed) {
    std::mt19937 random(seed);
    const int nodeCount = edgeCount * 2 / 3;
    Flowchart chart;
    const Flowchart::NodeShape shapes[] = {
        Flowchart::NodeShape::rectangle, Flowchart::NodeShape::rounded,
        Flowchart::NodeShape::diamond, Flowchart::NodeShape::circle,
        Flowchart::NodeShape::cylinder};
    for (int i = 0; i < nodeCount; ++i) {
        std::string label = numbered("Step ", i);
        if (random() % 4 == 0)
            label += " with a longer label";
        chart.nodes.push_back({numbered("n", i), label, shapes[random() % 5]});
    }
    // Mostly forward edges between nearby nodes, one in twelve pointing back.
    for (int e = 0; e < edgeCount; ++e) {
        const int from = static_cast<int>(random() % static_cast<unsigned>(nodeCount - 1));
        const int span = 1 + static_cast<int>(random() % 8);
        int to = std::min(nodeCount - 1, from + span);
        Flowchart::Edge edge{
            chart.nodes[from].id, chart.nodes[to].id, std::nullopt, false, true, false};
        if (random() % 12 == 0)
            std::swap(edge.from, edge.to);
        if (random() % 6 == 0)
            edge.label = numbered("case ", e);
        edge.dashed = random() % 10 == 0;
        chart.edges.push_back(std::move(edge));
    }
    // Subgraphs of consecutive nodes, every third one holding a nested subgraph.
    const int groupSize = 8;
    for (int start = 0, g = 0; start + groupSize <= nodeCount; start += 3 * groupSize, ++g) {
        Flowchart::Subgraph outer{
            numbered("group", g), numbered("Group ", g), {}, {}, std::nullopt};
        for (int i = start; i < start + groupSize / 2; ++i)
            outer.nodeIDs.push_back(chart.nodes[i].id);
        if (g % 3 == 0) {
            Flowchart::Subgraph inner{numbered("inner", g), "Inner", {}, {}, std::nullopt};
            for (int i = start + groupSize / 2; i < start + groupSize; ++i)
                inner.nodeIDs.push_back(chart.nodes[i].id);
            outer.childIDs.push_back(inner.id);
            chart.subgraphs.push_back(std::move(outer));
            chart.subgraphs.push_back(std::move(inner));
        } else {
            for (int i = start + groupSize / 2; i < start + groupSize; ++i)
                outer.nodeIDs.push_back(chart.nodes[i].id);
            chart.subgraphs.push_back(std::move(outer));
        }
    }
    return chart;
}

}  // namespace coralith::bench
