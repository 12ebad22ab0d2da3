// Standalone effects drawn in more than one pass. Each of them once summed many samples or
// many particles at every pixel; here the costly, soft part is drawn once into a smaller
// texture (or, for the fireworks' particles, only where a particle shines) and the effect's
// own pass reads it with one lookup.
#include "gpu/crt_renderer.h"
#include "gpu/gpu_context.h"
#include "gpu/shader_library.h"

#include <QOpenGLFunctions_3_3_Core>

#include <algorithm>
#include <array>

namespace lumora {

namespace {

const QString kParticleVertex = QStringLiteral("fireworksParticleVertex");
const QString kParticle = QStringLiteral("fireworksParticleFragment");
const QString kFireworksHalo = QStringLiteral("fireworksHaloFragment");
const QString kGlowHalo = QStringLiteral("glowHaloFragment");
const QString kSmokeHaze = QStringLiteral("smokeHazeFragment");

// Instances of the particle draw: every particle the shader can place; those past the
// block's counts collapse to nothing in the vertex stage.
constexpr int kParticleInstances = 8 * 96;

// The fireworks' far halo is smooth over its reach, a twentieth of the slide's height.
constexpr int kFireworksHaloDivisor = 8;
// The glow's halo spreads over a hundred-and-twentieth of the height and twice that.
constexpr int kGlowHaloDivisor = 4;
// The smoke's haze is the picture smeared upwards and averaged.
constexpr int kSmokeHazeDivisor = 2;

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

void CRTRenderer::drawFireworksParticles(const GpuTexture& target,
                                         const std::vector<float>& uniforms) {
    const ShaderProgram& program = library_->program(kParticle, {}, kParticleVertex);
    auto& gl = context_->gl();
    gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    gl.glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.id(),
                              0);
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
    gl.glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, kParticleInstances);
    gl.glBindVertexArray(0);
    gl.glDisable(GL_BLEND);
    if (passObserver) {
        passObserver({kParticle, {}, &target, uniforms, 0});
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
                drawFireworksParticles(*light, uniforms);
                encode(kFireworksHalo, source, nullptr, nullptr, *halo, uniforms, false);
            }
            encode(function, source, light, halo, target, uniforms, showBezel);
            return true;
        }
        case CRTEffect::glow:
        case CRTEffect::glowRgbSplit: {
            GpuTexture* halo = effectTarget(QStringLiteral("glowHalo"),
                                            reduced(target, kGlowHaloDivisor), TextureFormat::rgba8);
            if (halo != nullptr) {
                encode(kGlowHalo, source, nullptr, nullptr, *halo, glowHaloUniforms(effect, uniforms),
                       false);
            }
            encode(function, source, halo, nullptr, target, uniforms, showBezel);
            return true;
        }
        case CRTEffect::smokeAndGhost: {
            GpuTexture* haze = effectTarget(QStringLiteral("smokeHaze"),
                                            reduced(target, kSmokeHazeDivisor), TextureFormat::rgba8);
            if (haze != nullptr) {
                encode(kSmokeHaze, source, nullptr, nullptr, *haze, uniforms, false);
            }
            encode(function, source, haze, nullptr, target, uniforms, showBezel);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace lumora
