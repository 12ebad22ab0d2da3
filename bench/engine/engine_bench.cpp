// The slide engine's costs: random access into a long animated GIF, and the work of one
// edit of a text slide in a 50-slide deck (update, then the draw: assets, media, render at
// 1280 pixels, report), without the debounce.
#include "deck/deck_parser.h"
#include "engine/native_gif_animation.h"
#include "engine/native_slide_engine.h"
#include "tests/support/gif_builder.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <benchmark/benchmark.h>

#include <random>

namespace {

// 500 frames on a 640 × 360 canvas: partial frames of varied size, place and disposal.
QByteArray longAnimation() {
    lumora::testing::GIFPlan plan{640, 360};
    std::mt19937 random(11);
    for (int i = 0; i < 500; ++i) {
        lumora::testing::GIFFramePlan frame;
        frame.width = 40 + int(random() % 200);
        frame.height = 30 + int(random() % 120);
        frame.left = int(random() % std::uint32_t(640 - frame.width));
        frame.top = int(random() % std::uint32_t(360 - frame.height));
        frame.disposal = int(random() % 4);
        frame.transparent = random() % 2 ? 0 : -1;
        for (int p = 0; p < frame.width * frame.height; ++p) {
            frame.indexes.push_back(std::uint8_t((p / 7 + i) % 4));
        }
        plan.frames.push_back(frame);
    }
    return lumora::testing::buildGIF(plan);
}

void FrameFourHundredOfAFreshAnimation(benchmark::State& state) {
    const QByteArray bytes = longAnimation();
    // Made and released while the clock is stopped: only the frame is timed.
    std::shared_ptr<lumora::NativeGIFAnimation> animation;
    for (auto _ : state) {
        state.PauseTiming();
        animation = lumora::NativeGIFAnimation::make(bytes, 2048);
        state.ResumeTiming();
        benchmark::DoNotOptimize(animation->frame(400));
    }
    state.counters["checkpoint_MB"] = double(animation->checkpointBytes()) / (1024.0 * 1024.0);
}
BENCHMARK(FrameFourHundredOfAFreshAnimation)->Unit(benchmark::kMillisecond);

QString fiftySlides(int edit) {
    QString text;
    for (int i = 0; i < 50; ++i) {
        if (i > 0) {
            text += QStringLiteral("\n---\n\n");
        }
        text += QStringLiteral(
                    "## Slide %1\n\nUm parágrafo de texto com **ênfase** e `código`, "
                    "revisão %2.\n\n- primeiro ponto\n- segundo ponto\n")
                    .arg(i)
                    .arg(i == 0 ? edit : 0);
    }
    return text;
}

void OneEditOfATextSlide(benchmark::State& state) {
    lumora::NativeSlideEngine engine(lumora::NativeSlideTimeline::Mode::preview, {0, 15'000});
    QEventLoop loop;
    engine.onRendered = [&loop] { loop.quit(); };
    int edit = 0;
    const auto editOnce = [&] {
        const QString text = fiftySlides(++edit);
        engine.update(lumora::DeckParser::parse(text), text, std::nullopt);
        loop.exec();
    };
    editOnce();  // the first draw loads fonts and caches
    for (auto _ : state) {
        state.PauseTiming();
        const QString text = fiftySlides(++edit);
        auto deck = lumora::DeckParser::parse(text);
        state.ResumeTiming();
        engine.update(std::move(deck), text, std::nullopt);
        loop.exec();
    }
}
BENCHMARK(OneEditOfATextSlide)->Unit(benchmark::kMillisecond);

}  // namespace
