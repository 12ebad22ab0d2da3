#include "look/effect_chain.h"

#include "look/json_coding.h"
#include "platform/uuid_text.h"

#include <cmath>
#include <limits>

namespace lumora {

namespace {

using base::json::Value;
using look_json::floatNumber;
using look_json::qtext;
using look_json::utf8;

ShaderKnob plain(const char16_t* key, const char16_t* label, int index, float lower, float upper,
                 float standard) {
    return {
        QString::fromUtf16(key), QString::fromUtf16(label), index, {lower, upper}, standard, false};
}

ShaderKnob colour(const char16_t* key, const char16_t* label, int index) {
    return {QString::fromUtf16(key), QString::fromUtf16(label), index, {0, 1}, 0, true};
}

// One list per effect, indexed by the effect's position minus one.
const std::vector<std::vector<ShaderKnob>>& knobTable() {
    static const std::vector<std::vector<ShaderKnob>> table = [] {
        std::vector<std::vector<ShaderKnob>> lists(allCases<CRTEffect>().size() - 1);
        const auto at = [&](CRTEffect effect) -> std::vector<ShaderKnob>& {
            return lists[static_cast<std::size_t>(position(effect) - 1)];
        };
        at(CRTEffect::crt) = {
            plain(u"scanLinesStrength", u"Varredura", 15, 0, 1, 0.2f),
            plain(u"apertureGrilleStrength", u"Grade", 18, 0, 1, 0.3f),
            plain(u"bloomSpread", u"Brilho", 24, 0, 24, 8),
            plain(u"noiseContentStrength", u"Ruído", 22, 0, 1, 0.25f),
        };
        at(CRTEffect::tft) = {
            plain(u"pixelSize", u"Pixel", 2, 2, 16, 4),
            plain(u"strength", u"Grade", 3, 0, 1, 0.5f),
        };
        at(CRTEffect::dither) = {plain(u"levels", u"Níveis", 2, 2, 16, 2)};
        at(CRTEffect::betterCrt) = {
            plain(u"warp", u"Curvatura", 2, 0, 1, 0.25f),
            plain(u"scan", u"Varredura", 3, 0, 1, 0.5f),
        };
        at(CRTEffect::retroTerminal) = {
            plain(u"warp", u"Curvatura", 2, 0, 1, 0.25f),
            plain(u"scan", u"Varredura", 3, 0, 1, 0.5f),
            colour(u"phosphor", u"Fósforo", 4),
        };
        at(CRTEffect::glow) = {
            plain(u"dimCutoff", u"Limiar", 2, 0, 1, 0.3f),
            plain(u"brightCutoff", u"Realce", 3, 0, 1, 0.6f),
        };
        at(CRTEffect::cubes) = {
            plain(u"speed", u"Velocidade", 3, 0, 1, 0.2f),
            plain(u"cubeBrightness", u"Brilho", 5, 0, 2, 1),
        };
        at(CRTEffect::smokeAndGhost) = {
            plain(u"targetLuminance", u"Limiar", 3, 0, 0.6f, 0.18f),
            plain(u"smokeRadius", u"Alcance", 4, 0, 0.05f, 0.011f),
        };
        at(CRTEffect::realisticPhosphor) = {
            colour(u"phosphor", u"Fósforo", 5),
            colour(u"background", u"Fundo", 8),
            plain(u"virtualRows", u"Linhas", 11, 1, 2000, 400),
            plain(u"scanStrength", u"Scan Strength", 12, 0, 1, 0.35f),
            plain(u"bloom", u"Brilho", 13, 0, 4, 0.65f),
            plain(u"persistence", u"Persistência", 14, 0, 2, 0.12f),
            plain(u"noise", u"Ruído", 15, 0, 1, 0.03f),
            plain(u"flicker", u"Cintilação", 16, 0, 1, 0.02f),
            plain(u"jitter", u"Instabilidade", 17, 0, 1, 0.01f),
            plain(u"curvature", u"Curvatura", 18, 0, 1, 0.12f),
            plain(u"rasterMode", u"Raster", 19, 0, 3, 1),
            plain(u"brightness", u"Luminosidade", 20, 0, 4, 1.1f),
            plain(u"maskStrength", u"Máscara", 21, 0, 1, 0.25f),
            plain(u"rollingStrength", u"Faixa móvel", 24, 0, 1, 0.35f),
            plain(u"rollingSpeed", u"Velocidade", 25, 0.03f, 0.5f, 0.16f),
            plain(u"overdrive", u"Overdrive", 27, 0, 1, 0),
            plain(u"overdriveKnee", u"Limiar", 28, 0, 0.8f, 0.2f),
            plain(u"horizontalSync", u"HSync", 29, 0, 1, 0),
            plain(u"horizontalSyncSpeed", u"HSync Speed", 30, 0.03f, 0.5f, 0.12f),
            plain(u"horizontalSyncWidth", u"HSync Width", 31, 0.002f, 0.08f, 0.012f),
            plain(u"bloomStyle", u"Halation", 32, 0, 1, 0),
        };
        return lists;
    }();
    return table;
}

QString componentKey(const QString& key, char16_t component) {
    return key + QChar(component);
}

void setTriple(KnobSettings& settings, const QString& key, Float3 color) {
    settings[componentKey(key, u'R')] = color.x;
    settings[componentKey(key, u'G')] = color.y;
    settings[componentKey(key, u'B')] = color.z;
}

}  // namespace

const std::vector<ShaderKnob>& knobs(CRTEffect effect) {
    static const std::vector<ShaderKnob> none;
    const int index = position(effect) - 1;
    const auto& table = knobTable();
    if (index < 0 || index >= static_cast<int>(table.size())) {
        return none;
    }
    return table[static_cast<std::size_t>(index)];
}

void ShaderPass::applySettings(std::vector<float>& uniforms) const {
    const auto size = static_cast<qsizetype>(uniforms.size());
    for (const ShaderKnob& knob : knobs(effect)) {
        if (!knob.isColor) {
            const auto found = settings.find(knob.key);
            if (found != settings.end() && knob.index < size) {
                uniforms[static_cast<std::size_t>(knob.index)] = found->second;
            }
            continue;
        }
        const auto r = settings.find(componentKey(knob.key, u'R'));
        const auto g = settings.find(componentKey(knob.key, u'G'));
        const auto b = settings.find(componentKey(knob.key, u'B'));
        if (r != settings.end() && g != settings.end() && b != settings.end() &&
            knob.index + 2 < size) {
            const auto slot = static_cast<std::size_t>(knob.index);
            uniforms[slot] = r->second;
            uniforms[slot + 1] = g->second;
            uniforms[slot + 2] = b->second;
        }
    }
}

Float3 ShaderPass::color(const ShaderKnob& knob, Float3 defaults) const {
    const auto r = settings.find(componentKey(knob.key, u'R'));
    const auto g = settings.find(componentKey(knob.key, u'G'));
    const auto b = settings.find(componentKey(knob.key, u'B'));
    if (r == settings.end() || g == settings.end() || b == settings.end()) {
        return defaults;
    }
    return {r->second, g->second, b->second};
}

void ShaderPass::setColor(const ShaderKnob& knob, Float3 color) {
    setTriple(settings, knob.key, color);
}

std::optional<Value> ShaderPass::toJson() const {
    if (!std::isfinite(intensity)) {
        return std::nullopt;
    }
    Value stored = Value::object();
    for (const auto& [key, value] : settings) {
        if (!std::isfinite(value)) {
            return std::nullopt;
        }
        stored[utf8(key)] = floatNumber(value);
    }
    return Value{{"id", utf8(uuidText(id))},
                 {"effect", utf8(rawValue(effect))},
                 {"isOn", isOn},
                 {"intensity", intensity},
                 {"settings", std::move(stored)}};
}

std::optional<ShaderPass> ShaderPass::fromJson(const Value& value) {
    const std::optional<QString> idText = look_json::string(value, "id");
    const std::optional<QString> effectText = look_json::string(value, "effect");
    const std::optional<bool> on = base::json::boolean(value, "isOn");
    const std::optional<double> strength = base::json::number(value, "intensity");
    const Value* stored = base::json::member(value, "settings");
    if (!idText || !effectText || !on || !strength || stored == nullptr || !stored->is_object()) {
        return std::nullopt;
    }
    const std::optional<QUuid> id = parseUuid(*idText);
    const std::optional<CRTEffect> effect = fromRaw<CRTEffect>(*effectText);
    if (!id || !effect) {
        return std::nullopt;
    }
    ShaderPass pass{*id, *effect, *on, *strength, {}};
    for (const auto& [key, number] : stored->items()) {
        std::optional<float> knobValue = look_json::toFloat(number);
        if (!knobValue && number.is_number()) {
            // Beyond the 32-bit range: the nearest value a knob can hold, which validation
            // then brings into the knob's own range.
            knobValue = std::copysign(std::numeric_limits<float>::max(), number.get<double>());
        }
        if (!knobValue) {
            return std::nullopt;
        }
        pass.settings[qtext(key)] = *knobValue;
    }
    return pass;
}

std::vector<ShaderPass> active(const std::vector<ShaderPass>& chain) {
    std::vector<ShaderPass> result;
    for (const ShaderPass& pass : chain) {
        if (pass.isOn && pass.effect != CRTEffect::off) {
            result.push_back(pass);
        }
    }
    return result;
}

std::vector<ShaderPass> resolvingPalette(const std::vector<ShaderPass>& chain,
                                         const VisualPalette& palette) {
    const QString black = QStringLiteral("#000000");
    const Float3 accent =
        VisualPalette::sRGB(VisualPalette::normalizedHex(palette.accent, kDefaultAccentHex), black);
    const QString backgroundText =
        palette.background.isEmpty() ? kDefaultBackgroundHex : palette.background;
    const Float3 background = VisualPalette::sRGB(
        VisualPalette::normalizedHex(backgroundText, kDefaultBackgroundHex), black);

    std::vector<ShaderPass> result = chain;
    bool leadFound = false;
    for (ShaderPass& pass : result) {
        if (!leadFound && pass.isOn && pass.effect != CRTEffect::off) {
            leadFound = true;
            setTriple(pass.settings, QStringLiteral("transitionForeground"), accent);
            setTriple(pass.settings, QStringLiteral("transitionBackground"), background);
        }
        if (pass.effect == CRTEffect::retroTerminal ||
            pass.effect == CRTEffect::realisticPhosphor) {
            setTriple(pass.settings, QStringLiteral("phosphor"), accent);
        }
        if (pass.effect == CRTEffect::realisticPhosphor) {
            setTriple(pass.settings, QStringLiteral("background"), background);
            pass.settings[QStringLiteral("paletteLinked")] = 1.0f;
        }
    }
    return result;
}

PackedPass packPass(const ShaderPass& pass, const CRTParameters& parameters, Float2 resolution,
                    float time, bool motion, bool standaloneFunctionAvailable,
                    const PhosphorHistory& history) {
    const auto intensity = static_cast<float>(pass.intensity);
    const float bezel = parameters.showBezel ? 1.0f : 0.0f;
    if (pass.effect == CRTEffect::realisticPhosphor) {
        PackedPass packed{UniformLayout::phosphor,
                          phosphorUniforms(parameters.realisticPhosphor, resolution, time,
                                           intensity, motion, history),
                          0.0f};
        pass.applySettings(packed.uniforms);
        const auto linked = pass.settings.find(QStringLiteral("paletteLinked"));
        packed.uniforms[26] = linked != pass.settings.end() ? linked->second : 0.0f;
        return packed;
    }
    PackedPass packed;
    if (standaloneFunctionAvailable) {
        if (auto uniforms =
                parameters.standaloneUniforms(pass.effect, resolution, time, intensity, motion)) {
            packed = {UniformLayout::standalone, std::move(*uniforms), bezel};
        }
    }
    if (packed.uniforms.empty()) {
        if (pass.effect == CRTEffect::crt) {
            packed = {UniformLayout::crt,
                      parameters.crtUniforms(resolution, time, intensity, motion), bezel};
        } else if (pass.effect == CRTEffect::tft) {
            packed = {UniformLayout::tft, parameters.tftUniforms(resolution, intensity), 0.0f};
        } else {
            return packNeutralPass(parameters, resolution);
        }
    }
    pass.applySettings(packed.uniforms);
    return packed;
}

PackedPass packNeutralPass(const CRTParameters& parameters, Float2 resolution) {
    return {UniformLayout::neutral, parameters.neutralCrtUniforms(resolution), 0.0f};
}

std::optional<Value> EffectPreset::toJson() const {
    std::optional<Value> chain = encodeChain(passes);
    if (!chain) {
        return std::nullopt;
    }
    Value object{{"id", utf8(uuidText(id))}, {"name", utf8(name)}, {"passes", std::move(*chain)}};
    if (palette) {
        object["palette"] = palette->toJson();
    }
    return object;
}

std::optional<EffectPreset> EffectPreset::fromJson(const Value& value) {
    const std::optional<QString> idText = look_json::string(value, "id");
    const std::optional<QString> name = look_json::string(value, "name");
    const Value* passes = base::json::member(value, "passes");
    if (!idText || !name || passes == nullptr || !passes->is_array()) {
        return std::nullopt;
    }
    const std::optional<QUuid> id = parseUuid(*idText);
    if (!id) {
        return std::nullopt;
    }
    EffectPreset preset{*id, *name, {}, std::nullopt};
    for (const Value& element : *passes) {
        std::optional<ShaderPass> pass = ShaderPass::fromJson(element);
        if (!pass) {
            return std::nullopt;
        }
        preset.passes.push_back(std::move(*pass));
    }
    const Value* palette = base::json::member(value, "palette");
    if (palette != nullptr && !palette->is_null()) {
        preset.palette = VisualPalette::fromJson(*palette);
        if (!preset.palette) {
            return std::nullopt;
        }
    }
    return preset;
}

std::vector<ShaderPass> decodeChain(const QByteArray& data) {
    return look_json::decodeSurviving<ShaderPass>(data, &ShaderPass::fromJson);
}

std::optional<Value> encodeChain(const std::vector<ShaderPass>& chain) {
    Value array = Value::array();
    for (const ShaderPass& pass : chain) {
        std::optional<Value> object = pass.toJson();
        if (!object) {
            return std::nullopt;
        }
        array.push_back(std::move(*object));
    }
    return array;
}

}  // namespace lumora
