// The realistic phosphor afterglow: each pass keeps two emission textures it writes in turn,
// so every frame's excitation reads the glow the frame before left behind.
#include "gpu/crt_renderer.h"
#include "gpu/gpu_context.h"
#include "gpu/phosphor_uniforms.h"
#include "gpu/shader_library.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lumora {

namespace {

const QString kExcitation = QStringLiteral("phosphorExcitationFragment");
const QString kBlur = QStringLiteral("phosphorBlurFragment");
const QString kComposite = QStringLiteral("phosphorCompositeFragment");
constexpr size_t kBloomStyleIndex = 32;
static_assert(kPhosphorOnGlassEnd <= kShaderBufferFloats);

float finiteOr(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

float clampedOr(float value, float lo, float hi, float fallback) {
    return std::isfinite(value) ? std::clamp(value, lo, hi) : fallback;
}

// As the shaders' fract: what is left above the floor.
float fract(float value) {
    return value - std::floor(value);
}

float luminance(float r, float g, float b) {
    return 0.2126f * r + 0.7152f * g + 0.0722f * b;
}

// The blur block, then the step between two taps in texture coordinates and in texels (a
// wide bloom style doubles it).
std::vector<float> blurUniforms(const GpuTexture& input, float dx, float dy, float scale,
                                float bloomStyle) {
    const float w = static_cast<float>(input.width());
    const float h = static_cast<float>(input.height());
    const float step = clampedOr(scale, 0, 64, 1) * (bloomStyle > 0.5f ? 2.0f : 1.0f);
    return {w,
            h,
            dx,
            dy,
            scale,
            bloomStyle,
            dx * step / w,
            dy * step / h,
            std::round(dx * step),
            std::round(dy * step)};
}

}  // namespace

void appendPhosphorDerived(std::vector<float>& block, bool bezel) {
    block.resize(kPhosphorDerivedEnd, 0.0f);
    auto u = [&](size_t i) { return block[i]; };
    const float t = finiteOr(u(2), 0);
    const float phosphor[3] = {finiteOr(u(5), 0), finiteOr(u(6), 0.8f), finiteOr(u(7), 0.4f)};
    const float background[3] = {finiteOr(u(8), 0), finiteOr(u(9), 0.02f), finiteOr(u(10), 0.09f)};
    // Where the slide's brightness sits between the tube's background and its phosphor, so
    // a paper-white tube with dark phosphor keeps a light slide light and dark text dark.
    const float dark = luminance(background[0], background[1], background[2]);
    const float span = luminance(phosphor[0], phosphor[1], phosphor[2]) - dark;
    const bool flat = std::abs(span) < 0.05f;
    block[kExcitationScale] = flat ? 1.0f : 1.0f / span;
    block[kExcitationOffset] = flat ? 0.0f : -dark / span;
    block[kOverdrive] = clampedOr(u(27), 0, 4, 0);
    block[kOverdriveKnee] = clampedOr(u(28), 0, 1, 0.2f);
    block[kDecay] = u(23) > 0.5f
                        ? std::exp(-clampedOr(u(3), 0, 10, 0) / clampedOr(u(14), 0.001f, 10, 0.12f))
                        : 0.0f;
    block[kCurvature] = clampedOr(u(18), 0, 1, 0.12f) * (bezel ? 0.5f : 1.0f) * 1.5f;
    block[kJitterAmount] = clampedOr(u(17), 0, 1, 0.01f) * 0.01f;
    block[kJitterFrame] = std::floor(t * 60.0f);
    block[kSyncAmount] = clampedOr(u(29), 0, 1, 0) * clampedOr(u(31), 0, 0.2f, 0.012f);
    block[kSyncPhase] = fract(t * clampedOr(u(30), 0, 10, 0.12f));
    block[kRows] = clampedOr(u(11), 8, 4096, 400);
    block[kScanAmount] = clampedOr(u(12), 0, 1, 0.35f) * clampedOr(u(19), 0, 1, 1);
    block[kMaskStrength] = clampedOr(u(21), 0, 1, 0.25f);
    block[kBrightness] = clampedOr(u(20), 0, 8, 1.1f);
    block[kBloomGain] = clampedOr(u(13), 0, 4, 0.65f) * 0.9f;
    block[kNoiseAmount] = clampedOr(u(15), 0, 1, 0.03f);
    block[kNoiseOffsetX] = fract(t * 5.3f) * 417.0f;
    block[kNoiseOffsetY] = fract(t * 5.3f) * 239.0f;
    block[kFlickerFactor] = 1.0f + clampedOr(u(16), 0, 1, 0.02f) * std::sin(t * 120.0f);
    block[kRollPhase] = fract(t * clampedOr(u(25), 0, 10, 0.16f));
    block[kRollAmount] = clampedOr(u(24), 0, 1, 0.35f) * 0.08f;
    for (size_t i = 0; i < 3; ++i) {
        block[kPhosphorRed + i] = phosphor[i];
        block[kBackgroundRed + i] = background[i];
    }
    block[kFadedGlow] = kFadedGlowFloor;
}

float largestExcitation(const std::vector<float>& block) {
    return 1.0f + block[kOverdrive] * std::max(1.0f - block[kOverdriveKnee], 0.0f);
}

void CRTRenderer::encodePhosphor(const GpuTexture& source, const GpuTexture& target,
                                 const ShaderPass& pass, const CRTParameters& parameters,
                                 bool motion, float time, bool suppressTemporalHistory,
                                 BezelGlass* glass) {
    ContextScope scope(*context_);
    if (!scope.isCurrent()) {
        return;
    }
    auto found = phosphorHistory_.find(pass.id);
    const bool reusable = found != phosphorHistory_.end() && found->second.emission[0] &&
                          found->second.emission[0]->size() == target.size();
    if (!reusable) {
        PhosphorHistory made;
        const QSize blurSize(std::max(1, target.width() / 4), std::max(1, target.height() / 4));
        for (TexturePtr& emission : made.emission) {
            emission = allocate(QStringLiteral("emission"), target.size(), TextureFormat::r16f, 1);
            if (!emission) {
                return;
            }
        }
        for (TexturePtr& blur : made.blur) {
            blur = allocate(QStringLiteral("blur"), blurSize, TextureFormat::r16f, 1);
            if (!blur) {
                return;
            }
        }
        found = phosphorHistory_.insert_or_assign(pass.id, std::move(made)).first;
    }
    PhosphorHistory& history = found->second;
    const float t = std::isfinite(time) ? time : 0.0f;
    const lumora::PhosphorHistory previous{
        history.time ? std::optional<double>(*history.time) : std::nullopt,
        suppressTemporalHistory};
    PackedPass packed = packPass(
        pass, parameters, {static_cast<float>(target.width()), static_cast<float>(target.height())},
        t, motion, true, previous);
    appendPhosphorDerived(packed.uniforms, parameters.showBezel);
    // Over a picture that stays, each frame's glow is the larger of its excitation and what
    // is left of the last: once the glow of earlier pictures has faded below what the
    // excitation drops, every frame writes the glow it reads, so the stored glow and its bloom
    // are kept and only the composite is drawn. The stored glow of earlier pictures is at most
    // the largest excitation, shrinks by the decay each frame and may gain half a half-float
    // step from rounding.
    const std::array<float, 4> excitation{
        packed.uniforms[kExcitationScale], packed.uniforms[kExcitationOffset],
        packed.uniforms[kOverdrive], packed.uniforms[kOverdriveKnee]};
    const bool samePicture = history.settling && history.settling->picture == source.contents() &&
                             history.settling->excitation == excitation;
    if (!samePicture || history.settling->earlierGlow >= kFadedGlowFloor) {
        const int c = history.current;
        const int n = 1 - c;
        const GpuTexture& written = *history.emission[static_cast<size_t>(n)];
        encode(kExcitation, source, history.emission[static_cast<size_t>(c)].get(), nullptr,
               written, packed.uniforms, false);
        const float bloomStyle = packed.uniforms[kBloomStyleIndex];
        encode(kBlur, written, nullptr, nullptr, *history.blur[0],
               blurUniforms(written, 1, 0, 4, bloomStyle), false);
        encode(kBlur, *history.blur[0], nullptr, nullptr, *history.blur[1],
               blurUniforms(*history.blur[0], 0, 1, 1, bloomStyle), false);
        history.current = n;
        const float before =
            samePicture ? history.settling->earlierGlow : largestExcitation(packed.uniforms);
        constexpr float kRounding = 1.0f + 1.0f / 1024.0f;
        history.settling = PhosphorHistory::Settling{
            source.contents(), excitation,
            before * kRounding * std::clamp(packed.uniforms[kDecay], 0.0f, 1.0f)};
    }
    history.time = motion && !suppressTemporalHistory ? std::optional<float>(t) : std::nullopt;
    const GpuTexture* emission = history.emission[static_cast<size_t>(history.current)].get();
    if (glass == nullptr || glass->destination == nullptr ||
        glass->uniforms.size() != kGlassFloats) {
        encode(kComposite, source, emission, history.blur[1].get(), target, packed.uniforms,
               parameters.showBezel);
        return;
    }
    // The plain glass would only show the composite, resampled: the tube is drawn there
    // directly, and into the target only where the rest of the bezel looks.
    encodeIn(kComposite, source, emission, history.blur[1].get(), target, packed.uniforms,
             parameters.showBezel, glass->pictureBorder);
    std::vector<float> onGlass = packed.uniforms;
    onGlass.insert(onGlass.end(), glass->uniforms.begin(), glass->uniforms.end());
    encodeIn(kComposite, source, emission, history.blur[1].get(), *glass->destination, onGlass,
             parameters.showBezel, glass->glass);
    glass->drawn = true;
}

}  // namespace lumora
