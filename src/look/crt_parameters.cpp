#include "look/crt_parameters.h"

#include "look/visual_palette.h"

#include <cmath>

namespace lumora {

const std::vector<NamedPhosphor>& RetroTerminalParameters::phosphors() {
    static const std::vector<NamedPhosphor> list = {
        {QStringLiteral("Verde"), {0.0f, 0.8f, 0.6f}},
        {QStringLiteral("Âmbar"), {1.0f, 0.69f, 0.0f}},
        {QStringLiteral("Branco"), {0.92f, 0.94f, 0.96f}},
        {QStringLiteral("Azul"), {0.44f, 0.72f, 1.0f}},
    };
    return list;
}

std::vector<float> GlitchyParameters::uniforms(Float2 resolution, float time,
                                               float intensity) const {
    return {resolution.x, resolution.y, time,     std::floor(time * 60.0f),
            duration,     amount,       intensity};
}

std::vector<float> CubesParameters::uniforms(Float2 resolution, float time, float intensity) const {
    return {resolution.x,      resolution.y,        time,     speed, cubeSize, cubeBrightness,
            cubeRotationSpeed, cameraRotationSpeed, intensity};
}

std::vector<float> SmokeAndGhostParameters::uniforms(Float2 resolution, float time,
                                                     float intensity) const {
    return {resolution.x, resolution.y,   time,     targetLuminance,
            smokeRadius,  smokeIntensity, alphaMax, intensity};
}

std::vector<float> CRTLottesParameters::uniforms(Float2 resolution, float intensity) const {
    return {resolution.x, resolution.y, scale, warpStrength, minVignette,
            thin,         blur,         mask,  intensity};
}

Float3 CRTParameters::defaultBezelColor() {
    static const Float3 color = VisualPalette::sRGB(kDefaultBezelHex, kDefaultBezelHex);
    return color;
}

Float2 CRTParameters::curveFor(float curvature) {
    float c = curvature;
    if (c <= 0) {
        c = 0;
    } else if (c > 1) {
        c = 1;
    }
    return {20.0f - 17.0f * c, 17.0f - 14.5f * c};
}

std::optional<std::vector<float>> CRTParameters::standaloneUniforms(CRTEffect effect,
                                                                    Float2 resolution, float time,
                                                                    float intensity,
                                                                    bool motion) const {
    const float rx = resolution.x;
    const float ry = resolution.y;
    const float t = motion ? time : 0.0f;
    const float i = intensity;
    switch (effect) {
        case CRTEffect::off:
        case CRTEffect::crt:
        case CRTEffect::tft:
        case CRTEffect::both:
        case CRTEffect::realisticPhosphor:
            return std::nullopt;
        case CRTEffect::negative:
            return std::vector<float>{rx, ry, i};
        case CRTEffect::sinInterference:
        case CRTEffect::snow:
        case CRTEffect::mnoise:
            return std::vector<float>{rx, ry, t, i};
        case CRTEffect::dither:
            return std::vector<float>{rx, ry, dither.levels, i};
        case CRTEffect::betterCrt:
            return std::vector<float>{rx, ry, betterCrt.warp, betterCrt.scan, i};
        case CRTEffect::retroTerminal:
            return std::vector<float>{rx,
                                      ry,
                                      retroTerminal.warp,
                                      retroTerminal.scan,
                                      retroTerminal.phosphor.x,
                                      retroTerminal.phosphor.y,
                                      retroTerminal.phosphor.z,
                                      i};
        case CRTEffect::matrixRain:
            return std::vector<float>{rx, ry, t, matrixRain.speed, matrixRain.blackBlendThreshold,
                                      i};
        case CRTEffect::glow:
            return std::vector<float>{rx, ry, glow.dimCutoff, glow.brightCutoff, i};
        case CRTEffect::glowRgbSplit:
            return std::vector<float>{rx,
                                      ry,
                                      t,
                                      glowRgbSplit.dimCutoff,
                                      glowRgbSplit.brightCutoff,
                                      glowRgbSplit.aberrationFactor,
                                      i};
        case CRTEffect::starfield:
            return std::vector<float>{
                rx, ry, t, starfield.repeats, starfield.layers, starfield.threshold, i};
        case CRTEffect::starfieldColors:
            return std::vector<float>{rx,
                                      ry,
                                      t,
                                      starfieldColors.repeats,
                                      starfieldColors.layers,
                                      starfieldColors.threshold,
                                      i};
        case CRTEffect::glitchy:
            return glitchy.uniforms(resolution, t, i);
        case CRTEffect::galaxy:
            return std::vector<float>{rx, ry, t, galaxy.brightnessThreshold, i};
        case CRTEffect::fireworks:
            return std::vector<float>{rx,
                                      ry,
                                      t,
                                      fireworks.numExplosions,
                                      fireworks.numParticles,
                                      fireworks.blackBlendThreshold,
                                      i};
        case CRTEffect::cubes:
            return cubes.uniforms(resolution, t, i);
        case CRTEffect::smokeAndGhost:
            return smokeAndGhost.uniforms(resolution, t, i);
        case CRTEffect::crtLottes:
            return crtLottes.uniforms(resolution, i);
    }
    return std::nullopt;
}

std::vector<float> CRTParameters::crtUniforms(Float2 resolution, float time, float intensity,
                                              bool motion) const {
    return {resolution.x,
            resolution.y,
            motion ? time : 0.0f,
            intensity,
            curve.x,
            curve.y,
            colorFringingSpread,
            ghostingSpread,
            ghostingStrength,
            darkenMix,
            vignetteSpread,
            vignetteBrightness,
            tint.x,
            tint.y,
            tint.z,
            scanLinesStrength,
            scanLinesVariance,
            scanLinesPeriod,
            apertureGrilleStrength,
            apertureGrillePeriod,
            motion ? flickerStrength : 0.0f,
            flickerFrequency,
            noiseContentStrength,
            noiseUniformStrength,
            bloomSpread,
            bloomStrength,
            backgroundOpacity,
            maskOutsideBounds ? 1.0f : 0.0f};
}

std::vector<float> CRTParameters::neutralCrtUniforms(Float2 resolution) const {
    return crtUniforms(resolution, 0.0f, 0.0f, false);
}

std::vector<float> CRTParameters::tftUniforms(Float2 resolution, float intensity) const {
    return {resolution.x, resolution.y, tftPixelSize, tftStrength * intensity};
}

std::vector<float> phosphorUniforms(const RealisticPhosphorParameters& p, Float2 resolution,
                                    double time, float intensity, bool motion,
                                    const PhosphorHistory& history) {
    const float seconds = std::isfinite(time) ? static_cast<float>(time) : 0.0f;
    bool hasDelta = false;
    float delta = 0.0f;
    if (motion && !history.suppressed && history.previousTime && std::isfinite(time) &&
        time >= *history.previousTime) {
        hasDelta = true;
        delta = static_cast<float>(std::max(0.0, time - *history.previousTime));
    }
    return {resolution.x,
            resolution.y,
            seconds,
            delta,
            intensity,
            p.phosphor.x,
            p.phosphor.y,
            p.phosphor.z,
            p.background.x,
            p.background.y,
            p.background.z,
            p.virtualRows,
            p.scanStrength,
            p.bloom,
            p.persistence,
            p.noise,
            p.flicker,
            p.jitter,
            p.curvature,
            p.rasterMode,
            p.brightness,
            p.maskStrength,
            motion ? 1.0f : 0.0f,
            hasDelta ? 1.0f : 0.0f,
            p.rollingStrength,
            p.rollingSpeed,
            0.0f,
            p.overdrive,
            p.overdriveKnee,
            p.horizontalSync,
            p.horizontalSyncSpeed,
            p.horizontalSyncWidth,
            p.bloomStyle};
}

}  // namespace lumora
