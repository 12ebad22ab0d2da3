// The two Markdown exports of a 50-slide deck with 20 pictures in its folder: building the
// plain export (its text and the pictures it gathers) and writing it with its "imagens", and
// the dialect export listing its media and copying them beside the written text.
#include "bench/support/package_deck.h"
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "export/markdown/lumora_markdown_export.h"
#include "export/markdown/plain_markdown_export.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using lumora::bench::noisyPng;
using lumora::bench::packageDeckText;

struct Source {
    QTemporaryDir folder;
    QString directory;
    QString text = packageDeckText(50, 20);
    Source() : directory(folder.path() + QStringLiteral("/source")) {
        QDir().mkpath(directory + QStringLiteral("/imagens"));
        for (int i = 0; i < 20; ++i) {
            QFile file(directory + QStringLiteral("/imagens/foto-%1.png").arg(i));
            file.open(QIODevice::WriteOnly);
            file.write(noisyPng(i));
        }
    }
};

void plainMarkdownExport(benchmark::State& state) {
    const Source source;
    QTemporaryDir out;
    for (auto _ : state) {
        const lumora::PlainMarkdownExport value(*lumora::DeckParser::parse(source.text),
                                                source.directory);
        value.write(out.path() + QStringLiteral("/Medida.md"));
    }
}
BENCHMARK(plainMarkdownExport)->Unit(benchmark::kMillisecond)->UseRealTime();

void lumoraMarkdownExport(benchmark::State& state) {
    const Source source;
    QTemporaryDir out;
    for (auto _ : state) {
        lumora::LumoraMarkdownExport::of(source.text, source.directory)
            .write(out.path() + QStringLiteral("/Medida.md"));
    }
}
BENCHMARK(lumoraMarkdownExport)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
