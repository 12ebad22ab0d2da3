// Parses the largest flowchart the engine accepts (500 edges) and a long sequence diagram
// (300 messages) through the parser entry. Target: under 5 ms each on one core. Then
// hostile texts just under the size limit through parse and diagnose.
#include <benchmark/benchmark.h>

#include <string>

#include "coralith/parse/mermaid_parser.h"
#include "coralith/parse/parse_diagnostic.h"

namespace {

// 500 edges over 200 nodes: labelled nodes, pipe labels, inline labels, chains and
// subgraphs, as a large hand-written chart would mix them.
std::string largeFlowchart() {
    std::string text = "flowchart LR\n";
    int edges = 0;
    for (int group = 0; edges < 500; ++group) {
        text += "  subgraph g" + std::to_string(group) + " [Group " + std::to_string(group) + "]\n";
        for (int i = 0; i < 25 && edges < 500; ++i, ++edges) {
            const int from = (edges * 7) % 200;
            const int to = (edges * 13 + 1) % 200;
            const std::string a = "N" + std::to_string(from);
            const std::string b = "N" + std::to_string(to);
            switch (edges % 4) {
                case 0:
                    text += "    " + a + "[Step " + std::to_string(from) + "] --> " + b + "\n";
                    break;
                case 1:
                    text += "    " + a + " -->|yes| " + b + "{Check " + std::to_string(to) + "}\n";
                    break;
                case 2:
                    text += "    " + a + " -. maybe .-> " + b + "\n";
                    break;
                default:
                    text += "    " + a + " --- " + b + "((Round))\n";
                    break;
            }
        }
        text += "  end\n";
    }
    return text;
}

std::string longSequence() {
    std::string text = "sequenceDiagram\n  autonumber\n";
    for (int i = 0; i < 8; ++i) {
        text += "  participant P" + std::to_string(i) + " as Service " + std::to_string(i) + "\n";
    }
    for (int m = 0; m < 300; ++m) {
        if (m % 30 == 0) {
            text += "  loop batch " + std::to_string(m / 30) + "\n";
        }
        const std::string from = "P" + std::to_string(m % 8);
        const std::string to = "P" + std::to_string((m * 3 + 1) % 8);
        text +=
            "  " + from + (m % 2 ? "-->>" : "->>+") + to + ": message " + std::to_string(m) + "\n";
        if (m % 10 == 5) {
            text += "  Note over " + from + "," + to + ": checkpoint\n";
        }
        if (m % 30 == 29) {
            text += "  end\n";
        }
    }
    return text;
}

void BM_ParseFlowchart500Edges(benchmark::State& state) {
    const std::string text = largeFlowchart();
    for (auto _ : state) {
        auto diagram = coralith::MermaidParser::parse(text);
        if (!diagram || std::get<coralith::Flowchart>(*diagram).edges.size() != 500) {
            state.SkipWithError("the flowchart did not parse with 500 edges");
            break;
        }
        benchmark::DoNotOptimize(diagram);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseFlowchart500Edges)->Unit(benchmark::kMillisecond);

void BM_ParseSequence300Messages(benchmark::State& state) {
    const std::string text = longSequence();
    for (auto _ : state) {
        auto diagram = coralith::MermaidParser::parse(text);
        if (!diagram || std::get<coralith::SequenceDiagram>(*diagram).messages.size() != 300) {
            state.SkipWithError("the sequence diagram did not parse with 300 messages");
            break;
        }
        benchmark::DoNotOptimize(diagram);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseSequence300Messages)->Unit(benchmark::kMillisecond);

// Hostile texts just under the size limit, through the parse and the diagnosis together.
// Target: well under 100 ms each.
std::string hostileText(int which) {
    std::string text;
    switch (which) {
        case 0:  // one header word of 49,000 family emoji (25 bytes each)
            for (int i = 0; i < 49000; ++i) {
                text += "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466";
            }
            return text + "\nA";
        case 1:  // one header word of 49,990 letters
            return std::string(49990, 'x') + "\nA";
        case 2: {  // 12,243 axes on one line and 2,227 curves: 27 million values asked for
            text = "radar-beta\naxis a";
            for (int i = 1; i < 12243; ++i) {
                text += ",a";
            }
            for (int c = 0; c < 2227; ++c) {
                text += "\ncurve {1}";
            }
            return text;
        }
        default: {  // 2,400 × 2,400 fanned-out endpoints on one line
            text = "graph LR\nA0";
            std::string targets = "B0";
            for (int i = 1; i < 2400; ++i) {
                text += "&A" + std::to_string(i);
                targets += "&B" + std::to_string(i);
            }
            return text + " --> " + targets;
        }
    }
}

void BM_ParseAndDiagnoseHostile(benchmark::State& state) {
    const std::string text = hostileText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto diagram = coralith::MermaidParser::parse(text);
        auto diagnostics = coralith::MermaidParser::diagnose(text);
        if (diagram || diagnostics.size() != 1) {
            state.SkipWithError("the hostile text was not refused with one diagnostic");
            break;
        }
        benchmark::DoNotOptimize(diagram);
        benchmark::DoNotOptimize(diagnostics);
    }
    state.SetLabel(std::to_string(text.size()) + " bytes");
}
BENCHMARK(BM_ParseAndDiagnoseHostile)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
