// Drawing speed: a generated flowchart of 500 edges from text to PNG bytes (parse, layout,
// draw, encode; a new text every run so the render cache never answers), the cached
// redraw of an unchanged text (no parse, no layout), and a 50-node flowchart drawn to fill
// a 1280-pixel slide's diagram area with an empty render cache.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include <QPainter>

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

void textToPng(benchmark::State& state) {
    const std::string base = flowchartText(500, 1);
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
BENCHMARK(textToPng)->Unit(benchmark::kMillisecond);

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
    // the redraw is measured on the 50-node chart of the slide benchmark.
    const std::string source = flowchartText(75, 11);
    const DiagramTheme theme(true);
    MermaidRenderer::image(source, theme, kSpacing);
    for (auto _ : state) {
        benchmark::DoNotOptimize(MermaidRenderer::image(source, theme, kSpacing));
    }
}
BENCHMARK(cachedRedraw)->Unit(benchmark::kMicrosecond);

// The diagram area of a content slide drawn 1280 pixels wide: the picture is scaled to fit
// 1200 × 560 points and painted onto the slide's bitmap.
void slideWithFlowchart(benchmark::State& state) {
    const std::string base = flowchartText(75, 11);
    const DiagramTheme theme(true);
    long long run = 0;
    QImage slide(1280, 720, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        const auto image = MermaidRenderer::image(base + "%% slide " + std::to_string(run++), theme,
                                                  DiagramSpacing::regular);
        if (!image) {
            state.SkipWithError("no picture");
            break;
        }
        slide.fill(Qt::black);
        QPainter painter(&slide);
        const double fit = std::min(1200 / image->size().width, 560 / image->size().height);
        painter.translate(40, 120);
        painter.scale(fit, fit);
        image->paint(painter);
    }
}
BENCHMARK(slideWithFlowchart)->Unit(benchmark::kMillisecond);

}  // namespace
