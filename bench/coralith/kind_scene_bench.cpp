// Text to SVG for the chart, schedule, hierarchy, board and method kinds: for each kind one
// generated text just under the parser's 50,000-character limit, timed through parsing,
// layout, the scene and the SVG writer. Target: under 50 ms each on one core.
#include <benchmark/benchmark.h>

#include <string>

#include "coralith/parse/mermaid_parser.h"
#include "coralith/scene/scene_dispatch.h"
#include "coralith/scene/svg_renderer.h"
#include "kind_texts.h"

namespace {

using namespace coralith;

Size fixedMetrics(std::string_view text, double fontSize) {
    return {fontSize * 0.6 * static_cast<double>(std::max<std::size_t>(text.size(), 1)),
            fontSize * 1.2};
}

RenderTheme benchTheme() {
    return {DiagramColor(0.1, 0.1, 0.1, 1),
            DiagramColor(0, 0.4, 1, 1),
            DiagramColor(1, 1, 1, 1),
            DiagramColor(0.8, 0.8, 0.8, 1),
            DiagramColor(0.3, 0.3, 0.3, 1),
            DiagramColor(0.5, 0.5, 0.5, 1),
            {DiagramColor(0.9, 0.2, 0.2, 1), DiagramColor(0.2, 0.7, 0.3, 1)},
            false};
}

void textToSvg(benchmark::State& state, const std::string& text) {
    const RenderTheme theme = benchTheme();
    std::size_t bytes = 0;
    std::size_t elements = 0;
    for (auto _ : state) {
        const auto diagram = MermaidParser::parse(text);
        if (!diagram) {
            state.SkipWithError("the generated text did not parse");
            return;
        }
        const auto scene = renderScene(*diagram, theme, fixedMetrics, DiagramSpacing::regular);
        if (!scene) {
            state.SkipWithError("no scene");
            return;
        }
        const std::string svg = SVGRenderer::svg(*scene);
        bytes = svg.size();
        elements = scene->elements.size();
        benchmark::DoNotOptimize(svg.data());
    }
    state.counters["characters"] = static_cast<double>(text.size());
    state.counters["elements"] = static_cast<double>(elements);
    state.counters["svg_bytes"] = static_cast<double>(bytes);
}

}  // namespace

#define KIND_SCENE_BENCH(name, generator)                         \
    void name(benchmark::State& state) {                          \
        static const std::string text = bench::generator(); \
        textToSvg(state, text);                                   \
    }                                                             \
    BENCHMARK(name)->Unit(benchmark::kMillisecond)

KIND_SCENE_BENCH(pie_svg, pieText);
KIND_SCENE_BENCH(xychart_svg, xyText);
KIND_SCENE_BENCH(quadrant_svg, quadrantText);
KIND_SCENE_BENCH(radar_svg, radarText);
KIND_SCENE_BENCH(sankey_svg, sankeyText);
KIND_SCENE_BENCH(packet_svg, packetText);
KIND_SCENE_BENCH(gantt_svg, ganttText);
KIND_SCENE_BENCH(timeline_svg, timelineText);
KIND_SCENE_BENCH(journey_svg, journeyText);
KIND_SCENE_BENCH(mindmap_svg, mindmapText);
KIND_SCENE_BENCH(tree_view_svg, treeViewText);
KIND_SCENE_BENCH(treemap_svg, treemapText);
KIND_SCENE_BENCH(kanban_svg, kanbanText);
KIND_SCENE_BENCH(git_graph_svg, gitText);
KIND_SCENE_BENCH(cynefin_svg, cynefinText);
KIND_SCENE_BENCH(event_modeling_svg, eventModelingText);
KIND_SCENE_BENCH(ishikawa_svg, ishikawaText);
KIND_SCENE_BENCH(venn_svg, vennText);
KIND_SCENE_BENCH(wardley_svg, wardleyText);
