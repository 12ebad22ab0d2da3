// Scene and import speed: the layout benchmark's 500-edge flowchart from Mermaid text to SVG
// text, a 2 MB DOT text refused by the size gate, and a 50,000-character DOT text at the
// limits (500 edges, clusters nested 400 deep) read into a flowchart.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>

#include "bench/coralith/random_flowchart.h"
#include "coralith/import/dot_parser.h"
#include "coralith/import/import_text.h"
#include "coralith/parse/mermaid_parser.h"
#include "coralith/scene/render_theme.h"
#include "coralith/scene/scene_dispatch.h"
#include "coralith/scene/svg_renderer.h"

namespace {

using namespace coralith;

// The chart as Mermaid text, shapes, labels, dashes and nesting included.
std::string mermaidText(const Flowchart& chart) {
    std::unordered_map<std::string, const Flowchart::Node*> byID;
    for (const auto& node : chart.nodes)
        byID.emplace(node.id, &node);
    const auto nodeText = [](const Flowchart::Node& n) {
        switch (n.shape) {
            case Flowchart::NodeShape::rounded:
                return n.id + "(" + n.label + ")";
            case Flowchart::NodeShape::diamond:
                return n.id + "{" + n.label + "}";
            case Flowchart::NodeShape::circle:
                return n.id + "((" + n.label + "))";
            case Flowchart::NodeShape::cylinder:
                return n.id + "[(" + n.label + ")]";
            default:
                return n.id + "[" + n.label + "]";
        }
    };
    std::string text = "flowchart TD\n";
    for (const auto& node : chart.nodes)
        text += "  " + nodeText(node) + "\n";
    std::unordered_map<std::string, const Flowchart::Subgraph*> subgraphs;
    std::unordered_map<std::string, bool> isChild;
    for (const auto& s : chart.subgraphs) {
        subgraphs.emplace(s.id, &s);
        for (const auto& child : s.childIDs)
            isChild[child] = true;
    }
    const auto writeSubgraph = [&](const Flowchart::Subgraph& s, auto& self) -> void {
        text += "  subgraph " + s.id + " [" + s.label + "]\n";
        for (const auto& id : s.nodeIDs)
            text += "    " + id + "\n";
        for (const auto& child : s.childIDs)
            self(*subgraphs.at(child), self);
        text += "  end\n";
    };
    for (const auto& s : chart.subgraphs) {
        if (!isChild.count(s.id))
            writeSubgraph(s, writeSubgraph);
    }
    for (const auto& e : chart.edges) {
        text += "  " + e.from + (e.dashed ? " -.-> " : " --> ");
        if (e.label)
            text += "|" + *e.label + "| ";
        text += e.to + "\n";
    }
    return text;
}

Size fixedMetrics(std::string_view text, double fontSize) {
    return {0.55 * fontSize * static_cast<double>(std::max<std::size_t>(text.size(), 1)),
            fontSize * 1.2};
}

const RenderTheme kTheme(DiagramColor(0.1, 0.1, 0.1, 1), DiagramColor(0, 0.4, 1, 1),
                         DiagramColor(1, 1, 1, 1), DiagramColor(0.8, 0.8, 0.8, 1),
                         DiagramColor(0.3, 0.3, 0.3, 1));

void flowchartTextToSvg(benchmark::State& state) {
    const std::string text = mermaidText(bench::randomFlowchart(500, 20261213));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto diagram = MermaidParser::parse(text);
        const auto scene = renderScene(*diagram, kTheme, fixedMetrics, DiagramSpacing::regular);
        const std::string svg = SVGRenderer::svg(*scene);
        bytes = svg.size();
        benchmark::DoNotOptimize(svg.data());
    }
    state.counters["svgBytes"] = static_cast<double>(bytes);
}
BENCHMARK(flowchartTextToSvg)->Unit(benchmark::kMillisecond);

void oversizedDotRefused(benchmark::State& state) {
    std::string text = "digraph {\n";
    while (text.size() < 2'000'000)
        text += "  node_with_a_long_name -> \"other node\" [label=\"größe\"];\n";
    text += "}\n";
    for (auto _ : state) {
        const auto chart = DOTParser::parse(text);
        if (chart)
            state.SkipWithError("a text past the limit was read");
        benchmark::DoNotOptimize(chart);
    }
}
BENCHMARK(oversizedDotRefused)->Unit(benchmark::kMillisecond);

// 400 nested clusters around 500 edges between 300 labelled nodes, padded to the limit.
std::string dotAtTheLimits() {
    std::string text = "digraph limits {\n  rankdir=LR;\n";
    for (int depth = 0; depth < 399; ++depth)
        text += "subgraph cluster_" + std::to_string(depth) + " { label=\"L" +
                std::to_string(depth) + "\";\n";
    for (int e = 0; e < 500; ++e) {
        text += "  n" + std::to_string(e % 300) + " -> n" + std::to_string((e * 7 + 1) % 300) +
                " [label=\"edge " + std::to_string(e) + "\"];\n";
    }
    for (int depth = 0; depth < 399; ++depth)
        text += "}\n";
    text += "}\n";
    text += "# " + std::string(import_text::kMaxCharacters - text.size() - 3, 'x') + "\n";
    return text;
}

void dotAtLimitsImported(benchmark::State& state) {
    const std::string text = dotAtTheLimits();
    std::size_t edges = 0;
    for (auto _ : state) {
        const auto chart = DOTParser::parse(text);
        if (!chart) {
            state.SkipWithError("the text at the limits was refused");
            break;
        }
        edges = chart->edges.size();
        benchmark::DoNotOptimize(chart);
    }
    state.counters["characters"] = static_cast<double>(text.size());
    state.counters["edges"] = static_cast<double>(edges);
}
BENCHMARK(dotAtLimitsImported)->Unit(benchmark::kMillisecond);

}  // namespace
