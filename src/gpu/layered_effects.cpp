// Standalone effects drawn in more than one pass. In one pass each would sum many samples,
// particles or star layers at every pixel, which a software rasteriser pays for in full; here
// the soft part is drawn once into a smaller texture, and particles and stars are drawn as
// quads only where they shine, so the effect's own pass reads the result with one lookup.
#include "gpu/crt_renderer.h"
#include "gpu/gpu_context.h"
#include "gpu/shader_library.h"

#include <QOpenGLFunctions_3_3_Core>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace lumora {

namespace {

const QString kParticleVertex = QStringLiteral("fireworksParticleVertex");
const QString kParticle = QStringLiteral("fireworksParticleFragment");
const QString kFireworksHalo = QStringLiteral("fireworksHaloFragment");
const QString kGlowHalo = QStringLiteral("glowHaloFragment");
const QString kSmokeHaze = QStringLiteral("smokeHazeFragment");
const QString kStarVertex = QStringLiteral("starVertex");
const QString kStar = QStringLiteral("starFragment");
const QString kStarfieldLit = QStringLiteral("starfieldLitFragment");

// Instances of the particle draw: every particle the shader can place; those past the
// block's counts collapse to nothing in the vertex stage.
constexpr int kParticleInstances = 8 * 96;

// The fireworks' far halo is smooth over its reach, a twentieth of the slide's height.
constexpr int kFireworksHaloDivisor = 8;
// The glow's halo spreads over a hundred-and-twentieth of the height and twice that.
constexpr int kGlowHaloDivisor = 2;
// The smoke's haze is the picture smeared upwards and averaged.
constexpr int kSmokeHazeDivisor = 2;

// The starfield's cells drawn as quads: past this many, enumerating the cells costs more
// than searching every layer at every pixel.
constexpr double kMaxStarInstances = 250000;
// Where the star block keeps the instance count (read here, not by the shader).
constexpr size_t kStarInstancesIndex = 9;

// The starfield block extended with the grid of cells each layer enumerates (indices 7, 8:
// the columns and rows that cover the screen at the layer's largest scale, as the shader
// reads the block) and the instance count; none when there are too many cells.
std::optional<std::vector<float>> starGridUniforms(const GpuTexture& target,
                                                   const std::vector<float>& uniforms) {
    if (uniforms.size() < 7) {
        return std::nullopt;
    }
    const float layersValue = uniforms[4];
    const int layers = layersValue >= 1.0f ? static_cast<int>(std::min(layersValue, 32.0f)) : 0;
    const float reps = std::isfinite(uniforms[3]) ? std::clamp(uniforms[3], 1.0f, 200.0f) : 30.0f;
    const double aspect = static_cast<double>(target.width()) / target.height();
    const double columns = std::ceil(reps * aspect) + 2;
    const double rows = std::ceil(reps) + 2;
    const double instances = static_cast<double>(layers) * columns * rows;
    if (instances > kMaxStarInstances) {
        return std::nullopt;
    }
    std::vector<float> block(uniforms.begin(), uniforms.begin() + 7);
    block.push_back(static_cast<float>(columns));
    block.push_back(static_cast<float>(rows));
    block.push_back(static_cast<float>(instances));
    return block;
}

QSize reduced(const GpuTexture& like, int divisor) {
    return {std::max(1, like.width() / divisor), std::max(1, like.height() / divisor)};
}

// The block of the glow halo: the effect's dim and bright cutoffs.
std::vector<float> glowHaloUniforms(CRTEffect effect, const std::vector<float>& uniforms) {
    const size_t dim = effect == CRTEffect::glow ? 2 : 3;
    if (uniforms.size() < dim + 2) {
        return {};
    }
    return {uniforms[dim], uniforms[dim + 1]};
}

}  // namespace

void CRTRenderer::drawInstances(const InstancedDraw& draw, const GpuTexture& target,
                                const std::vector<float>& uniforms) {
    const ShaderProgram& program = library_->program(draw.fragment, draw.variant, draw.vertex);
    auto& gl = context_->gl();
    gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    gl.glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.id(),
                              0);
    target.contentsChanged();
    gl.glViewport(0, 0, target.width(), target.height());
    gl.glDisable(GL_DEPTH_TEST);
    gl.glDisable(GL_SCISSOR_TEST);
    gl.glEnable(GL_BLEND);
    gl.glBlendEquation(GL_FUNC_ADD);
    gl.glBlendFunc(GL_ONE, GL_ONE);
    gl.glUseProgram(program.id);
    std::array<float, kShaderBufferFloats> block{};
    std::copy_n(uniforms.begin(), std::min<size_t>(uniforms.size(), block.size()), block.begin());
    gl.glUniform1fv(program.buffer0, kShaderBufferFloats, block.data());
    gl.glUniform1f(program.buffer1, 0.0f);
    gl.glUniform2f(program.target, static_cast<float>(target.width()),
                   static_cast<float>(target.height()));
    gl.glBindVertexArray(vertexArray_);
    gl.glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, draw.instances);
    gl.glBindVertexArray(0);
    gl.glDisable(GL_BLEND);
    if (passObserver) {
        passObserver({draw.fragment, {}, &target, uniforms, 0});
    }
}

bool CRTRenderer::encodeLayered(const GpuTexture& source, const GpuTexture& target,
                                CRTEffect effect, const std::vector<float>& uniforms,
                                bool showBezel) {
    const QString function = rawValue(effect) + QStringLiteral("Fragment");
    switch (effect) {
        case CRTEffect::fireworks: {
            // Without either texture the slide is drawn without the fireworks.
            GpuTexture* light = effectTarget(QStringLiteral("fireworksLight"), target.size(),
                                             TextureFormat::rgba16f);
            GpuTexture* halo =
                effectTarget(QStringLiteral("fireworksHalo"),
                             reduced(target, kFireworksHaloDivisor), TextureFormat::rgba16f);
            if (light != nullptr && halo != nullptr) {
                clear(*light);
                drawInstances({kParticleVertex, kParticle, {}, kParticleInstances}, *light,
                              uniforms);
                encode(kFireworksHalo, source, nullptr, nullptr, *halo, uniforms, false);
            }
            encode(function, source, light, halo, target, uniforms, showBezel);
            return true;
        }
        case CRTEffect::glow:
        case CRTEffect::glowRgbSplit: {
            GpuTexture* halo =
                effectTarget(QStringLiteral("glowHalo"), reduced(target, kGlowHaloDivisor),
                             TextureFormat::rgba8);
            if (halo != nullptr) {
                encode(kGlowHalo, source, nullptr, nullptr, *halo,
                       glowHaloUniforms(effect, uniforms), false);
            }
            encode(function, source, halo, nullptr, target, uniforms, showBezel);
            return true;
        }
        case CRTEffect::smokeAndGhost: {
            GpuTexture* haze =
                effectTarget(QStringLiteral("smokeHaze"), reduced(target, kSmokeHazeDivisor),
                             TextureFormat::rgba8);
            if (haze != nullptr) {
                encode(kSmokeHaze, source, nullptr, nullptr, *haze, uniforms, false);
            }
            encode(function, source, haze, nullptr, target, uniforms, showBezel);
            return true;
        }
        case CRTEffect::starfield:
        case CRTEffect::starfieldColors: {
            const std::optional<std::vector<float>> block = starGridUniforms(target, uniforms);
            GpuTexture* light = block ? effectTarget(QStringLiteral("starLight"), target.size(),
                                                     TextureFormat::rgba16f)
                                      : nullptr;
            // Too many cells to draw one by one, or nowhere to draw them: the stars are found
            // per pixel instead.
            if (light == nullptr) {
                return false;
            }
            clear(*light);
            const int instances = static_cast<int>((*block)[kStarInstancesIndex]);
            drawInstances({kStarVertex, kStar,
                           effect == CRTEffect::starfieldColors
                               ? QByteArrayLiteral("#define LUMORA_STARS_COLORED 1\n")
                               : QByteArrayLiteral("#define LUMORA_STARS_COLORED 0\n"),
                           instances},
                          *light, *block);
            encode(kStarfieldLit, source, light, nullptr, target, uniforms, showBezel);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace lumora
