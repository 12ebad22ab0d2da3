// The converter on a 720p frame at pixel size 1 with the PICO-8 palette, per dither mode:
// each under 20 ms.
#include "bitmap/animated_gif_frames.h"
#include "bitmap/bitmap_converter.h"
#include "bitmap/gif_encoder.h"

#include <QLinearGradient>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

QImage frame() {
    QImage image(1280, 720, QImage::Format_RGBA8888_Premultiplied);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 1280, 720);
    gradient.setColorAt(0, QColor(20, 40, 160));
    gradient.setColorAt(0.5, QColor(240, 160, 90));
    gradient.setColorAt(1, QColor(30, 120, 50));
    painter.fillRect(image.rect(), gradient);
    return image;
}

void convert(benchmark::State& state, lumora::BitmapDitherMode mode) {
    const QImage image = frame();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            lumora::BitmapConverter::render(image, lumora::BitmapPalette::pico8(), 1, mode, {}));
    }
}

void BM_Pico8Bayer720p(benchmark::State& state) {
    convert(state, lumora::BitmapDitherMode::bayer4x4);
}
void BM_Pico8FloydSteinberg720p(benchmark::State& state) {
    convert(state, lumora::BitmapDitherMode::floydSteinberg);
}

}  // namespace

BENCHMARK(BM_Pico8Bayer720p)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pico8FloydSteinberg720p)->Unit(benchmark::kMillisecond);

// Sixty frames of 320 × 240 mapped to "pico8" and written as a GIF.
static void editedGIF(benchmark::State& state) {
    QByteArray source;
    {
        lumora::GIFEncoder encoder(320, 240, 0, lumora::AnimatedGIFEditing::maximumBytes);
        for (int i = 0; i < 60; ++i) {
            QImage frame(320, 240, QImage::Format_ARGB32);
            for (int y = 0; y < 240; ++y) {
                for (int x = 0; x < 320; ++x) {
                    frame.setPixel(x, y, qRgb((x + i * 4) % 256, (y * 2) % 256, (x + y) % 256));
                }
            }
            encoder.add(frame, 0.05);
        }
        source = encoder.finish().value_or(QByteArray());
    }
    lumora::BitmapEditingSettings settings;
    settings.paletteID = QStringLiteral("pico8");
    settings.maxDimension = 1024;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lumora::AnimatedGIFEditing::render(source, settings));
    }
}
BENCHMARK(editedGIF)->Unit(benchmark::kMillisecond);
