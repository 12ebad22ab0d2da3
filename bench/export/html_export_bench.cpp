// The portable page of a 50-slide text deck (titles, lists, tables, code, quotes, links):
// the whole body markup, render passes included, and the page around it; and the page of the
// 50-slide deck with 20 pictures in its folder, each embedded.
#include "bench/support/package_deck.h"
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "engine/native_asset_store.h"
#include "export/html/native_html_export.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QString textDeck(int slides) {
    QString text = QStringLiteral("---\ntitle: Referência\nfooter: Lumora\n---\n\n");
    for (int i = 0; i < slides; ++i) {
        if (i > 0) {
            text += QStringLiteral("\n---\n\n");
        }
        text += QStringLiteral("## Slide %1\n\n").arg(i + 1);
        switch (i % 5) {
            case 0:
                text += QStringLiteral(
                    "- Um tópico com **ênfase**\n- Outro com [link](https://exemplo.com)\n"
                    "  - Um detalhe com `código`\n- Terceiro tópico\n");
                break;
            case 1:
                text += QStringLiteral(
                    "| Nome | Valor |\n|:--|--:|\n| Um | 1 |\n| Dois | 2 |\n| Três | 3 |\n");
                break;
            case 2:
                text += QStringLiteral(
                    "```python\ndef soma(a, b):\n    return a + b  # simples\n\nprint(soma(1, "
                    "2))\n```\n");
                break;
            case 3:
                text += QStringLiteral(
                    "> A simplicidade é o último grau de sofisticação.\n\n— Anônimo\n");
                break;
            default:
                text += QStringLiteral(
                    "Um parágrafo com *itálico*, **negrito** e um [link](https://exemplo.com) "
                    "que ocupa mais de uma linha no slide para medir o texto corrido.\n");
                break;
        }
    }
    return text;
}

void BM_HTMLMarkupOfTextDeck(benchmark::State& state) {
    const auto deck = lumora::DeckParser::parse(textDeck(50));
    for (auto _ : state) {
        lumora::NativeAssetStore store;
        const lumora::NativeHTMLExport exporter(deck, std::nullopt, store);
        benchmark::DoNotOptimize(exporter.markup());
    }
}
BENCHMARK(BM_HTMLMarkupOfTextDeck)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HTMLMarkupOfPictureDeck(benchmark::State& state) {
    QTemporaryDir folder;
    QDir().mkpath(folder.path() + QStringLiteral("/imagens"));
    for (int i = 0; i < 20; ++i) {
        QFile file(folder.path() + QStringLiteral("/imagens/foto-%1.png").arg(i));
        file.open(QIODevice::WriteOnly);
        file.write(lumora::bench::noisyPng(i));
    }
    const auto deck = lumora::DeckParser::parse(lumora::bench::packageDeckText(50, 20));
    for (auto _ : state) {
        lumora::NativeAssetStore store;
        const lumora::NativeHTMLExport exporter(deck, folder.path(), store);
        benchmark::DoNotOptimize(exporter.markup());
    }
}
BENCHMARK(BM_HTMLMarkupOfPictureDeck)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
