// The effect chain: ordered shader passes with their knob values, the knob table of every
// effect, packing a pass into the uniform array its shader reads, writing the deck palette
// into a chain, and saved chain presets.
#pragma once

#include <QString>
#include <QUuid>

#include "base/json.h"
#include "look/closed_range.h"
#include "look/crt_parameters.h"
#include "look/visual_palette.h"

#include <map>
#include <optional>
#include <vector>

namespace lumora {

// Stored knob values: a plain knob under its key, a colour knob under key+"R", "G", "B".
using KnobSettings = std::map<QString, float>;

struct ShaderKnob {
    QString key;
    QString label;
    int index = 0;  // first slot of the effect's uniform array the value overwrites
    ClosedRange<float> range;
    float standard = 0;
    bool isColor = false;  // covers slots index, index+1, index+2 with red, green, blue
    bool operator==(const ShaderKnob&) const = default;
};

// The knobs of an effect, in the order their controls are listed; empty for off and for
// effects that always draw with their built-in parameters.
const std::vector<ShaderKnob>& knobs(CRTEffect effect);

struct ShaderPass {
    QUuid id;
    CRTEffect effect = CRTEffect::off;
    bool isOn = true;
    double intensity = 1.0;
    KnobSettings settings;

    bool operator==(const ShaderPass&) const = default;

    // Writes the stored knob values of this pass into an already packed uniform array,
    // unclamped; keys that are no knob of the effect and slots past the end are skipped.
    void applySettings(std::vector<float>& uniforms) const;
    // The stored colour of a colour knob, or `defaults` unless all three keys are stored.
    Float3 color(const ShaderKnob& knob, Float3 defaults) const;
    void setColor(const ShaderKnob& knob, Float3 color);

    // {"id", "effect", "isOn", "intensity", "settings"}; no result for a pass holding a
    // value that is not finite.
    std::optional<base::json::Value> toJson() const;
    // All five keys are required; other keys are ignored.
    static std::optional<ShaderPass> fromJson(const base::json::Value& value);
};

// The passes a renderer draws: switched on and not off, in chain order.
std::vector<ShaderPass> active(const std::vector<ShaderPass>& chain);

// A copy of the chain with the deck palette written into the passes: the transition
// colours into the first active pass, the phosphor colour into every retroTerminal and
// realisticPhosphor pass, and the background and palette link into every
// realisticPhosphor pass.
std::vector<ShaderPass> resolvingPalette(const std::vector<ShaderPass>& chain,
                                         const VisualPalette& palette);

// Which layout a packed pass uses, and so which fragment function draws it: standalone
// and tft passes use the effect's raw value + "Fragment", crt and neutral ones
// "crtFragment", phosphor passes the three phosphor functions of the renderer.
enum class UniformLayout { standalone, crt, tft, neutral, phosphor };

// One pass packed for its fragment function.
struct PackedPass {
    UniformLayout layout = UniformLayout::neutral;
    std::vector<float> uniforms;  // constant buffer 0
    float bezel = 0;              // constant buffer 1: the bezel switch of crt and standalone
    bool operator==(const PackedPass&) const = default;
};

// Packs a pass the way the GPU renderer draws it. `standaloneFunctionAvailable` tells
// whether the effect's own standalone function could be loaded. A realisticPhosphor pass
// is packed into the phosphor layout, whose fragment function names are the renderer's.
PackedPass packPass(const ShaderPass& pass, const CRTParameters& parameters, Float2 resolution,
                    float time, bool motion, bool standaloneFunctionAvailable = true,
                    const PhosphorHistory& history = {});
// The single pass drawn when a chain has no active pass.
PackedPass packNeutralPass(const CRTParameters& parameters, Float2 resolution);

// A saved effect chain.
struct EffectPreset {
    QUuid id;
    QString name;
    std::vector<ShaderPass> passes;
    std::optional<VisualPalette> palette;

    bool operator==(const EffectPreset&) const = default;

    std::optional<base::json::Value> toJson() const;
    // Passes are read strictly: one unreadable pass fails the whole preset.
    static std::optional<EffectPreset> fromJson(const base::json::Value& value);
};

// Stored chain data (a JSON array of passes), read element by element.
std::vector<ShaderPass> decodeChain(const QByteArray& data);
// The chain as a JSON array; no result when a pass cannot be written.
std::optional<base::json::Value> encodeChain(const std::vector<ShaderPass>& chain);

}  // namespace lumora
