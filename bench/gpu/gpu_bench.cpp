// Frames of the screen-effect renderer: the default look, every built-in look, each effect on
// its own, at 1280 × 720 and 1920 × 1080, and how long a renderer takes to make.
#include "deck/deck_parser.h"
#include "gpu/crt_renderer.h"
#include "gpu/presentation_controller.h"
#include "look/appearance_preset.h"
#include "look/crt_effect_setting.h"
#include "platform/defaults.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace lumora {
namespace {

std::unique_ptr<CRTRenderer> makeRenderer() {
    return std::make_unique<CRTRenderer>(RendererOptions{
        QStringLiteral(LUMORA_SOURCE_RESOURCES "/shaders"), std::make_shared<MemoryDefaults>()});
}

QImage slide(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(8, 12, 11));
    QPainter painter(&image);
    painter.fillRect(
        QRect(size.width() / 10, size.height() / 10, size.width() / 2, size.height() / 8),
        QColor(45, 212, 168));
    painter.fillRect(
        QRect(size.width() / 2, size.height() / 2, size.width() / 3, size.height() / 4),
        QColor(240, 180, 40));
    return image;
}

struct Look {
    std::vector<ShaderPass> passes;
    CRTParameters parameters;

    bool hasPhosphorAndBezel() const {
        const bool phosphor = std::any_of(passes.begin(), passes.end(), [](const ShaderPass& p) {
            return p.isOn && p.effect == CRTEffect::realisticPhosphor;
        });
        return phosphor && parameters.showBezel;
    }
};

Look lookOf(const AppearancePreset* preset) {
    MemoryDefaults defaults;
    CRTEffectSetting setting(defaults, false);
    if (preset == nullptr) {
        return {setting.chain(), setting.parameters()};
    }
    setting.setChain(preset->effectPasses);
    setting.setShowBezel(preset->showBezel.value_or(false));
    setting.setBezelDepth(preset->bezelDepth.value_or(0.5));
    setting.setBezelColor(preset->bezelColor.value_or(kDefaultBezelHex));
    setting.setBezelReflectionSoftness(preset->bezelReflectionSoftness.value_or(0.5));
    setting.setGlassReflection(preset->glassReflection.value_or(0.0));
    const VisualPalette palette =
        preset->palette.value_or(VisualPalette{preset->accent, preset->background});
    return {resolvingPalette(setting.chain(), palette), setting.parameters()};
}

// One displayed frame after another, each finished on the GPU before the next. Besides the
// time, each run reports its frame time against the 16.7 ms of a 60 frames/s display:
// "frameMs", "fps" and "meets60" (1 when the frame fits).
void drawFrames(benchmark::State& state, const Look& look, QSize size) {
    auto renderer = makeRenderer();
    FrameInput frame;
    frame.from = renderer->makeTexture(slide(size));
    frame.to = frame.from;
    frame.passes = look.passes;
    frame.parameters = look.parameters;
    frame.motion = true;
    const TexturePtr target = renderer->makeTarget(size);
    float time = 1;
    // The first frames compile the programs' variants (Mesa builds them on first use):
    // they are not what a running show costs.
    for (int warmUp = 0; warmUp < 3; ++warmUp) {
        frame.time = time += 1.0f / 60.0f;
        renderer->renderOffscreenFrame(frame, *target, true);
    }
    QElapsedTimer elapsed;
    elapsed.start();
    for (auto _ : state) {
        frame.time = time += 1.0f / 60.0f;
        renderer->renderOffscreenFrame(frame, *target, true);
    }
    const double frameMs =
        static_cast<double>(elapsed.nsecsElapsed()) / 1e6 /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["frameMs"] = frameMs;
    state.counters["fps"] = 1000.0 / frameMs;
    state.counters["meets60"] = frameMs <= 1000.0 / 60.0 ? 1 : 0;
}

QSize sizeArgument(const benchmark::State& state, int index) {
    return state.range(index) == 1080 ? QSize(1920, 1080) : QSize(1280, 720);
}

void BM_RendererCreationCold(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(makeRenderer());
    }
}
BENCHMARK(BM_RendererCreationCold)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_RendererCreationWarm(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(makeRenderer());
    }
}
BENCHMARK(BM_RendererCreationWarm)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_DefaultAppearance(benchmark::State& state) {
    drawFrames(state, lookOf(nullptr), sizeArgument(state, 0));
}
BENCHMARK(BM_DefaultAppearance)->Arg(720)->Arg(1080)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_Look(benchmark::State& state) {
    const auto& looks = AppearancePreset::builtIn();
    const AppearancePreset& preset = looks.at(static_cast<size_t>(state.range(0)));
    const Look look = lookOf(&preset);
    state.SetLabel(preset.name.toStdString() +
                   (look.hasPhosphorAndBezel() ? " (phosphor + bezel)" : ""));
    drawFrames(state, look, sizeArgument(state, 1));
}
BENCHMARK(BM_Look)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 23, 1), {720}})
    ->Args({1, 1080})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_SinglePass(benchmark::State& state) {
    const auto effect = static_cast<CRTEffect>(state.range(0));
    state.SetLabel(rawValue(effect).toStdString());
    Look look;
    look.passes = {ShaderPass{QUuid::createUuid(), effect, true, 1.0, {}}};
    drawFrames(state, look, sizeArgument(state, 1));
}
BENCHMARK(BM_SinglePass)
    ->ArgsProduct({benchmark::CreateDenseRange(1, 22, 1), {720}})
    ->Args({static_cast<int>(CRTEffect::crt), 1080})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The two costly stages of most looks on their own: the realistic phosphor pass (four GPU
// passes and its afterglow) and the bezel (mipmaps and the frame pass), then both.
void BM_PhosphorAndBezelParts(benchmark::State& state) {
    const bool phosphor = state.range(0) & 1;
    const bool bezel = state.range(0) & 2;
    state.SetLabel(phosphor && bezel ? "phosphor + bezel" : phosphor ? "phosphor" : "bezel");
    Look look;
    if (phosphor) {
        look.passes = {
            ShaderPass{QUuid::createUuid(), CRTEffect::realisticPhosphor, true, 1.0, {}}};
    }
    look.parameters.showBezel = bezel;
    drawFrames(state, look, sizeArgument(state, 1));
}
BENCHMARK(BM_PhosphorAndBezelParts)
    ->ArgsProduct({{1, 2, 3}, {720, 1080}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_NeutralCopy(benchmark::State& state) {
    drawFrames(state, Look{}, sizeArgument(state, 0));
}
BENCHMARK(BM_NeutralCopy)->Arg(720)->Arg(1080)->UseRealTime()->Unit(benchmark::kMillisecond);

void settle(const PresentationController& controller) {
    QElapsedTimer timer;
    timer.start();
    while (!controller.isIdle() && timer.elapsed() < 20000) {
        QGuiApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

// A key press that moves to a neighbour the store already holds, until the frame is
// submitted to the GPU: the step itself, then one frame of the surface.
void BM_PresentationStepToCachedNeighbour(benchmark::State& state) {
    const QString text = QStringLiteral("# Um\n\n---\n\n# Dois\n");
    MemoryDefaults defaults;
    CRTEffectSetting settings(defaults, false);
    settings.setChain({ShaderPass{QUuid::createUuid(), CRTEffect::crt, true, 1.0, {}}});
    PresentationController controller;
    controller.makeRenderer = [] { return std::shared_ptr<CRTRenderer>(makeRenderer()); };
    PresentationRequest request;
    request.deck = DeckParser::parse(text);
    request.source = text;
    request.engine = std::make_shared<NativeSlideEngine>(NativeSlideTimeline::Mode::presentation);
    request.engine->update(request.deck, text, std::nullopt);
    request.perSlideTransitions = PerSlideTransitionResolver(text, SlideTransition::fade);
    controller.start(request, settings);
    settle(controller);
    controller.navigate(1);
    settle(controller);
    controller.navigate(-1);
    settle(controller);
    const TexturePtr target = controller.surface()->renderer()->makeTarget({1280, 720});
    int delta = 1;
    // Both directions once beforehand, so the programs' variants are built before timing.
    for (int warmUp = 0; warmUp < 2; ++warmUp) {
        controller.navigate(delta);
        delta = -delta;
        controller.surface()
            ->renderer()
            ->renderFrame(*controller.surface()->nextFrame(), *target)
            .waitForCompletion();
    }
    for (auto _ : state) {
        controller.navigate(delta);
        delta = -delta;
        if (!controller.isIdle()) {
            state.SkipWithError("the neighbour was not cached");
            break;
        }
        const GpuFence fence = controller.surface()->renderer()->renderFrame(
            *controller.surface()->nextFrame(), *target);
        benchmark::DoNotOptimize(fence.isValid());
        state.PauseTiming();
        fence.waitForCompletion();
        state.ResumeTiming();
    }
    controller.stop();
}
BENCHMARK(BM_PresentationStepToCachedNeighbour)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumora
