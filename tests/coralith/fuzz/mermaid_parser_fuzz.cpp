// Feeds arbitrary bytes to the parser entry and the diagnosis: neither may crash, hang or
// accept what the limits refuse. Every parsed diagram is also laid out with fixed metrics,
// and every number of the layout must be finite; every diagram with a scene builder is built
// as a scene and written as SVG, which must stay well-formed. With LUMORA_FUZZ_STACK_KB set, each
// input runs on a thread with that much stack, as a worker thread may have.
#include <pthread.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "coralith/parse/mermaid_parser.h"
#include "coralith/parse/parse_diagnostic.h"
#include "coralith/scene/scene_dispatch.h"
#include "coralith/scene/svg_renderer.h"
#include "finite_layouts.h"

namespace {

using namespace coralith;

// 7 points a character and 14 a line, whatever the font.
Size fixedMetrics(std::string_view text, double) {
    double widest = 0;
    double lines = 1;
    double current = 0;
    for (const char c : text) {
        if (c == '\n') {
            ++lines;
            current = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            current += 7;
            widest = std::max(widest, current);
        }
    }
    return {std::max(widest, 7.0), 14 * lines};
}

template <typename... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <typename... F>
Overloaded(F...) -> Overloaded<F...>;

void layOutAndCheck(const MermaidDiagram& diagram) {
    using DiagramLayoutEngine::layout;
    const DiagramSpacing& spacing = DiagramSpacing::regular;
    const auto check = [](const auto& result) {
        if (!testing::finite(result))
            std::abort();  // a layout produced a number that is not finite
    };
    std::visit(Overloaded{
                   [&](const SankeyDiagram& d) { check(layout(d, fixedMetrics)); },
                   [&](const ClassDiagram& d) { check(layout(d, fixedMetrics, spacing)); },
                   [&](const ERDiagram& d) { check(layout(d, fixedMetrics, spacing)); },
                   [&](const StateDiagram& d) { check(layout(d, fixedMetrics, spacing)); },
                   [&](const RequirementDiagram& d) { check(layout(d, fixedMetrics)); },
                   [&](const C4Diagram& d) { check(layout(d, fixedMetrics)); },
                   [&](const ArchitectureDiagram& d) { check(layout(d, fixedMetrics, spacing)); },
                   [&](const SwimlaneDiagram& d) { check(layout(d, fixedMetrics)); },
                   [&](const GanttChart& d) { check(layout(d, fixedMetrics)); },
                   [&](const BlockDiagram& d) { check(layout(d, fixedMetrics)); },
                   [&](const Mindmap& d) { check(layout(d, fixedMetrics)); },
                   [&](const Timeline& d) { check(layout(d, fixedMetrics)); },
                   [&](const XYChart& d) { check(layout(d, fixedMetrics)); },
                   [&](const QuadrantChart& d) { check(layout(d, fixedMetrics)); },
                   [&](const RadarChart& d) { check(layout(d, fixedMetrics)); },
                   [&](const GitGraph& d) { check(layout(d, fixedMetrics)); },
                   [&](const UserJourney& d) { check(layout(d, fixedMetrics)); },
                   [&](const KanbanBoard& d) { check(layout(d, fixedMetrics)); },
                   [&](const PacketDiagram& d) { check(layout(d, fixedMetrics)); },
                   [&](const Treemap& d) { check(layout(d, fixedMetrics)); },
                   [&](const TreeViewDiagram& d) { check(layout(d, fixedMetrics)); },
                   [&](const VennDiagram& d) { check(layout(d, fixedMetrics)); },
                   [&](const ZenUML& d) { check(layout(d, fixedMetrics)); },
                   [&](const WardleyMap& d) { check(layout(d, fixedMetrics)); },
                   [&](const CynefinDiagram& d) { check(layout(d, fixedMetrics)); },
                   [&](const IshikawaDiagram& d) { check(layout(d, fixedMetrics)); },
                   [&](const EventModelingDiagram& d) { check(layout(d, fixedMetrics)); },
                   [](const auto&) {},  // kinds whose layouts are checked elsewhere
               },
               diagram.value());
}

// Every '<' of the writer's output opens a tag (text is escaped), so the angle brackets pair
// up, text runs close, and the document is one root element.
void sceneAndSvgCheck(const MermaidDiagram& diagram) {
    const RenderTheme theme(DiagramColor(0, 0, 0, 1), DiagramColor(0, 0.4, 1, 1),
                            DiagramColor(1, 1, 1, 1), DiagramColor(0.8, 0.8, 0.8, 1),
                            DiagramColor(0.3, 0.3, 0.3, 1));
    const auto scene = renderScene(diagram, theme, fixedMetrics, DiagramSpacing::regular);
    if (!scene)
        return;  // a kind whose scene builder is not there yet
    const std::string svg = SVGRenderer::svg(*scene);
    const auto count = [&](std::string_view what) {
        std::size_t n = 0;
        for (auto at = svg.find(what); at != std::string::npos; at = svg.find(what, at + 1))
            ++n;
        return n;
    };
    if (!svg.starts_with("<svg ") || !svg.ends_with("</svg>") || count("<") != count(">") ||
        count("<text") != count("</text>") || count("<svg") != 1)
        std::abort();
}

void testOneInput(std::string_view source) {
    const auto diagram = MermaidParser::parse(source);
    const auto diagnostics = MermaidParser::diagnose(source);
    if (diagram.has_value() != diagnostics.empty() || diagnostics.size() > 1) {
        std::abort();  // the diagnosis must agree with the parse
    }
    if (diagram) {
        if (const auto* flowchart = std::get_if<Flowchart>(&*diagram);
            flowchart && flowchart->edges.size() > MermaidParser::maxEdges) {
            std::abort();
        }
        if (const auto* radar = std::get_if<RadarChart>(&*diagram);
            radar && radar->axes.size() * radar->curves.size() > MermaidParser::maxRadarValues) {
            std::abort();
        }
        (void)std::hash<MermaidDiagram>{}(*diagram);
        if (!(*diagram == *diagram)) {
            std::abort();
        }
        layOutAndCheck(*diagram);
        sceneAndSvgCheck(*diagram);
    }
    (void)MermaidParser::parseWithMetadata(source);
}

std::size_t requestedStack() {
    const char* kilobytes = std::getenv("LUMORA_FUZZ_STACK_KB");
    return kilobytes ? static_cast<std::size_t>(std::strtoul(kilobytes, nullptr, 10)) * 1024 : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view source(reinterpret_cast<const char*>(data), size);
    static const std::size_t stack = requestedStack();
    if (stack == 0) {
        testOneInput(source);
        return 0;
    }
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, stack);
    pthread_t thread;
    std::string_view input = source;
    if (pthread_create(
            &thread, &attributes,
            [](void* argument) -> void* {
                testOneInput(*static_cast<std::string_view*>(argument));
                return nullptr;
            },
            &input) != 0)
        std::abort();
    pthread_attr_destroy(&attributes);
    pthread_join(thread, nullptr);
    return 0;
}
