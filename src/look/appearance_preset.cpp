#include "look/appearance_preset.h"

#include "look/json_coding.h"
#include "platform/uuid_text.h"

#include <cmath>

namespace lumora {

namespace {

using ::base::json::Value;
using look_json::qtext;
using look_json::utf8;

std::optional<Value> numbersObject(const std::map<QString, double>& values) {
    Value object = Value::object();
    for (const auto& [key, value] : values) {
        if (!std::isfinite(value)) {
            return std::nullopt;
        }
        object[utf8(key)] = value;
    }
    return object;
}

std::optional<std::map<QString, double>> numbersMap(const Value& object) {
    if (!object.is_object()) {
        return std::nullopt;
    }
    std::map<QString, double> values;
    for (const auto& [key, value] : object.items()) {
        if (!value.is_number()) {
            return std::nullopt;
        }
        values.emplace(qtext(key), value.get<double>());
    }
    return values;
}

// An optional member: absent or null is "not stored"; present with the wrong kind fails.
template <typename T, typename Read>
bool readOptional(const Value& object, const char* key, std::optional<T>& field, Read read) {
    const Value* member = ::base::json::member(object, key);
    if (member == nullptr || member->is_null()) {
        return true;
    }
    field = read(*member);
    return field.has_value();
}

std::optional<double> asNumber(const Value& value) {
    return value.is_number() ? std::optional<double>(value.get<double>()) : std::nullopt;
}

bool finiteOrAbsent(const std::optional<double>& value) {
    return !value || std::isfinite(*value);
}

}  // namespace

const AppearancePreset::EndingSettings& AppearancePreset::EndingSettings::standard() {
    static const EndingSettings settings{
        0.35,
        0.4,
        true,
        true,
        false,
        false,
        std::map<QString, double>{{QStringLiteral("flashIntensity"), 0.6}}};
    return settings;
}

void AppearancePreset::EndingSettings::apply(Slide& slide) const {
    slide.endsPresentationDuration.set(duration);
    slide.endsPresentationDimming.set(dimming);
    slide.endsPresentationDimsBackground.set(dimsBackground);
    slide.endsPresentationDimsContent.set(dimsContent);
    slide.hidesDetails.set(hidesDetails);
    slide.endsPresentationShowsContent.set(showsContent);
}

AppearancePreset::EndingSettings AppearancePreset::EndingSettings::capture(
    const Slide& slide, double defaultDuration,
    std::optional<std::map<QString, double>> transitionValues) {
    EndingSettings settings;
    settings.duration = slide.endsPresentationDuration.get().value_or(defaultDuration);
    settings.dimming = slide.endsPresentationDimming.get().value_or(
        slide.endsPresentationShowsContent.get() ? 0.0 : 0.4);
    settings.dimsBackground = slide.endsPresentationDimsBackground.get();
    settings.dimsContent = slide.endsPresentationDimsContent.get();
    settings.hidesDetails = slide.hidesDetails.get();
    settings.showsContent = slide.endsPresentationShowsContent.get();
    settings.transitionValues = std::move(transitionValues);
    return settings;
}

Value AppearancePreset::EndingSettings::toJson() const {
    Value object{{"duration", duration},
                 {"dimming", dimming},
                 {"dimsBackground", dimsBackground},
                 {"dimsContent", dimsContent},
                 {"hidesDetails", hidesDetails},
                 {"showsContent", showsContent}};
    if (transitionValues) {
        object["transitionValues"] = numbersObject(*transitionValues).value_or(Value::object());
    }
    return object;
}

std::optional<AppearancePreset::EndingSettings> AppearancePreset::EndingSettings::fromJson(
    const Value& value) {
    const auto duration = ::base::json::number(value, "duration");
    const auto dimming = ::base::json::number(value, "dimming");
    const auto dimsBackground = ::base::json::boolean(value, "dimsBackground");
    const auto dimsContent = ::base::json::boolean(value, "dimsContent");
    const auto hidesDetails = ::base::json::boolean(value, "hidesDetails");
    const auto showsContent = ::base::json::boolean(value, "showsContent");
    if (!duration || !dimming || !dimsBackground || !dimsContent || !hidesDetails ||
        !showsContent) {
        return std::nullopt;
    }
    EndingSettings settings{*duration,     *dimming,      *dimsBackground, *dimsContent,
                            *hidesDetails, *showsContent, std::nullopt};
    if (!readOptional(value, "transitionValues", settings.transitionValues, numbersMap)) {
        return std::nullopt;
    }
    return settings;
}

std::optional<Value> AppearancePreset::toJson() const {
    const std::optional<Value> passes = encodeChain(effectPasses);
    const std::optional<Value> values = numbersObject(transitionValues);
    if (!passes || !values || !std::isfinite(transitionDuration) || !finiteOrAbsent(bezelDepth) ||
        !finiteOrAbsent(bezelReflectionSoftness) || !finiteOrAbsent(glassReflection)) {
        return std::nullopt;
    }
    if (endingSettings &&
        (!std::isfinite(endingSettings->duration) || !std::isfinite(endingSettings->dimming) ||
         (endingSettings->transitionValues && !numbersObject(*endingSettings->transitionValues)))) {
        return std::nullopt;
    }
    Value object{{"id", utf8(uuidText(id))},
                 {"name", utf8(name)},
                 {"accent", utf8(accent)},
                 {"background", utf8(background)},
                 {"effectPasses", *passes},
                 {"transition", utf8(rawValue(transition))},
                 {"transitionDuration", transitionDuration},
                 {"transitionValues", *values}};
    if (palette) {
        object["palette"] = palette->toJson();
    }
    if (endingTransition) {
        object["endingTransition"] = utf8(rawValue(*endingTransition));
    }
    if (endingSettings) {
        object["endingSettings"] = endingSettings->toJson();
    }
    if (showBezel) {
        object["showBezel"] = *showBezel;
    }
    if (bezelDepth) {
        object["bezelDepth"] = *bezelDepth;
    }
    if (bezelColor) {
        object["bezelColor"] = utf8(*bezelColor);
    }
    if (bezelReflectionSoftness) {
        object["bezelReflectionSoftness"] = *bezelReflectionSoftness;
    }
    if (glassReflection) {
        object["glassReflection"] = *glassReflection;
    }
    return object;
}

std::optional<AppearancePreset> AppearancePreset::fromJson(const Value& value) {
    const auto idText = look_json::string(value, "id");
    const auto name = look_json::string(value, "name");
    const auto accent = look_json::string(value, "accent");
    const auto background = look_json::string(value, "background");
    const Value* passes = ::base::json::member(value, "effectPasses");
    const auto transitionText = look_json::string(value, "transition");
    const auto duration = ::base::json::number(value, "transitionDuration");
    const Value* values = ::base::json::member(value, "transitionValues");
    if (!idText || !name || !accent || !background || passes == nullptr || !passes->is_array() ||
        !transitionText || !duration || values == nullptr) {
        return std::nullopt;
    }
    const auto presetID = parseUuid(*idText);
    const auto transition = fromRaw<SlideTransition>(*transitionText);
    const auto transitionValues = numbersMap(*values);
    if (!presetID || !transition || !transitionValues) {
        return std::nullopt;
    }
    AppearancePreset preset;
    preset.id = *presetID;
    preset.name = *name;
    preset.accent = *accent;
    preset.background = *background;
    for (const Value& element : *passes) {
        std::optional<ShaderPass> pass = ShaderPass::fromJson(element);
        if (!pass) {
            return std::nullopt;
        }
        preset.effectPasses.push_back(std::move(*pass));
    }
    preset.transition = *transition;
    preset.transitionDuration = *duration;
    preset.transitionValues = *transitionValues;
    preset.endingSettings.reset();
    const bool optionalsRead =
        readOptional(value, "palette", preset.palette, VisualPalette::fromJson) &&
        readOptional(value, "endingTransition", preset.endingTransition,
                     [](const Value& v) {
                         return v.is_string()
                                    ? fromRaw<SlideTransition>(qtext(v.get<std::string>()))
                                    : std::nullopt;
                     }) &&
        readOptional(value, "endingSettings", preset.endingSettings, EndingSettings::fromJson) &&
        readOptional(value, "showBezel", preset.showBezel,
                     [](const Value& v) {
                         return v.is_boolean() ? std::optional<bool>(v.get<bool>()) : std::nullopt;
                     }) &&
        readOptional(value, "bezelDepth", preset.bezelDepth, asNumber) &&
        readOptional(value, "bezelColor", preset.bezelColor,
                     [](const Value& v) {
                         return v.is_string() ? std::optional<QString>(qtext(v.get<std::string>()))
                                              : std::nullopt;
                     }) &&
        readOptional(value, "bezelReflectionSoftness", preset.bezelReflectionSoftness, asNumber) &&
        readOptional(value, "glassReflection", preset.glassReflection, asNumber);
    if (!optionalsRead) {
        return std::nullopt;
    }
    return preset;
}

}  // namespace lumora
