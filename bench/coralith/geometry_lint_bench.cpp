// Layout lint speed: the lowered scene of each kind's realistic sample, and of a random
// flowchart of 200 edges (the layout happens once, outside the timing). Counters: the
// scene's nodes, edges and labels and the number of findings.
#include <benchmark/benchmark.h>

#include <string_view>

#include "bench/coralith/random_flowchart.h"
#include "coralith/geometry/layout_linter.h"
#include "coralith/layout/layered/flowchart_layout_engine.h"
#include "coralith/parse/mermaid_parser.h"
#include "tests/coralith/render/kind_sample_texts.h"

namespace {

using coralith::DiagramScene;

coralith::Size fixedMetrics(std::string_view text, double) {
    return {7.0 * static_cast<double>(std::max<std::size_t>(text.size(), 1)), 14};
}

void lintScene(benchmark::State& state, const DiagramScene& scene) {
    std::size_t findings = 0;
    for (auto _ : state) {
        const auto violations = coralith::DiagramLayoutLinter::lint(scene);
        findings = violations.size();
        benchmark::DoNotOptimize(violations.data());
    }
    state.counters["nodes"] = static_cast<double>(scene.nodes.size());
    state.counters["edges"] = static_cast<double>(scene.edges.size());
    state.counters["labels"] = static_cast<double>(scene.labels.size());
    state.counters["findings"] = static_cast<double>(findings);
}

void lintKindSample(benchmark::State& state) {
    const auto& sample =
        coralith::testing::kKindSamples.at(static_cast<std::size_t>(state.range(0)));
    const auto diagram = coralith::MermaidParser::parse(sample.text);
    if (!diagram) {
        state.SkipWithError("sample does not parse");
        return;
    }
    state.SetLabel(sample.sceneName);
    lintScene(state, DiagramScene::lower(*diagram, fixedMetrics));
}
BENCHMARK(lintKindSample)->DenseRange(0, 29)->Unit(benchmark::kMicrosecond);

void lintFlowchart(benchmark::State& state) {
    const auto chart = coralith::bench::randomFlowchart(static_cast<int>(state.range(0)), 20261213);
    lintScene(state, DiagramScene::lower(coralith::MermaidDiagram(chart), fixedMetrics));
}
BENCHMARK(lintFlowchart)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
