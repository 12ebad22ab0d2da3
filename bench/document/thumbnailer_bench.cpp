// The desktop thumbnailer on a 50-slide package with a full-size preview, asked for the
// large (256) thumbnail. Run: thumbnailer_bench --benchmark_repetitions=5
#include "document/icon/package_thumbnailer.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

void thumbnailOfFiftySlides(benchmark::State& state) {
    const QTemporaryDir scratch;
    const QString package = scratch.filePath("Palestra.lumora");
    QDir().mkpath(package);
    QByteArray deck;
    for (int slide = 0; slide < 50; ++slide) {
        deck += "# Slide " + QByteArray::number(slide) + "\n\n- um ponto\n- outro ponto\n\n---\n\n";
    }
    writeFile(package + "/presentation.md", deck);
    writeFile(package + "/configuration.json", "{\"version\":1}");
    QImage preview(1280, 720, QImage::Format_RGB32);
    preview.fill(QColor(8, 12, 11));
    QPainter(&preview).fillRect(100, 300, 1080, 120, QColor(45, 212, 168));
    preview.save(package + "/preview.png", "png");
    const QString output = scratch.filePath("thumbnail.png");
    for (auto _ : state) {
        if (lumora::PackageThumbnailer::write(package, 256, output)) {
            state.SkipWithError("no thumbnail");
            break;
        }
    }
}
BENCHMARK(thumbnailOfFiftySlides)->Unit(benchmark::kMillisecond);

}  // namespace
