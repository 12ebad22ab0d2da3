// Drawing speed of every kind at its worst: a generated text just under the 50,000-character
// limit (the most rows, tasks, nodes or fields its parser takes) from text to PNG bytes
// (parse, layout, draw, encode; a new text every run so the render cache never answers).
// Target: under 200 ms each, the PNG at most 4096 pixels a side. A text whose layout is too
// large for a picture gives none, as on a slide; "picture" is then 0.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include <QImage>

#include "coralith/render/mermaid_renderer.h"
#include "kind_texts.h"

namespace {

using namespace coralith;

void textToPng(benchmark::State& state, const std::string& base) {
    const DiagramTheme theme(false);
    long long run = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto png = MermaidRenderer::pngData(base + "%% " + std::to_string(run++), theme,
                                                  DiagramSpacing::regular);
        bytes = png ? static_cast<std::size_t>(png->size()) : 0;
    }
    state.counters["characters"] = static_cast<double>(base.size());
    state.counters["png_bytes"] = static_cast<double>(bytes);
    const auto png = MermaidRenderer::pngData(base, theme, DiagramSpacing::regular);
    state.counters["picture"] = png ? 1 : 0;
    if (png) {
        const QImage decoded = QImage::fromData(*png, "PNG");
        state.counters["png_side_px"] = std::max(decoded.width(), decoded.height());
    }
}

// One benchmark per kind, named after it; the text is generated once.
#define KIND_RENDER_BENCH(name, generator)                            \
    void name(benchmark::State& state) {                              \
        static const std::string text = coralith::bench::generator(); \
        textToPng(state, text);                                       \
    }                                                                 \
    BENCHMARK(name)->Unit(benchmark::kMillisecond)

KIND_RENDER_BENCH(gantt, ganttText);
KIND_RENDER_BENCH(timeline, timelineText);
KIND_RENDER_BENCH(xychart, xyText);
KIND_RENDER_BENCH(packet, packetText);
KIND_RENDER_BENCH(sankey, sankeyText);
KIND_RENDER_BENCH(sankey_names, sankeyNamesText);
KIND_RENDER_BENCH(git_graph, gitText);
KIND_RENDER_BENCH(mindmap, mindmapText);
KIND_RENDER_BENCH(journey, journeyText);
KIND_RENDER_BENCH(kanban, kanbanText);
KIND_RENDER_BENCH(treemap, treemapText);
KIND_RENDER_BENCH(c4, c4Text);
KIND_RENDER_BENCH(architecture, architectureText);
KIND_RENDER_BENCH(block, blockText);
KIND_RENDER_BENCH(requirement, requirementText);
KIND_RENDER_BENCH(ishikawa, ishikawaText);
KIND_RENDER_BENCH(event_modeling, eventModelingText);
KIND_RENDER_BENCH(swimlane, swimlaneText);
KIND_RENDER_BENCH(tree_view, treeViewText);
KIND_RENDER_BENCH(venn, vennText);
KIND_RENDER_BENCH(cynefin, cynefinText);
KIND_RENDER_BENCH(wardley, wardleyText);
KIND_RENDER_BENCH(zenuml, zenumlText);

}  // namespace
