// Reading and writing back a large deck: 1,000 varied slides, about 250 KB of text.
#include "deck/deck_parser.h"
#include "deck/deck_writer.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>

namespace {

using lumora::DeckParser;
using lumora::DeckWriter;

// One slide of each of eight shapes in turn, so every reader rule is exercised.
QString slideText(int n) {
    const QString number = QString::number(n);
    switch (n % 8) {
        case 0:
            return "@layout section\n@kicker Parte " + number + "\n# " + number +
                   " — Visão geral do trimestre\n\n^ Abrir com a pergunta sobre metas.\n"
                   "Lembrar do contexto do mercado.";
        case 1:
            return "## Resultados da semana " + number +
                   "\n\n- Receita recorrente cresceu **18%** no período\n  com destaque para o "
                   "Sul\n"
                   "- Churn caiu para 2,1%\n  - meta era 2,5%\n- [x] Migração concluída\n"
                   "- [ ] Nova página de preços";
        case 2:
            return "### Receita por região\n\n| Região | Receita | Variação |\n|:--|--:|:-:|\n"
                   "| Sudeste | R$ 1,2 mi | +12% |\n| Sul | R$ 480 mil | +7% |\n"
                   "| Norte \\| Nordeste | R$ 310 mil | +21% |\n\n[.table-separator: #2DD4A8]";
        case 3:
            return "## Código do exemplo " + number +
                   "\n\n```python\ndef media(valores):\n    total = sum(valores)\n"
                   "    return total / len(valores)  # `cuidado` com listas vazias\n```\n\n"
                   "Texto explicativo com `código em linha` e <!-- comentário --> no meio.";
        case 4:
            return "> O melhor momento para plantar uma árvore foi há vinte anos.\n"
                   "> O segundo melhor é agora.\n-- Provérbio chinês\n\n![right "
                   "fit](imagens/foto-" +
                   number + ".png)";
        case 5:
            return "@accent #FF6B6B\n@hint Riscos mapeados\n\n1. Dependência de um fornecedor\n"
                   "2. Contratações atrasadas\n7) Item com outro delimitador\n   continuação\n\n"
                   "$$ E = mc^2 $$\n\n[^" +
                   number + "]: Nota de rodapé do slide.";
        case 6:
            return "<!-- ART: um robô em pixel art regando plantas, paleta verde fósforo -->\n\n"
                   "[.column: 40%]\n\n### Antes\n\nProcesso manual e planilhas espalhadas.\n\n"
                   "[.column: 60%]\n\n### Depois\n\nTudo num só lugar.\n\n[.end-columns]";
        default:
            return "@ends-presentation-dimming 40%\n@transition glitch\n\n# Obrigado, " + number +
                   "!\n\n```mermaid\ngraph LR\n  A --> B\n```\n\n^ Encerrar com perguntas.";
    }
}

// A paragraph every slide shares, so the deck has the length of a real one.
const char* const kBodyText =
    "\n\nContexto do slide em uma frase, com 1.234,56 e *ênfase* no meio.";

QString generatedDeck() {
    QStringList parts{
        QStringLiteral("---\ntitle: Relatório anual\nauthor: Equipe\n"
                       "footer: <<<\nLumora\n  Confidencial\n>>>\n---")};
    for (int n = 0; n < 1000; ++n) {
        parts.append(slideText(n) + QString::fromUtf8(kBodyText));
    }
    return parts.join(QStringLiteral("\n\n---\n\n")) + QLatin1Char('\n');
}

const QString& deckText() {
    static const QString text = generatedDeck();
    return text;
}

void BM_ParseDeck(benchmark::State& state) {
    const QString& text = deckText();
    for (auto _ : state) {
        auto deck = DeckParser::parse(text);
        benchmark::DoNotOptimize(deck);
        // Freeing the model is not part of reading it.
        state.PauseTiming();
        deck.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * text.toUtf8().size());
    state.counters["slides"] = static_cast<double>(DeckParser::parse(text)->slides.get().size());
    state.counters["kilobytes"] = static_cast<double>(text.toUtf8().size()) / 1000;
}
BENCHMARK(BM_ParseDeck)->Unit(benchmark::kMillisecond);

void BM_WriteUneditedDeck(benchmark::State& state) {
    const QString& text = deckText();
    const auto deck = DeckParser::parse(text);
    if (DeckWriter::lines(*deck).join(QLatin1Char('\n')) != text) {
        state.SkipWithError("the written deck differs from its text");
        return;
    }
    for (auto _ : state) {
        auto lines = DeckWriter::lines(*deck);
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(state.iterations() * text.toUtf8().size());
}
BENCHMARK(BM_WriteUneditedDeck)->Unit(benchmark::kMillisecond);

// Every tenth slide edited: those are written canonically, the rest from source.
void BM_WriteEditedDeck(benchmark::State& state) {
    const auto deck = DeckParser::parse(deckText());
    const auto& slides = deck->slides.get();
    for (std::size_t i = 0; i < slides.size(); i += 10) {
        slides[i]->notes.set(slides[i]->notes.get() + QStringLiteral("\nNota editada."));
    }
    for (auto _ : state) {
        auto lines = DeckWriter::lines(*deck);
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_WriteEditedDeck)->Unit(benchmark::kMillisecond);

}  // namespace
