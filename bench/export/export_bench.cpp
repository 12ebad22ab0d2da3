// The exports' speed: a 50-slide text deck to PDF (no screen effect), and a 10-slide video
// (3 s per slide, fade) with its frame drawing and encoding measured apart.
// Also the file size per page and the memory an export of 200 slides leaves behind.
// Run: QT_QPA_PLATFORM=offscreen export_bench --benchmark_repetitions=3
#include "deck/deck_parser.h"
#include "export/export_job.h"
#include "export/pdf/pdf_export.h"
#include "export/pdf/pdf_page_document.h"
#include "export/video/mp4_video_writer.h"
#include "export/video/video_export.h"
#include "render/slide/renderer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

QString textDeck(int slides) {
    QString deck = QStringLiteral("---\ntitle: Medição\nfooter: Lumora\n---\n\n");
    for (int i = 0; i < slides; ++i) {
        deck += QStringLiteral(
                    "@layout content\n\n## Tópico %1\n\nUm parágrafo de texto corrido "
                    "com *ênfase*, **força** e [um link](https://example.com/%1).\n\n"
                    "- primeiro ponto\n- segundo ponto\n- terceiro ponto\n\n---\n\n")
                    .arg(i + 1);
    }
    return deck;
}

void pdfOfFiftyTextSlides(benchmark::State& state) {
    QTemporaryDir folder;
    lumora::ExportJob job;
    job.source = textDeck(50);
    job.destination = QDir(folder.path()).filePath(QStringLiteral("deck.pdf"));
    job.progress = [](double) {};
    for (auto _ : state) {
        lumora::PdfExport::write(job);
    }
}
// The first export of a process, which also sets up each drawing thread (its fonts, its
// memory): one iteration, registered first so that it runs first. Left to find its own
// number of iterations, a run under half a second is measured again, warm.
BENCHMARK(pdfOfFiftyTextSlides)
    ->Name("pdfOfFiftyTextSlides/first")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(pdfOfFiftyTextSlides)->Unit(benchmark::kMillisecond)->UseRealTime();

// What one export of a 200-slide text deck leaves behind: the file's size per page, and how
// much larger the process is once the export has ended (resident memory after each export
// against before the first, the largest of the runs). Four runs, as four exports of one
// session. The process starts where a user's is when they export: the deck open and one of
// its slides drawn on the main thread at the stage's size (fonts registered, the drawing
// code loaded), nothing exported yet.
long residentKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').front().toLong();
        }
    }
    return 0;
}

void pdfOfTwoHundredTextSlides(benchmark::State& state) {
    QTemporaryDir folder;
    lumora::ExportJob job;
    job.source = textDeck(200);
    job.destination = QDir(folder.path()).filePath(QStringLiteral("deck.pdf"));
    job.progress = [](double) {};
    {
        const auto deck = lumora::DeckParser::parse(job.source);
        benchmark::DoNotOptimize(lumora::NativeSlideRenderer()
                                     .render(*deck, 0, {}, {}, nullptr, nullptr, 1280,
                                             lumora::NativeSlideRenderer::Layer::composite,
                                             {true, true, false})
                                     .image.constBits());
    }
    const long before = residentKilobytes();
    long largestGrowth = 0;
    for (auto _ : state) {
        lumora::PdfExport::write(job);
        state.PauseTiming();
        largestGrowth = std::max(largestGrowth, residentKilobytes() - before);
        state.ResumeTiming();
    }
    state.counters["KB/page"] = double(QFileInfo(job.destination).size()) / 1024.0 / 200.0;
    state.counters["MB kept"] = double(largestGrowth) / 1024.0;
}
BENCHMARK(pdfOfTwoHundredTextSlides)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);

// The two steps of one page: drawing it 2560 pixels wide, and compressing its samples.
void pdfPageSteps(benchmark::State& state) {
    const auto deck = lumora::DeckParser::parse(textDeck(1));
    const lumora::NativeSlideRenderer renderer;
    const bool compress = state.range(0) == 1;
    const QImage page =
        renderer
            .render(*deck, 0, {}, {}, nullptr, nullptr, 2560,
                    lumora::NativeSlideRenderer::Layer::composite, {true, false, false})
            .image;
    for (auto _ : state) {
        if (compress) {
            benchmark::DoNotOptimize(lumora::PdfPageDocument::compressImage(page));
        } else {
            benchmark::DoNotOptimize(renderer
                                         .render(*deck, 0, {}, {}, nullptr, nullptr, 2560,
                                                 lumora::NativeSlideRenderer::Layer::composite,
                                                 {true, false, false})
                                         .image.constBits());
        }
    }
    state.SetLabel(compress ? "compress" : "draw");
}
BENCHMARK(pdfPageSteps)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// For comparison: one page image drawn losslessly through QPdfWriter, which encodes its
// images one after another on the drawing thread.
void pdfWriterOnePage(benchmark::State& state) {
    QTemporaryDir folder;
    const auto deck = lumora::DeckParser::parse(textDeck(1));
    const QImage page =
        lumora::NativeSlideRenderer()
            .render(*deck, 0, {}, {}, nullptr, nullptr, 2560,
                    lumora::NativeSlideRenderer::Layer::composite, {true, false, false})
            .image;
    for (auto _ : state) {
        QPdfWriter writer(QDir(folder.path()).filePath(QStringLiteral("page.pdf")));
        writer.setPageSize(QPageSize(QSizeF(1280, 720), QPageSize::Point));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(72);
        QPainter painter(&writer);
        painter.setRenderHint(QPainter::LosslessImageRendering);
        painter.drawImage(QRectF(0, 0, 1280, 720), page);
    }
}
BENCHMARK(pdfWriterOnePage)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole video: frames drawn by the frame source, encoded, moved into place.
void videoOfTenSlides(benchmark::State& state) {
    QTemporaryDir folder;
    lumora::VideoExportRequest request;
    request.source = textDeck(10);
    request.transition = lumora::SlideTransition::fade;
    request.secondsPerSlide = 3.0;
    request.ending.slideIndex = std::nullopt;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("deck.mp4"));
    int frames = 0;
    for (auto _ : state) {
        lumora::VideoExport::run(request, path, false, {}, lumora::CancellationToken(), {});
        frames += 10 * 90 + 9 * 9;
    }
    state.counters["frames/s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    // Video seconds made per second of work: above 1 is faster than real time.
    state.counters["x realtime"] = benchmark::Counter(frames / 30.0, benchmark::Counter::kIsRate);
}
BENCHMARK(videoOfTenSlides)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Encoding alone: 300 frames of one slide image.
void videoEncoding(benchmark::State& state) {
    QTemporaryDir folder;
    const auto deck = lumora::DeckParser::parse(textDeck(1));
    const QImage slide =
        lumora::NativeSlideRenderer()
            .render(*deck, 0, {}, {}, nullptr, nullptr, 1280,
                    lumora::NativeSlideRenderer::Layer::composite, {true, true, false})
            .image.convertToFormat(QImage::Format_RGB32);
    const QString path = QDir(folder.path()).filePath(QStringLiteral("encode.mp4"));
    int frames = 0;
    for (auto _ : state) {
        lumora::Mp4VideoWriter writer(path);
        for (int i = 0; i < 300; ++i) {
            writer.append(slide, lumora::CancellationToken());
        }
        writer.finish(lumora::CancellationToken());
        frames += 300;
    }
    state.counters["frames/s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
}
BENCHMARK(videoEncoding)->Unit(benchmark::kMillisecond)->UseRealTime();

// Drawing alone: one 1280-pixel slide image per video frame's worth of slide.
void videoFrameDrawing(benchmark::State& state) {
    const auto deck = lumora::DeckParser::parse(textDeck(10));
    const lumora::NativeSlideRenderer renderer;
    int frames = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) {
            const auto result =
                renderer.render(*deck, i, {}, {}, nullptr, nullptr, 1280,
                                lumora::NativeSlideRenderer::Layer::composite, {true, true, false});
            benchmark::DoNotOptimize(result.image.constBits());
        }
        frames += 10;
    }
    state.counters["slides/s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
}
BENCHMARK(videoFrameDrawing)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
