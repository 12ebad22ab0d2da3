// Drawing speed: generated flowcharts of 50 and 500 edges from text to PNG bytes (parse, layout,
// draw, encode; a new text every run so the render cache never answers), the cached
// redraw of an unchanged text (no parse, no layout). The slide holding a diagram is
// measured with the slide renderer's benchmarks.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "coralith/render/mermaid_renderer.h"

namespace {

using namespace coralith;

// Nodes in rows of ten, each edge from one row to the next, a few labelled,
// dashed or pointing back.
// The compact preset keeps the 500-edge chart inside the 4000-point canvas limit.
const DiagramSpacing kSpacing = DiagramSpacing::compact;

std::string flowchartText(int edges, unsigned seed) {
    std::mt19937 random(seed);
    const int nodes = edges * 4 / 5;
    const int row = 10;
    std::string text = "flowchart TD\n";
    const char* shapes[][2] = {{"[", "]"}, {"(", ")"}, {"{", "}"}, {"([", "])"}, {"[(", ")]"}};
    for (int i = 0; i < nodes; ++i) {
        const auto& shape = shapes[random() % 5];
        text += "    n" + std::to_string(i) + shape[0] + "S" + std::to_string(i) +
                (random() % 4 == 0 ? " (retry)" : "") + shape[1] + "\n";
    }
    // Every node below the first row gets one edge from the row above, so the rows are the
    // layers; the remaining edges join random neighbouring rows.
    for (int e = 0; e < edges; ++e) {
        const int to =
            e + row < nodes ? e + row : row + static_cast<int>(random() % unsigned(nodes - row));
        const int from = (to / row - 1) * row + static_cast<int>(random() % row);
        std::string arrow = random() % 10 == 0 ? " -.-> " : " --> ";
        if (random() % 25 == 0) {
            arrow = " -->|case " + std::to_string(e) + "| ";
        }
        if (random() % 15 == 0 && e + row >= nodes) {
            text += "    n" + std::to_string(to) + arrow + "n" + std::to_string(from) + "\n";
        } else {
            text += "    n" + std::to_string(from) + arrow + "n" + std::to_string(to) + "\n";
        }
    }
    return text;
}

// Targets: under 20 ms for 50 edges, under 100 ms for 500.
void textToPng(benchmark::State& state) {
    const std::string base = flowchartText(static_cast<int>(state.range(0)), 1);
    const DiagramTheme theme(false);
    long long run = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto png =
            MermaidRenderer::pngData(base + "%% run " + std::to_string(run++), theme, kSpacing);
        if (!png) {
            state.SkipWithError("no picture");
            break;
        }
        bytes = static_cast<std::size_t>(png->size());
    }
    const auto image = MermaidRenderer::image(base, theme, kSpacing);
    if (image) {
        state.counters["width_pt"] = image->size().width;
        state.counters["height_pt"] = image->size().height;
    }
    state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(textToPng)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

// The three stages of textToPng on their own: picture (parse and layout), bitmap, PNG.
void stages(benchmark::State& state) {
    const std::string base = flowchartText(500, 1);
    const DiagramTheme theme(false);
    long long run = 0;
    for (auto _ : state) {
        const auto image =
            MermaidRenderer::image(base + "%% stage " + std::to_string(run++), theme, kSpacing);
        if (state.range(0) == 0 || !image) {
            continue;
        }
        const QImage bitmap = MermaidRenderer::outputBitmap(*image);
        if (state.range(0) == 2) {
            benchmark::DoNotOptimize(MermaidRenderer::encodePNG(bitmap));
        }
    }
}
BENCHMARK(stages)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void cachedRedraw(benchmark::State& state) {
    // A 500-edge picture costs more than the whole cache may hold, so it is never kept:
    // the redraw is measured on a 75-edge chart.
    const std::string source = flowchartText(75, 11);
    const DiagramTheme theme(true);
    MermaidRenderer::image(source, theme, kSpacing);
    for (auto _ : state) {
        benchmark::DoNotOptimize(MermaidRenderer::image(source, theme, kSpacing));
    }
}
BENCHMARK(cachedRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace
