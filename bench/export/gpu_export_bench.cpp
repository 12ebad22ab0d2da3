// The exports drawn through the GPU renderer: one PDF page with the screen effect and bezel,
// and one video frame (the whole video export is timed in bench/gpu). Needs a real X display, run
// as gpu_bench: under xvfb-run with QT_QPA_PLATFORM=xcb (and LP_NUM_THREADS for llvmpipe).
#include "export/export_job.h"
#include "export/gpu/gpu_frame_rendering.h"
#include "export/gpu/gpu_still_effect.h"
#include "export/pdf/pdf_export.h"
#include "platform/defaults.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>

namespace {

lumora::RendererOptions sourceShaders() {
    lumora::RendererOptions options;
    options.shaderFolder = QStringLiteral(LUMORA_SOURCE_RESOURCES "/shaders");
    options.defaults = std::make_shared<lumora::MemoryDefaults>();
    return options;
}

QString textDeck(int slides) {
    QString deck;
    for (int i = 0; i < slides; ++i) {
        deck += QStringLiteral(
                    "## Tópico %1\n\nUm parágrafo de texto corrido.\n\n"
                    "- primeiro ponto\n- segundo ponto\n\n---\n\n")
                    .arg(i + 1);
    }
    return deck;
}

std::vector<lumora::ShaderPass> oneCrtPass() {
    return {lumora::ShaderPass{QUuid::createUuid(), lumora::CRTEffect::crt, true, 1.0, {}}};
}

// Writes `pages` text slides to a PDF with one CRT pass and the bezel, the effect's renderer
// made on its first page and kept.
void pdfWithEffect(benchmark::State& state, int pages) {
    QTemporaryDir folder;
    lumora::ExportJob job;
    job.source = textDeck(pages);
    job.destination = QDir(folder.path()).filePath(QStringLiteral("deck.pdf"));
    job.progress = [](double) {};
    job.passes = oneCrtPass();
    job.parameters.showBezel = true;
    std::unique_ptr<lumora::StillEffectRendering> effect;
    job.effect = [&](const QImage& image) {
        if (!effect) {
            effect = lumora::GpuStillEffect::factory(sourceShaders())();
        }
        return effect->renderStill(image, job.passes, job.parameters);
    };
    for (auto _ : state) {
        lumora::PdfExport::write(job);
    }
}

// A one-page PDF with the effect and bezel, the page's renderer already made.
void pdfPageWithEffect(benchmark::State& state) {
    pdfWithEffect(state, 1);
}
BENCHMARK(pdfPageWithEffect)->Unit(benchmark::kMillisecond)->UseRealTime();

// A 25-page PDF with the effect and bezel: the pages are drawn and compressed while the effect
// works on others.
void pdfOfTwentyFivePagesWithEffect(benchmark::State& state) {
    pdfWithEffect(state, 25);
}
BENCHMARK(pdfOfTwentyFivePagesWithEffect)->Unit(benchmark::kMillisecond)->UseRealTime();

// The GPU frame alone: a mid-fade frame of two slides with one CRT pass, read back.
void gpuVideoFrame(benchmark::State& state) {
    lumora::GpuFrameRendering renderer(sourceShaders());
    QImage from(1280, 720, QImage::Format_ARGB32_Premultiplied);
    from.fill(QColor(200, 30, 30));
    QImage to(1280, 720, QImage::Format_ARGB32_Premultiplied);
    to.fill(QColor(30, 30, 200));
    const std::vector<lumora::ShaderPass> chain = oneCrtPass();
    lumora::VideoFrameRequest request;
    request.from = &from;
    request.to = &to;
    request.progress = 0.5f;
    request.transition = lumora::SlideTransition::fade;
    request.passes = &chain;
    request.outgoingPasses = &chain;
    for (auto _ : state) {
        benchmark::DoNotOptimize(renderer.render(request));
    }
    state.counters["frames/s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(gpuVideoFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
