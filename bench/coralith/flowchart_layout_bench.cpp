// Layout speed of flowcharts of 50, 200 and 500 edges: random DAGs with some cycle-closing
// edges, labels on some edges and two levels of subgraphs, from fixed seeds. The counter
// "crossings" is the number of proper crossings between the routed edges.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "coralith/layout/layered/flowchart_layout_engine.h"
#include "coralith/layout/layered/route_geometry.h"

namespace {

using coralith::Flowchart;

std::string numbered(std::string prefix, long long number) {
    return prefix.append(std::to_string(number));
}

Flowchart randomFlowchart(int edgeCount, unsigned seed) {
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

coralith::Size fixedMetrics(std::string_view text, double) {
    return {7.0 * static_cast<double>(std::max<std::size_t>(text.size(), 1)), 14};
}

void flowchartLayout(benchmark::State& state) {
    const Flowchart chart = randomFlowchart(static_cast<int>(state.range(0)), 20261213);
    coralith::FlowchartLayout result;
    for (auto _ : state) {
        result = coralith::DiagramLayoutEngine::layout(chart, fixedMetrics,
                                                       coralith::DiagramSpacing::regular);
        benchmark::DoNotOptimize(result);
    }
    std::vector<coralith::Route> routes;
    for (const auto& edge : result.edges)
        routes.push_back(edge.points);
    state.counters["nodes"] = static_cast<double>(chart.nodes.size());
    state.counters["subgraphs"] = static_cast<double>(chart.subgraphs.size());
    state.counters["crossings"] =
        static_cast<double>(coralith::DiagramLayoutEngine::routeCrossingPoints(routes).size());
}
BENCHMARK(flowchartLayout)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);

// The same charts without subgraphs: one flat layered layout.
void flatFlowchartLayout(benchmark::State& state) {
    Flowchart chart = randomFlowchart(static_cast<int>(state.range(0)), 20261213);
    chart.subgraphs.clear();
    coralith::FlowchartLayout result;
    for (auto _ : state) {
        result = coralith::DiagramLayoutEngine::layout(chart, fixedMetrics,
                                                       coralith::DiagramSpacing::regular);
        benchmark::DoNotOptimize(result);
    }
    std::vector<coralith::Route> routes;
    for (const auto& edge : result.edges)
        routes.push_back(edge.points);
    state.counters["crossings"] =
        static_cast<double>(coralith::DiagramLayoutEngine::routeCrossingPoints(routes).size());
}
BENCHMARK(flatFlowchartLayout)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
