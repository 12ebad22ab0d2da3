// The two Markdown exports of a 50-slide deck with 20 pictures in its folder: building the
// plain export (its text and the pictures it gathers) and writing it with its "imagens", and
// the dialect export listing its media and copying them beside the written text.
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "export/markdown/lumora_markdown_export.h"
#include "export/markdown/plain_markdown_export.h"
#include "export/media/referenced_media_paths.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The deck of the package benchmark: a title, a paragraph and a list per slide, and a
// picture on each of the first 20.
QString deckText(int slides, int images) {
    QString text = QStringLiteral("---\ntitle: Medida\nbackground: #101010\n---\n");
    for (int i = 0; i < slides; ++i) {
        text += QStringLiteral(
                    "\n# Slide %1\n\nUm parágrafo com **ênfase** e `código`.\n\n- item um\n- item "
                    "dois\n")
                    .arg(i + 1);
        if (i < images) {
            text += QStringLiteral("\n![inline](imagens/foto-%1.png)\n").arg(i);
        }
        if (i + 1 < slides) {
            text += QStringLiteral("\n---\n");
        }
    }
    return text;
}

QByteArray noisyPng(int seed) {
    QImage image(320, 180, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            line[x] = random.generate() | 0xff000000u;
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

struct Source {
    QTemporaryDir folder;
    QString directory;
    QString text = deckText(50, 20);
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
        lumora::LumoraMarkdownExport value;
        value.markdown = source.text;
        value.directory = source.directory;
        value.referencedPaths = lumora::LumoraProject::referencedLocalAssetPaths(source.text);
        value.write(out.path() + QStringLiteral("/Medida.md"));
    }
}
BENCHMARK(lumoraMarkdownExport)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
