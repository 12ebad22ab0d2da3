// The realistic phosphor afterglow: each pass keeps two emission textures it writes in turn,
// so every frame's excitation reads the glow the frame before left behind.
#include "gpu/crt_renderer.h"
#include "gpu/gpu_context.h"

#include <cmath>

namespace lumora {

namespace {

const QString kExcitation = QStringLiteral("phosphorExcitationFragment");
const QString kBlur = QStringLiteral("phosphorBlurFragment");
const QString kComposite = QStringLiteral("phosphorCompositeFragment");
constexpr size_t kBloomStyleIndex = 32;

std::vector<float> blurUniforms(const GpuTexture& input, float dx, float dy, float scale,
                                float bloomStyle) {
    return {static_cast<float>(input.width()),
            static_cast<float>(input.height()),
            dx,
            dy,
            scale,
            bloomStyle};
}

}  // namespace

void CRTRenderer::encodePhosphor(const GpuTexture& source, const GpuTexture& target,
                                 const ShaderPass& pass, const CRTParameters& parameters,
                                 bool motion, float time, bool suppressTemporalHistory) {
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
    const PackedPass packed = packPass(
        pass, parameters, {static_cast<float>(target.width()), static_cast<float>(target.height())},
        t, motion, true, previous);
    const int c = history.current;
    const int n = 1 - c;
    const GpuTexture& written = *history.emission[static_cast<size_t>(n)];
    encode(kExcitation, source, history.emission[static_cast<size_t>(c)].get(), nullptr, written,
           packed.uniforms, false);
    const float bloomStyle = packed.uniforms[kBloomStyleIndex];
    encode(kBlur, written, nullptr, nullptr, *history.blur[0],
           blurUniforms(written, 1, 0, 4, bloomStyle), false);
    encode(kBlur, *history.blur[0], nullptr, nullptr, *history.blur[1],
           blurUniforms(*history.blur[0], 0, 1, 1, bloomStyle), false);
    encode(kComposite, source, &written, history.blur[1].get(), target, packed.uniforms,
           parameters.showBezel);
    history.current = n;
    history.time = motion && !suppressTemporalHistory ? std::optional<float>(t) : std::nullopt;
}

}  // namespace lumora
