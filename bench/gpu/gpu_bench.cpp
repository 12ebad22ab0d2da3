// Frames of the screen-effect renderer: the default look, every built-in look, each effect on
// its own, at 1280 × 720 and 1920 × 1080, and how long a renderer takes to make.
#include "gpu/crt_renderer.h"
#include "look/appearance_preset.h"
#include "look/crt_effect_setting.h"
#include "platform/defaults.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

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

// One displayed frame after another, each finished on the GPU before the next.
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
    for (auto _ : state) {
        frame.time = time += 1.0f / 60.0f;
        renderer->renderOffscreenFrame(frame, *target, true);
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

QSize sizeArgument(const benchmark::State& state, int index) {
    return state.range(index) == 1080 ? QSize(1920, 1080) : QSize(1280, 720);
}

void BM_RendererCreationCold(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(makeRenderer());
    }
}
BENCHMARK(BM_RendererCreationCold)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_RendererCreationWarm(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(makeRenderer());
    }
}
BENCHMARK(BM_RendererCreationWarm)->Unit(benchmark::kMillisecond);

void BM_DefaultAppearance(benchmark::State& state) {
    drawFrames(state, lookOf(nullptr), sizeArgument(state, 0));
}
BENCHMARK(BM_DefaultAppearance)->Arg(720)->Arg(1080)->Unit(benchmark::kMillisecond);

void BM_Look(benchmark::State& state) {
    const auto& looks = AppearancePreset::builtIn();
    const AppearancePreset& preset = looks.at(static_cast<size_t>(state.range(0)));
    state.SetLabel(preset.name.toStdString());
    drawFrames(state, lookOf(&preset), sizeArgument(state, 1));
}
BENCHMARK(BM_Look)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 23, 1), {720}})
    ->Args({1, 1080})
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
    ->Unit(benchmark::kMillisecond);

void BM_NeutralCopy(benchmark::State& state) {
    drawFrames(state, Look{}, sizeArgument(state, 0));
}
BENCHMARK(BM_NeutralCopy)->Arg(720)->Arg(1080)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumora
