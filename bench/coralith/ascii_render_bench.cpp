// Box-drawing text of a random 200-edge flowchart (with subgraphs, as the layout benchmark
// draws them), layout included, plain and coloured; and half-block text of a slide-sized
// raster.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "bench/coralith/random_flowchart.h"
#include "coralith/terminal/half_block_renderer.h"
#include "coralith/text/ascii_renderer.h"

namespace {

using namespace coralith;

void asciiFlowchart(benchmark::State& state) {
    const Flowchart chart = bench::randomFlowchart(static_cast<int>(state.range(0)), 20261213);
    const auto mode = state.range(1) == 0 ? ASCIIColorMode::plain : ASCIIColorMode::truecolor;
    std::string text;
    for (auto _ : state) {
        text = ASCIIRenderer::asciiRenderFlowchart(chart, mode, TerminalBackground::dark);
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
// The first argument counts edges; the charts hold two nodes for every three edges, so 150
// edges make a chart of 100 nodes.
BENCHMARK(asciiFlowchart)
    ->Args({150, 0})
    ->Args({200, 0})
    ->Args({200, 1})
    ->Args({500, 0})
    ->Unit(benchmark::kMillisecond);

// Subgraphs nested `depth` deep, each edge entering the next one's box: every edge end
// inside a subgraph runs a path search within a frame that covers most of the canvas.
void asciiNestedSubgraphs(benchmark::State& state) {
    std::string source = "flowchart TD\n";
    for (int k = 0; k < state.range(0); ++k) {
        source += "subgraph s" + std::to_string(k) + "\n";
        source += "n" + std::to_string(k) + " --> n" + std::to_string(k + 1) + "\n";
    }
    for (int k = 0; k < state.range(0); ++k) {
        source += "end\n";
    }
    std::optional<std::string> text;
    for (auto _ : state) {
        text = ASCIIRenderer::asciiRenderFlowchart(source, ASCIIColorMode::plain,
                                                   TerminalBackground::dark);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(asciiNestedSubgraphs)->Arg(12)->Arg(300)->Unit(benchmark::kMillisecond);

void halfBlockRaster(benchmark::State& state) {
    const int width = 160;
    const int height = 90;
    std::vector<RGBA> pixels(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i / 3),
                     static_cast<std::uint8_t>(i / 7),
                     static_cast<std::uint8_t>(i % 2 ? 255 : 128)};
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            HalfBlockRenderer::render(pixels, width, height, RGBA{24, 26, 32, 255}));
    }
}
BENCHMARK(halfBlockRaster)->Unit(benchmark::kMicrosecond);

}  // namespace
