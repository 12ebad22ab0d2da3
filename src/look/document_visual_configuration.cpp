#include "look/document_visual_configuration.h"

#include "look/closed_range.h"
#include "look/json_coding.h"
#include "look/visual_palette.h"

#include <algorithm>
#include <cmath>

namespace lumora {

namespace {

using base::json::Value;
using look_json::utf8;

constexpr ClosedRange<double> kUnit{0.0, 1.0};
constexpr ClosedRange<double> kTransitionDuration{0.0, 10.0};
constexpr ClosedRange<double> kSecondsPerSlide{0.1, 3600.0};

std::map<QString, double> finiteValues(const std::map<QString, double>& values) {
    std::map<QString, double> result;
    for (const auto& [key, value] : values) {
        if (std::isfinite(value)) {
            result.emplace(key, value);
        }
    }
    return result;
}

// Writes preserved keys after the known members; a preserved key never replaces one.
void addPreserved(Value& object, const PreservedFields& fields) {
    for (const auto& [key, value] : fields) {
        object.emplace(utf8(key), value);
    }
}

}  // namespace

PreservedJson preservedJson(const Value& value) {
    switch (value.type()) {
        case Value::value_t::number_integer:
        case Value::value_t::number_unsigned:
            return value.get<double>();
        case Value::value_t::array: {
            Value array = Value::array();
            for (const Value& element : value) {
                array.push_back(preservedJson(element));
            }
            return array;
        }
        case Value::value_t::object: {
            Value object = Value::object();
            for (const auto& [key, member] : value.items()) {
                object[key] = preservedJson(member);
            }
            return object;
        }
        default:
            return value;
    }
}

PreservedJson mergedJson(const PreservedJson& stored, const PreservedJson& written) {
    if (!stored.is_object() || !written.is_object()) {
        return written;
    }
    Value result = stored;
    for (const auto& [key, member] : written.items()) {
        const auto found = stored.find(key);
        result[key] = found != stored.end() ? mergedJson(*found, member) : member;
    }
    return result;
}

QString DocumentVisualConfigurationError::text() const {
    if (kind == VisualConfigurationErrorKind::unsupportedVersion) {
        return QStringLiteral("unsupportedVersion(%1)").arg(version);
    }
    return QStringLiteral("invalidJSON");
}

// Validation ---------------------------------------------------------------------------

DocumentTransitionConfiguration DocumentTransitionConfiguration::validated() const {
    DocumentTransitionConfiguration result = *this;
    result.duration = kTransitionDuration.repair(duration, 0.0);
    result.values = finiteValues(values);
    return result;
}

ShaderPass DocumentVisualConfiguration::Screen::sanitized(const ShaderPass& pass) {
    ShaderPass result = pass;
    result.intensity = kUnit.repair(pass.intensity, 1.0);
    std::erase_if(result.settings, [](const auto& entry) { return !std::isfinite(entry.second); });
    for (const ShaderKnob& knob : knobs(pass.effect)) {
        if (knob.isColor) {
            continue;
        }
        const auto found = result.settings.find(knob.key);
        if (found != result.settings.end()) {
            found->second = knob.range.clamp(found->second);
        }
    }
    return result;
}

DocumentVisualConfiguration::Screen DocumentVisualConfiguration::Screen::validated() const {
    Screen result = *this;
    result.curvature = kUnit.repair(curvature, 0.41);
    result.bezelDepth = kUnit.repair(bezelDepth, 0.5);
    result.bezelReflectionSoftness = kUnit.repair(bezelReflectionSoftness, 0.5);
    result.glassReflection = kUnit.repair(glassReflection, 0.0);
    result.bezelColor = VisualPalette::normalizedHex(bezelColor, kDefaultBezelHex);
    result.chain = resolvedChain();
    return result;
}

std::vector<ShaderPass> DocumentVisualConfiguration::Screen::resolvedChain() const {
    std::vector<ShaderPass> result;
    result.reserve(chain.size());
    for (const ShaderPass& pass : chain) {
        result.push_back(sanitized(pass));
    }
    return result;
}

CRTParameters DocumentVisualConfiguration::Screen::parameters() const {
    const Screen screen = validated();
    CRTParameters parameters;
    parameters.showBezel = screen.showBezel;
    parameters.bezelDepth = screen.bezelDepth;
    parameters.bezelReflectionSoftness = screen.bezelReflectionSoftness;
    parameters.glassReflection = screen.glassReflection;
    parameters.bezelColor = VisualPalette::sRGB(screen.bezelColor, kDefaultBezelHex);
    parameters.curve = CRTParameters::curveFor(static_cast<float>(screen.curvature));
    return parameters;
}

DocumentVisualConfiguration DocumentVisualConfiguration::validated() const {
    DocumentVisualConfiguration result = *this;
    result.screen = screen.validated();
    for (auto& [key, configuration] : result.transitions) {
        const std::optional<SlideTransition> kind = fromRaw<SlideTransition>(key);
        configuration = kind ? configuration.heldTo(*kind) : configuration.validated();
    }
    result.exportOptions.secondsPerSlide =
        kSecondsPerSlide.repair(exportOptions.secondsPerSlide, 3.0);
    result.customTextColors = customTextColors.validated();
    return result;
}

DocumentVisualConfiguration DocumentVisualConfiguration::merging(
    const std::optional<Screen>& newScreen,
    const std::optional<TransitionConfigurations>& newTransitions,
    const std::optional<Export>& newExport,
    const std::optional<CustomTextColors>& newColors) const {
    DocumentVisualConfiguration result = *this;
    if (newScreen) {
        Screen merged = newScreen->validated();
        merged.opaqueChain = screen.opaqueChain;
        merged.opaqueKnownPasses = screen.opaqueKnownPasses;
        merged.opaqueFields = screen.opaqueFields;
        result.screen = std::move(merged);
    }
    if (newTransitions) {
        for (const auto& [key, given] : *newTransitions) {
            DocumentTransitionConfiguration entry;
            entry.duration = kTransitionDuration.repair(given.duration, 0.0);
            entry.values = finiteValues(given.values);
            const auto existing = transitions.find(key);
            if (existing != transitions.end()) {
                entry.opaqueFields = existing->second.opaqueFields;
                entry.opaqueValues = existing->second.opaqueValues;
            } else {
                entry.opaqueFields = given.opaqueFields;
                entry.opaqueValues = given.opaqueValues;
            }
            result.transitions[key] = std::move(entry);
        }
    }
    if (newExport) {
        result.exportOptions.secondsPerSlide =
            kSecondsPerSlide.repair(newExport->secondsPerSlide, 3.0);
        result.exportOptions.effectInPDF = newExport->effectInPDF;
    }
    if (newColors) {
        result.customTextColors = *newColors;
    }
    return result.validated();
}

// Writing ------------------------------------------------------------------------------

Value DocumentTransitionConfiguration::toJson() const {
    const DocumentTransitionConfiguration valid = validated();
    Value stored = Value::object();
    for (const auto& [key, value] : valid.opaqueValues) {
        stored[utf8(key)] = value;
    }
    for (const auto& [key, value] : valid.values) {
        stored[utf8(key)] = value;
    }
    Value object{{"duration", valid.duration}, {"values", std::move(stored)}};
    addPreserved(object, valid.opaqueFields);
    return object;
}

Value DocumentVisualConfiguration::Screen::toJson() const {
    const Screen valid = validated();
    Value chainArray = Value::array();
    for (const ShaderPass& pass : valid.chain) {
        std::optional<Value> written = pass.toJson();
        if (!written) {
            continue;
        }
        const auto stored = valid.opaqueKnownPasses.find(pass.id);
        chainArray.push_back(stored != valid.opaqueKnownPasses.end()
                                 ? mergedJson(stored->second, *written)
                                 : std::move(*written));
    }
    std::vector<OpaqueChainEntry> unreadable = valid.opaqueChain;
    std::stable_sort(unreadable.begin(), unreadable.end(),
                     [](const auto& a, const auto& b) { return a.index < b.index; });
    for (const OpaqueChainEntry& entry : unreadable) {
        const auto at = std::min<std::size_t>(chainArray.size(),
                                              static_cast<std::size_t>(std::max(0, entry.index)));
        chainArray.insert(chainArray.begin() + static_cast<std::ptrdiff_t>(at), entry.value);
    }
    Value object{{"chain", std::move(chainArray)},
                 {"motion", valid.motion},
                 {"curvature", valid.curvature},
                 {"showBezel", valid.showBezel},
                 {"bezelDepth", valid.bezelDepth},
                 {"bezelColor", utf8(valid.bezelColor)},
                 {"bezelReflectionSoftness", valid.bezelReflectionSoftness},
                 {"glassReflection", valid.glassReflection}};
    addPreserved(object, valid.opaqueFields);
    return object;
}

Value DocumentVisualConfiguration::Export::toJson() const {
    Value object{{"secondsPerSlide", kSecondsPerSlide.repair(secondsPerSlide, 3.0)},
                 {"effectInPDF", effectInPDF}};
    addPreserved(object, opaqueFields);
    return object;
}

Value DocumentVisualConfiguration::toJson() const {
    const DocumentVisualConfiguration valid = validated();
    Value transitionsObject = Value::object();
    for (const auto& [key, value] : valid.opaqueTransitions) {
        transitionsObject[utf8(key)] = value;
    }
    for (const auto& [key, configuration] : valid.transitions) {
        const std::string name = utf8(key);
        const Value written = configuration.toJson();
        const auto preserved = transitionsObject.find(name);
        transitionsObject[name] =
            preserved != transitionsObject.end() ? mergedJson(*preserved, written) : written;
    }
    Value object{{"version", valid.version},
                 {"screen", valid.screen.toJson()},
                 {"transitions", std::move(transitionsObject)},
                 {"export", valid.exportOptions.toJson()}};
    if (valid.customTextColors != CustomTextColors{} || valid.opaqueCustomTextColors) {
        const Value colors = valid.customTextColors.toJson();
        object["customTextColors"] = valid.opaqueCustomTextColors
                                         ? mergedJson(*valid.opaqueCustomTextColors, colors)
                                         : colors;
    }
    addPreserved(object, valid.opaqueFields);
    return object;
}

std::optional<QString> DocumentVisualConfiguration::encodedMetadata() const {
    if (version != 1) {
        return std::nullopt;
    }
    base::json::WriteOptions options;
    options.escapeSlashes = false;
    const std::optional<std::string> text = base::json::write(toJson(), options);
    if (!text) {
        return std::nullopt;
    }
    return QString::fromStdString(*text);
}

}  // namespace lumora
