// Layout speed of the per-kind layouts on generated texts just under the 50,000-character
// limit, shaped like real diagrams; parsing happens before the timing. Text is measured at
// a fixed 7 points a character so that only the layouts are timed. The architecture run
// counts the search states its edge routing expands ("states_expanded", per layout).
#include <benchmark/benchmark.h>

#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "coralith/layout/diagram_layout_engine.h"
#include "coralith/layout/graphs/architecture_routing.h"
#include "coralith/parse/mermaid_parser.h"
#include "large_diagram_texts.h"

namespace {

using namespace coralith;

constexpr std::size_t kTextBudget = 49900;

Size fixedWidth(std::string_view text, double) {
    return {7.0 * static_cast<double>(text.size()), 14};
}

std::string n(const char* prefix, long long number) {
    return std::string(prefix) + std::to_string(number);
}

// Appends the pieces that `next` yields while the text stays within the budget.
std::string generate(std::string header, const std::function<std::string(int)>& next) {
    std::string text = std::move(header);
    for (int k = 0;; ++k) {
        std::string piece = next(k);
        if (text.size() + piece.size() > kTextBudget)
            return text;
        text += piece;
    }
}

std::string classText() {
    return generate("classDiagram\n", [](int k) {
        std::string piece = "class " + n("Entity", k) + " {\n  +String " + n("name", k) +
                            "\n  +int " + n("count", k) + "\n  +save()\n  +load(id)\n}\n";
        if (k > 0)
            piece += (k % 5 == 0 ? n("Entity", k / 5) + " <|-- " + n("Entity", k)
                                 : n("Entity", k - 1) + " --> " + n("Entity", k) + " : uses") +
                     "\n";
        return piece;
    });
}

std::string erText() {
    return generate("erDiagram\n", [](int k) {
        std::string piece = n("TABLE", k) + " {\n  int id PK\n  string " + n("name", k) +
                            "\n  int " + n("parent", k) + " FK\n}\n";
        if (k > 0)
            piece += n("TABLE", (k - 1) / 2) + " ||--o{ " + n("TABLE", k) + " : has\n";
        return piece;
    });
}

std::string stateText() {
    // Runs of states with transitions, a composite every 25 states.
    return generate("stateDiagram-v2\n[*] --> S0\n", [](int k) {
        if (k % 25 == 24)
            return "state " + n("Phase", k) + " {\n  [*] --> " + n("Inner", k) + "\n  " +
                   n("Inner", k) + " --> " + n("Done", k) + " : finish\n}\n" + n("S", k - 1) +
                   " --> " + n("Phase", k) + "\n" + n("Phase", k) + " --> " + n("S", k + 1) + "\n";
        return n("S", k) + " --> " + n("S", k + 1) + " : " + n("event", k) + "\n";
    });
}

// 200 states in a chain of composites 10 deep, 20 states a level.
std::string deepStateText() {
    std::string text = "stateDiagram-v2\n";
    for (int level = 0; level < 10; ++level) {
        for (int s = 0; s < 19; ++s)
            text += n("L", level) + n("s", s) + " --> " + n("L", level) + n("s", s + 1) + "\n";
        text += "state " + n("Level", level) + " {\n";
    }
    text += "  inner\n";
    for (int level = 0; level < 10; ++level)
        text += "}\n";
    return text;
}

std::string requirementText() {
    return generate("requirementDiagram\n", [](int k) {
        if (k % 3 == 2)
            return "element " + n("e", k) +
                   " {\n  type: simulation\n  docref: " + n("docs/req-", k) + "\n}\n" + n("e", k) +
                   " - satisfies -> " + n("r", k - 1) + "\n";
        std::string piece = "functionalRequirement " + n("r", k) +
                            " {\n  id: " + std::to_string(k) +
                            "\n  text: the system shall keep every record it is given\n"
                            "  risk: medium\n  verifymethod: test\n}\n";
        if (k > 0 && k % 3 == 1)
            piece += n("r", k - 1) + " - derives -> " + n("r", k) + "\n";
        return piece;
    });
}

std::string c4Text() {
    return generate("C4Container\ntitle Shop\n", [](int k) {
        switch (k % 3) {
            case 0:
                return "Person(" + n("p", k) + ", \"Customer " + std::to_string(k) +
                       "\", \"Buys things online\")\n";
            case 1:
                return "Container(" + n("c", k) + ", \"Service " + std::to_string(k) +
                       "\", \"Go\", \"Handles orders and payments\")\nRel(" + n("p", k - 1) + ", " +
                       n("c", k) + ", \"Uses\", \"HTTPS\")\n";
            default:
                return "ContainerDb(" + n("d", k) + ", \"Store " + std::to_string(k) +
                       "\", \"Postgres\", \"Keeps orders\")\nRel(" + n("c", k - 1) + ", " +
                       n("d", k) + ", \"Reads\")\n";
        }
    });
}

std::string architectureText() {
    // Groups of 5 to 10 services, edges mostly within a group, one in each group outward.
    return generate("architecture-beta\n", [](int g) {
        const int size = 5 + g % 6;
        std::string piece = "group " + n("g", g) + "(cloud)[" + n("Group ", g) + "]\n";
        for (int s = 0; s < size; ++s)
            piece += "service " + n("g", g) + n("s", s) + "(server)[" + n("Service ", s) + "] in " +
                     n("g", g) + "\n";
        for (int s = 1; s < size; ++s)
            piece += n("g", g) + n("s", s - 1) + " -- " + n("g", g) + n("s", s) + "\n";
        if (g > 0)
            piece += n("g", g) + "s0:L -- R:" + n("g", g - 1) + "s0\n";
        return piece;
    });
}

std::string swimlaneText() {
    return generate("swimlane\n", [](int k) {
        const int lane = k / 40;
        std::string piece;
        if (k % 40 == 0)
            piece = (k > 0 ? "end\n" : "") + n("subgraph Lane", lane) + " [\"" + n("Team ", lane) +
                    "\"]\n";
        piece += n("T", k) + "[" + n("Task ", k) + "] --> " + n("T", k + 1) + "\n";
        if (k % 7 == 3)
            piece += n("T", k) + " -->|retry| " + n("T", k - 3) + "\n";
        return piece;
    });
}

std::string blockText() {
    return generate("block-beta\ncolumns 6\n", [](int k) {
        std::string piece = n("b", k) + "[\"" + n("Block ", k) + "\"]\n";
        if (k > 0)
            piece += n("b", k - 1) + " --> " + n("b", k) + "\n";
        return piece;
    });
}

template <typename Record>
std::optional<Record> parsed(const std::string& text) {
    auto diagram = MermaidParser::parse(text);
    if (!diagram)
        return std::nullopt;
    if (auto* record = std::get_if<Record>(&diagram->value()))
        return std::move(*record);
    return std::nullopt;
}

template <typename Record, typename Layout>
void runLayout(benchmark::State& state, const std::string& text, Layout&& layoutOnce) {
    const auto record = parsed<Record>(text);
    if (!record) {
        state.SkipWithError("the generated text did not parse");
        return;
    }
    state.counters["characters"] = static_cast<double>(text.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(layoutOnce(*record));
}

#define KIND_BENCH(Name, Record, text, ...)                                     \
    void Name(benchmark::State& state) {                                        \
        static const std::string source = text;                                 \
        runLayout<Record>(state, source, [](const Record& record) {             \
            return DiagramLayoutEngine::layout(record, fixedWidth __VA_ARGS__); \
        });                                                                     \
    }                                                                           \
    BENCHMARK(Name)->Unit(benchmark::kMillisecond)

KIND_BENCH(BM_SankeyLayout, SankeyDiagram, bench_texts::sankeyText());
KIND_BENCH(BM_ClassLayout, ClassDiagram, classText(), , DiagramSpacing::regular);
KIND_BENCH(BM_ERLayout, ERDiagram, erText(), , DiagramSpacing::regular);
KIND_BENCH(BM_StateLayout, StateDiagram, stateText(), , DiagramSpacing::regular);
KIND_BENCH(BM_DeepStateLayout, StateDiagram, deepStateText(), , DiagramSpacing::regular);
KIND_BENCH(BM_RequirementLayout, RequirementDiagram, requirementText());
KIND_BENCH(BM_C4Layout, C4Diagram, c4Text());
KIND_BENCH(BM_SwimlaneLayout, SwimlaneDiagram, swimlaneText());
KIND_BENCH(BM_GanttLayout, GanttChart, bench_texts::ganttText());
KIND_BENCH(BM_BlockLayout, BlockDiagram, blockText());

void BM_ArchitectureLayout(benchmark::State& state) {
    static const std::string source = architectureText();
    const auto record = parsed<ArchitectureDiagram>(source);
    if (!record) {
        state.SkipWithError("the generated text did not parse");
        return;
    }
    state.counters["characters"] = static_cast<double>(source.size());
    std::size_t expanded = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DiagramLayoutEngine::architecture::layoutCountingStates(
            *record, fixedWidth, DiagramSpacing::regular, expanded));
    }
    state.counters["states_expanded"] = static_cast<double>(expanded);
    state.counters["services"] = static_cast<double>(record->services.size());
    state.counters["edges"] = static_cast<double>(record->edges.size());
}
BENCHMARK(BM_ArchitectureLayout)->Unit(benchmark::kMillisecond);

}  // namespace
