// Renders each slide of a 20-slide deck of varied text slides at 1280 pixels wide, and a
// slide holding a 50-node flowchart with the diagram cache missing every time.
// Run: QT_QPA_PLATFORM=offscreen render_bench --benchmark_repetitions=5
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "render/slide/renderer.h"

#include <benchmark/benchmark.h>

namespace {

QString variedDeck() {
    QString deck = QStringLiteral("---\ntitle: Banco de provas\nfooter: Lumora\n---\n\n");
    const QStringList slides = {
        QStringLiteral("@kicker Abertura\n\n# Apresentações escritas em texto\n\nUm subtítulo com "
                       "*ênfase* e **força**."),
        QStringLiteral("# 1 — Primeira parte\n"),
        QStringLiteral("@layout content\n\n## Contexto\n\nOs slides são escritos em Markdown e "
                       "desenhados com fontes próprias. Cada parágrafo é medido, quebrado em "
                       "linhas e centrado quando o layout pede."),
        QStringLiteral("@layout quote\n\n> A simplicidade é o último grau de sofisticação.\n\n— "
                       "Leonardo"),
        QStringLiteral(
            "@layout content\n\n## Duas colunas\n\n[.column]\n\n### Antes\n\nTexto da "
            "esquerda com [um link](https://example.com).\n\n[.column]\n\n### Depois\n\n"
            "Texto da direita com `código` e [dim]nota esmaecida[/dim].\n\n[.end-columns]"),
        QStringLiteral("@layout content\n\n# [fit] Ajuste\n\nUma linha curta."),
        QStringLiteral("@layout content\n\n## Texto longo\n\n") +
            QStringLiteral("Uma frase comprida para encher o slide de texto corrido. ")
                .repeated(12),
        QStringLiteral("@layout center\n\n## Pergunta\n\nO que fica quando tiramos o supérfluo?"),
        QStringLiteral(
            "@layout content\n\n## Três colunas\n\n[.column: 30%]\n\nUm.\n\n[.column]\n\n"
            "Dois, um pouco mais longo.\n\n[.column]\n\nTrês.\n\n[.end-columns]"),
        QStringLiteral("@layout content\n\n#### Nível quatro\n\n##### Nível cinco\n\n###### Nível "
                       "seis\n\nParágrafo final."),
    };
    for (int i = 0; i < 20; ++i) {
        deck += slides[i % slides.size()] + QStringLiteral("\n\n---\n\n");
    }
    return deck;
}

void renderSlide(benchmark::State& state) {
    static const auto deck = lumora::DeckParser::parse(variedDeck());
    const lumora::NativeSlideRenderer renderer;
    const int index = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const auto result =
            renderer.render(*deck, index, QString(), {}, nullptr, nullptr, 1280,
                            lumora::NativeSlideRenderer::Layer::composite, {true, false, false});
        benchmark::DoNotOptimize(result.image.constBits());
    }
}
BENCHMARK(renderSlide)->DenseRange(0, 19)->Unit(benchmark::kMillisecond);

// Fifty steps of a pipeline in rows of five, each joined to the one below and a few to the
// next row's neighbour.
QString fiftyNodeFlowchart() {
    QString text = QStringLiteral("flowchart TD\n");
    for (int i = 0; i < 50; ++i) {
        text += QStringLiteral("    n%1[Etapa %1]\n").arg(i);
    }
    for (int i = 0; i + 5 < 50; ++i) {
        text += QStringLiteral("    n%1 --> n%2\n").arg(i).arg(i + 5);
        if (i % 3 == 0 && i % 5 != 4) {
            text += QStringLiteral("    n%1 -.-> n%2\n").arg(i).arg(i + 6);
        }
    }
    return text;
}

void slideWithDiagram(benchmark::State& state) {
    const lumora::NativeSlideRenderer renderer;
    const QString diagram = fiftyNodeFlowchart();
    long long run = 0;
    for (auto _ : state) {
        // A new comment each run: the diagram engine's cache never answers.
        state.PauseTiming();
        const auto deck =
            lumora::DeckParser::parse(QStringLiteral("# Fluxo\n\n```mermaid\n") + diagram +
                                      QStringLiteral("%% run %1\n```\n").arg(run++));
        state.ResumeTiming();
        const auto result =
            renderer.render(*deck, 0, QString(), {}, nullptr, nullptr, 1280,
                            lumora::NativeSlideRenderer::Layer::composite, {true, false, false});
        benchmark::DoNotOptimize(result.image.constBits());
    }
}
BENCHMARK(slideWithDiagram)->Unit(benchmark::kMillisecond);

}  // namespace
