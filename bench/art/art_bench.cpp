// The AI art costs: the 8-bit conversion of a 3840 × 2160 photo (target: under 300 ms), the
// check of a reply whose picture is 12,000,000 bytes (under 150 ms), and an ASCII diagram of
// 60 lines of 100 characters drawn as a bitmap (under 30 ms).
#include "ai/diagram_bitmap_service.h"
#include "ai/records/ai_art.h"
#include "bitmap/art_image_processor.h"
#include "deck/deck.h"

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

namespace {

using namespace lumora;

QByteArray encoded(const QImage& image, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG", quality);
    return bytes;
}

// A photo-like picture: a gradient with noise, so it does not compress to nothing.
QImage photo(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, QColor(20, 40, 160));
    gradient.setColorAt(0.5, QColor(240, 160, 90));
    gradient.setColorAt(1, QColor(30, 120, 50));
    painter.fillRect(image.rect(), gradient);
    painter.end();
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int n = int(random.bounded(24)) - 12;
            const QRgb p = row[x];
            row[x] = qRgb(qBound(0, qRed(p) + n, 255), qBound(0, qGreen(p) + n, 255),
                          qBound(0, qBlue(p) + n, 255));
        }
    }
    return image;
}

void BM_EightBitPNG4K(benchmark::State& state) {
    const QByteArray bytes = encoded(photo(3840, 2160));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ArtImageProcessor::eightBitPNG(bytes, true));
    }
}

void BM_ImageDataOf12MBReply(benchmark::State& state) {
    // A real PNG padded after its end to the 12,000,000-byte limit.
    QByteArray png = encoded(photo(1600, 1200));
    if (png.size() > 12'000'000) {
        state.SkipWithError("the picture is over the limit");
        return;
    }
    png.append(QByteArray(12'000'000 - png.size(), '\0'));
    const AIArtReply reply{QStringLiteral("art"), QString::fromLatin1(png.toBase64()),
                           QStringLiteral("image/png")};
    for (auto _ : state) {
        benchmark::DoNotOptimize(reply.imageData());
    }
}

void BM_AsciiDiagram60x100(benchmark::State& state) {
    QStringList lines;
    for (int i = 0; i < 60; ++i) {
        lines << (i % 3 == 0 ? QStringLiteral("+--------+ --> ").repeated(7).left(100)
                             : QStringLiteral("| caixa  |     ").repeated(7).left(100));
    }
    const QString source = lines.join(QLatin1Char('\n'));
    const Deck deck;
    const Slide slide;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            DiagramBitmapService::image(source, AIDiagramRequest::Format::ascii, deck, slide));
    }
}

}  // namespace

BENCHMARK(BM_EightBitPNG4K)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImageDataOf12MBReply)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AsciiDiagram60x100)->Unit(benchmark::kMillisecond);
