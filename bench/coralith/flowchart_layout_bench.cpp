// Layout speed of flowcharts of 50, 200 and 500 edges: random DAGs with some cycle-closing
// edges, labels on some edges and two levels of subgraphs, from fixed seeds. The counter
// "crossings" is the number of proper crossings between the routed edges.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/coralith/random_flowchart.h"
#include "coralith/layout/layered/flowchart_layout_engine.h"
#include "coralith/layout/layered/route_geometry.h"

namespace {

using coralith::Flowchart;
using coralith::bench::randomFlowchart;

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
