// Frames of the screen-effect renderer: the default look, every built-in look, each effect on
// its own, at 1280 × 720 and 1920 × 1080, and how long a renderer takes to make. Each frame is
// timed beside a plain textured-quad copy of the same size drawn in the same run, the floor
// of what any frame can cost here: "xCopy" is the frame's time over the copy's, a figure that
// holds when the machine is busy and absolute times do not.
#include "deck/deck_parser.h"
#include "export/gpu/gpu_frame_rendering.h"
#include "export/video/video_export.h"
#include "gpu/crt_renderer.h"
#include "gpu/gpu_context.h"
#include "gpu/presentation_controller.h"
#include "look/appearance_preset.h"
#include "look/crt_effect_setting.h"
#include "platform/defaults.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QOpenGLFunctions_3_3_Core>
#include <QPainter>
#include <QTemporaryDir>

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

// The floor: a texture drawn onto a target of its size by a one-triangle pass whose fragment
// shader fetches one texel, the least any full-screen pass does. Its own program, not one of
// the renderer's, so that the floor stays put whatever the renderer's shaders become.
class PlainCopy {
  public:
    explicit PlainCopy(CRTRenderer& renderer) : context_(renderer.context()) {
        ContextScope scope(*context_);
        auto& gl = context_->gl();
        const char* vertex =
            "#version 330 core\n"
            "void main() {\n"
            "    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));\n"
            "    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);\n"
            "}\n";
        const char* fragment =
            "#version 330 core\n"
            "uniform sampler2D source;\n"
            "layout(location = 0) out vec4 color;\n"
            "void main() { color = texelFetch(source, ivec2(gl_FragCoord.xy), 0); }\n";
        program_ = gl.glCreateProgram();
        for (auto [stage, text] :
             {std::pair{GL_VERTEX_SHADER, vertex}, std::pair{GL_FRAGMENT_SHADER, fragment}}) {
            const GLuint shader = gl.glCreateShader(stage);
            gl.glShaderSource(shader, 1, &text, nullptr);
            gl.glCompileShader(shader);
            gl.glAttachShader(program_, shader);
            gl.glDeleteShader(shader);
        }
        gl.glLinkProgram(program_);
        gl.glGenFramebuffers(1, &framebuffer_);
        gl.glGenVertexArrays(1, &vertexArray_);
    }
    ~PlainCopy() {
        ContextScope scope(*context_);
        auto& gl = context_->gl();
        gl.glDeleteProgram(program_);
        gl.glDeleteFramebuffers(1, &framebuffer_);
        gl.glDeleteVertexArrays(1, &vertexArray_);
    }
    PlainCopy(const PlainCopy&) = delete;
    PlainCopy& operator=(const PlainCopy&) = delete;

    // One copy, finished on the GPU before returning, as a renderer's off-screen frame is.
    void draw(const GpuTexture& source, const GpuTexture& target) {
        ContextScope scope(*context_);
        auto& gl = context_->gl();
        gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
        gl.glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                                  target.id(), 0);
        gl.glViewport(0, 0, target.width(), target.height());
        gl.glUseProgram(program_);
        gl.glActiveTexture(GL_TEXTURE0);
        gl.glBindTexture(GL_TEXTURE_2D, source.id());
        gl.glBindVertexArray(vertexArray_);
        gl.glDrawArrays(GL_TRIANGLES, 0, 3);
        gl.glBindVertexArray(0);
        gl.glFinish();
    }

  private:
    std::shared_ptr<GpuContext> context_;
    GLuint program_ = 0;
    GLuint framebuffer_ = 0;
    GLuint vertexArray_ = 0;
};

// One displayed frame after another, each finished on the GPU before the next, each followed
// by one plain copy of the same size timed apart. Counters: "frameMs", "fps", "meets60" (1
// when the frame fits the 16.7 ms of a 60 frames/s display), "copyMs" and "xCopy".
// `changing`: the picture changes before every frame, as in a transition or the first second
// after a slide arrives, while the phosphor's glow of the slide before fades; otherwise it is
// a slide that stays on screen.
void drawFrames(benchmark::State& state, const Look& look, QSize size, bool changing = false) {
    auto renderer = makeRenderer();
    PlainCopy copy(*renderer);
    FrameInput frame;
    frame.from = renderer->makeTexture(slide(size));
    frame.to = frame.from;
    frame.passes = look.passes;
    frame.parameters = look.parameters;
    frame.motion = true;
    const TexturePtr target = renderer->makeTarget(size);
    const TexturePtr copyTarget = renderer->makeTarget(size);
    float time = 1;
    // The first frames compile the programs' variants (Mesa builds them on first use):
    // they are not what a running show costs.
    for (int warmUp = 0; warmUp < 3; ++warmUp) {
        frame.time = time += 1.0f / 60.0f;
        renderer->renderOffscreenFrame(frame, *target, true);
        copy.draw(*frame.from, *copyTarget);
    }
    QElapsedTimer elapsed;
    qint64 frameNs = 0;
    qint64 copyNs = 0;
    for (auto _ : state) {
        frame.time = time += 1.0f / 60.0f;
        if (changing) {
            frame.to->contentsChanged();
        }
        elapsed.start();
        renderer->renderOffscreenFrame(frame, *target, true);
        frameNs += elapsed.nsecsElapsed();
        state.PauseTiming();
        elapsed.start();
        copy.draw(*frame.from, *copyTarget);
        copyNs += elapsed.nsecsElapsed();
        state.ResumeTiming();
    }
    const double frames =
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    const double frameMs = static_cast<double>(frameNs) / 1e6 / frames;
    const double copyMs = static_cast<double>(copyNs) / 1e6 / frames;
    state.counters["frameMs"] = frameMs;
    state.counters["fps"] = 1000.0 / frameMs;
    state.counters["meets60"] = frameMs <= 1000.0 / 60.0 ? 1 : 0;
    state.counters["copyMs"] = copyMs;
    state.counters["xCopy"] = frameMs / copyMs;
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
    ->ArgsProduct({benchmark::CreateDenseRange(0, 23, 1), {720, 1080}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Amber while its picture changes every frame (see drawFrames).
void BM_AmberOnAChangingPicture(benchmark::State& state) {
    const Look look = lookOf(&AppearancePreset::builtIn().at(0));
    drawFrames(state, look, sizeArgument(state, 0), true);
}
BENCHMARK(BM_AmberOnAChangingPicture)
    ->Arg(720)
    ->Arg(1080)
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
    ->ArgsProduct({benchmark::CreateDenseRange(1, 22, 1), {720, 1080}})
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

// The video export as the user runs it: a 10-slide deck, 3 s a slide, fade, one CRT pass,
// 1280 × 720 at 30 frames/s, 981 frames drawn, read back and encoded into an MP4 file.
// "x realtime" above 1 is faster than the video plays.
void BM_VideoExportOfTenSlides(benchmark::State& state) {
    QString deck;
    for (int i = 0; i < 10; ++i) {
        deck += QStringLiteral(
                    "## Tópico %1\n\nUm parágrafo de texto corrido.\n\n"
                    "- primeiro ponto\n- segundo ponto\n\n---\n\n")
                    .arg(i + 1);
    }
    QTemporaryDir folder;
    VideoExportRequest request;
    request.source = deck;
    request.transition = SlideTransition::fade;
    request.secondsPerSlide = 3.0;
    request.passes = {ShaderPass{QUuid::createUuid(), CRTEffect::crt, true, 1.0, {}}};
    const QString path = QDir(folder.path()).filePath(QStringLiteral("deck.mp4"));
    VideoExport::Environment environment;
    environment.renderer = [] {
        return std::make_unique<GpuFrameRendering>(
            RendererOptions{QStringLiteral(LUMORA_SOURCE_RESOURCES "/shaders"),
                            std::make_shared<MemoryDefaults>()});
    };
    int frames = 0;
    for (auto _ : state) {
        VideoExport::run(request, path, false, environment, CancellationToken(), {});
        frames += 10 * 90 + 9 * 9;
    }
    state.counters["frames/s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["x realtime"] = benchmark::Counter(frames / 30.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_VideoExportOfTenSlides)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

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
