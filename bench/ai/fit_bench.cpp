// Measuring a generated deck at its largest: 20 slides of the composition limits' kind
// (a paragraph, a list and a code block each, three with diagrams), drawn at 1280 pixels
// with a renderer made for the inspection (target under 400 ms).
#include "ai/creation/ai_fit_inspector.h"

#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

using namespace lumora;

QString generatedDeck() {
    QStringList slides;
    for (int i = 0; i < 20; ++i) {
        QString slide = QStringLiteral("# Slide %1: o que muda\n\n").arg(i + 1) +
                        QString(400, u'p') + QStringLiteral("\n\n") +
                        QStringList(5, QStringLiteral("- item com números")).join(u'\n') +
                        QStringLiteral("\n\n```python\n") +
                        QStringList(12, QStringLiteral("x = 1")).join(u'\n') +
                        QStringLiteral("\n```\n");
        if (i % 7 == 0) {
            slide += QStringLiteral("\n```mermaid\ngraph TD\nA-->B\nB-->C\n```\n");
        }
        slides << slide + QStringLiteral("\n^ ") + QString(300, u'n') + u'\n';
    }
    return slides.join(QStringLiteral("\n---\n\n"));
}

void BM_Inspect20GeneratedSlides(benchmark::State& state) {
    const QString markdown = generatedDeck();
    for (auto _ : state) {
        benchmark::DoNotOptimize(AIFitInspector::inspect(markdown, {}));
    }
}
BENCHMARK(BM_Inspect20GeneratedSlides)->Unit(benchmark::kMillisecond);

}  // namespace
