// Every numeric parameter of every screen effect and of the monitor bezel, and the flat
// float arrays ("uniform layouts") the effect shaders read them from.
#pragma once

#include "look/crt_effect.h"
#include "look/vectors.h"

#include <optional>
#include <vector>

namespace lumora {

struct NegativeParameters {
    bool operator==(const NegativeParameters&) const = default;
};
struct SinInterferenceParameters {
    bool operator==(const SinInterferenceParameters&) const = default;
};
struct SnowParameters {
    bool operator==(const SnowParameters&) const = default;
};
struct MNoiseParameters {
    bool operator==(const MNoiseParameters&) const = default;
};

struct DitherParameters {
    float levels = 2;
    bool operator==(const DitherParameters&) const = default;
};

struct BetterCRTParameters {
    float warp = 0.25f;
    float scan = 0.5f;
    bool operator==(const BetterCRTParameters&) const = default;
};

struct NamedPhosphor {
    QString name;
    Float3 color;
};

struct RetroTerminalParameters {
    float warp = 0.25f;
    float scan = 0.5f;
    Float3 phosphor{0.0f, 0.8f, 0.6f};
    bool operator==(const RetroTerminalParameters&) const = default;

    // The named phosphor colours offered by colour knobs: Verde, Âmbar, Branco, Azul.
    static const std::vector<NamedPhosphor>& phosphors();
};

struct MatrixRainParameters {
    float speed = 1.0f;
    float blackBlendThreshold = 0.4f;
    bool operator==(const MatrixRainParameters&) const = default;
};

struct GlowParameters {
    float dimCutoff = 0.35f;
    float brightCutoff = 0.65f;
    bool operator==(const GlowParameters&) const = default;
};

struct GlowRGBSplitParameters {
    float dimCutoff = 0.35f;
    float brightCutoff = 0.65f;
    float aberrationFactor = 0.05f;
    bool operator==(const GlowRGBSplitParameters&) const = default;
};

struct StarfieldParameters {
    float repeats = 30;
    float layers = 21;
    float threshold = 0.15f;
    bool operator==(const StarfieldParameters&) const = default;
};

struct StarfieldColorsParameters {
    float repeats = 30;
    float layers = 21;
    float threshold = 0.15f;
    bool operator==(const StarfieldColorsParameters&) const = default;
};

struct GlitchyParameters {
    float duration = 10;
    float amount = 0.1f;
    bool operator==(const GlitchyParameters&) const = default;
    std::vector<float> uniforms(Float2 resolution, float time, float intensity) const;
};

struct GalaxyParameters {
    float brightnessThreshold = 0.1f;
    bool operator==(const GalaxyParameters&) const = default;
};

struct FireworksParameters {
    float numExplosions = 3;
    float numParticles = 42;
    float blackBlendThreshold = 0.4f;
    bool operator==(const FireworksParameters&) const = default;
};

struct CubesParameters {
    float speed = 0.2f;
    float cubeSize = 1.0f;
    float cubeBrightness = 1.0f;
    float cubeRotationSpeed = 2.8f;
    float cameraRotationSpeed = 0.1f;
    bool operator==(const CubesParameters&) const = default;
    std::vector<float> uniforms(Float2 resolution, float time, float intensity) const;
};

struct SmokeAndGhostParameters {
    float targetLuminance = 0.18f;
    float smokeRadius = 0.011f;
    float smokeIntensity = 0.2f;
    float alphaMax = 0.5f;
    bool operator==(const SmokeAndGhostParameters&) const = default;
    std::vector<float> uniforms(Float2 resolution, float time, float intensity) const;
};

struct CRTLottesParameters {
    float scale = 1.0f / 3.0f;
    float warpStrength = 1.0f;
    float minVignette = 0.5f;
    float thin = 0.75f;
    float blur = -2.75f;
    float mask = 0.65f;
    bool operator==(const CRTLottesParameters&) const = default;
    std::vector<float> uniforms(Float2 resolution, float intensity) const;
};

struct RealisticPhosphorParameters {
    Float3 phosphor{0.0f, 0.8f, 0.4f};
    Float3 background{0.0f, 0.02f, 0.09f};
    float virtualRows = 400;
    float scanStrength = 0.35f;
    float bloom = 0.65f;
    float persistence = 0.12f;
    float noise = 0.03f;
    float flicker = 0.02f;
    float jitter = 0.01f;
    float curvature = 0.12f;
    float rasterMode = 1;
    float brightness = 1.1f;
    float maskStrength = 0.25f;
    float rollingStrength = 0.35f;
    float rollingSpeed = 0.16f;
    float overdrive = 0;
    float overdriveKnee = 0.2f;
    float horizontalSync = 0;
    float horizontalSyncSpeed = 0.12f;
    float horizontalSyncWidth = 0.012f;
    float bloomStyle = 0;
    bool operator==(const RealisticPhosphorParameters&) const = default;
};

struct CRTParameters {
    bool showBezel = false;
    double bezelDepth = 0.5;
    Float3 bezelColor = defaultBezelColor();
    double bezelReflectionSoftness = 0.5;
    double glassReflection = 0.0;
    Float2 curve{13, 11};
    float colorFringingSpread = 0.1f;
    float ghostingSpread = 0.75f;
    float ghostingStrength = 0.1f;
    float darkenMix = 0.4f;
    float vignetteSpread = 0.4f;
    float vignetteBrightness = 20.0f;
    Float3 tint{0.93f, 1.0f, 0.96f};
    float scanLinesStrength = 0.2f;
    float scanLinesVariance = 0.35f;
    float scanLinesPeriod = 4.0f;
    float apertureGrilleStrength = 0.3f;
    float apertureGrillePeriod = 2.0f;
    float flickerStrength = 0.04f;
    float flickerFrequency = 15.0f;
    float noiseContentStrength = 0.25f;
    float noiseUniformStrength = 0.25f;
    float bloomSpread = 8.0f;
    float bloomStrength = 0.004f;
    float backgroundOpacity = 1.0f;
    bool maskOutsideBounds = true;
    float tftPixelSize = 4.0f;
    float tftStrength = 0.5f;
    NegativeParameters negative;
    SinInterferenceParameters sinInterference;
    DitherParameters dither;
    BetterCRTParameters betterCrt;
    RetroTerminalParameters retroTerminal;
    MatrixRainParameters matrixRain;
    GlowParameters glow;
    GlowRGBSplitParameters glowRgbSplit;
    SnowParameters snow;
    StarfieldParameters starfield;
    StarfieldColorsParameters starfieldColors;
    MNoiseParameters mnoise;
    GlitchyParameters glitchy;
    GalaxyParameters galaxy;
    FireworksParameters fireworks;
    CubesParameters cubes;
    SmokeAndGhostParameters smokeAndGhost;
    CRTLottesParameters crtLottes;
    RealisticPhosphorParameters realisticPhosphor;

    bool operator==(const CRTParameters&) const = default;

    static Float3 defaultBezelColor();
    // The screen curve for a curvature fraction (clamped to 0…1; NaN passes through).
    static Float2 curveFor(float curvature);

    // The standalone layout of `effect`; none for off, crt, tft, both and realisticPhosphor.
    // `time` is the animation time when motion is on; with motion off every time slot is 0.
    std::optional<std::vector<float>> standaloneUniforms(CRTEffect effect, Float2 resolution,
                                                         float time, float intensity,
                                                         bool motion) const;
    // The 28-float layout of the crt effect.
    std::vector<float> crtUniforms(Float2 resolution, float time, float intensity,
                                   bool motion) const;
    // The same layout with time, intensity and flicker at 0: drawn for "both", for
    // effects without a layout of their own and for a chain with nothing active.
    std::vector<float> neutralCrtUniforms(Float2 resolution) const;
    // The 4-float layout of the tft effect.
    std::vector<float> tftUniforms(Float2 resolution, float intensity) const;
};

// What the renderer remembers of one phosphor pass between frames.
struct PhosphorHistory {
    std::optional<double> previousTime;  // when this pass identity was last drawn
    bool suppressed = false;             // temporal history is ignored for this frame
};

inline constexpr int kPhosphorUniformCount = 33;

// The 33-float layout of the realisticPhosphor effect; slot 26 (palette link) is 0.
std::vector<float> phosphorUniforms(const RealisticPhosphorParameters& parameters,
                                    Float2 resolution, double time, float intensity, bool motion,
                                    const PhosphorHistory& history);

}  // namespace lumora
