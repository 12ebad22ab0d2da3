#include "look/transition_effect_setting.h"

#include "look/json_coding.h"
#include "platform/uuid_text.h"

#include <cmath>
#include <utility>

namespace lumora {

namespace {

using ::base::json::Value;

const QString kValuesKey = QStringLiteral("transitionKnobValues");
const QString kPresetsKey = QStringLiteral("transitionPresets");

int id(TransitionEffectSetting::Property property) {
    return static_cast<int>(property);
}

TransitionKnob knob(const char16_t* key, const char16_t* label, double lower, double upper,
                    double standard) {
    return {QString::fromUtf16(key), QString::fromUtf16(label), {lower, upper}, standard};
}

double defaultDuration(SlideTransition transition) {
    return transition == SlideTransition::terminal ? 7.0 : 0.3;
}

std::vector<TransitionPreset> storedPresets(const Defaults& defaults) {
    const std::optional<QByteArray> data = defaults.data(kPresetsKey);
    if (!data) {
        return {};
    }
    const std::optional<Value> parsed = look_json::parse(*data);
    if (!parsed || !parsed->is_array()) {
        return {};
    }
    // Read whole: one unreadable element empties the list.
    std::vector<TransitionPreset> presets;
    for (const Value& element : *parsed) {
        std::optional<TransitionPreset> preset = TransitionPreset::fromJson(element);
        if (!preset) {
            return {};
        }
        presets.push_back(std::move(*preset));
    }
    return presets;
}

}  // namespace

const std::vector<TransitionKnob>& knobs(SlideTransition transition) {
    static const std::map<SlideTransition, std::vector<TransitionKnob>> table = {
        {SlideTransition::phosphor,
         {knob(u"trailDecay", u"Rastro", 5, 40, 18),
          knob(u"beamWidth", u"Feixe", 0.005, 0.08, 0.02)}},
        {SlideTransition::glitch,
         {knob(u"jitterStrength", u"Força do tranco", 0, 0.2, 0.08),
          knob(u"channelSeparation", u"Color Split", 0, 0.04, 0.012)}},
        {SlideTransition::shutdown, {knob(u"flashIntensity", u"Clarão", 0, 2, 0.6)}},
        {SlideTransition::interlace,
         {knob(u"lineCount", u"Linhas", 20, 200, 90),
          knob(u"flickerStrength", u"Cintilação", 0, 0.4, 0.15)}},
        {SlideTransition::snow, {knob(u"noiseIntensity", u"Ruído", 0, 1, 0.85)}},
        {SlideTransition::terminal,
         {knob(u"columns", u"Colunas", 16, 96, 36), knob(u"trailIntensity", u"Rastro", 0, 1, 0.68),
          knob(u"blockSize", u"Bloco", 0.4, 1.6, 1.0), knob(u"rows", u"Linhas", 0, 96, 13)}},
    };
    static const std::vector<TransitionKnob> none;
    const auto found = table.find(transition);
    return found == table.end() ? none : found->second;
}

std::optional<Value> TransitionPreset::toJson() const {
    Value stored = Value::object();
    if (!std::isfinite(duration)) {
        return std::nullopt;
    }
    for (const auto& [key, value] : values) {
        if (!std::isfinite(value)) {
            return std::nullopt;
        }
        stored[look_json::utf8(key)] = value;
    }
    return Value{{"id", look_json::utf8(uuidText(id))},
                 {"transition", look_json::utf8(rawValue(transition))},
                 {"name", look_json::utf8(name)},
                 {"duration", duration},
                 {"values", std::move(stored)},
                 {"isBuiltIn", isBuiltIn}};
}

std::optional<TransitionPreset> TransitionPreset::fromJson(const Value& value) {
    const auto idText = look_json::string(value, "id");
    const auto transitionText = look_json::string(value, "transition");
    const auto name = look_json::string(value, "name");
    const auto duration = ::base::json::number(value, "duration");
    const Value* stored = ::base::json::member(value, "values");
    const auto builtIn = ::base::json::boolean(value, "isBuiltIn");
    if (!idText || !transitionText || !name || !duration || stored == nullptr ||
        !stored->is_object() || !builtIn) {
        return std::nullopt;
    }
    const auto presetID = parseUuid(*idText);
    const auto transition = fromRaw<SlideTransition>(*transitionText);
    if (!presetID || !transition) {
        return std::nullopt;
    }
    TransitionPreset preset{*presetID, *transition, *name, *duration, {}, *builtIn};
    for (const auto& [key, number] : stored->items()) {
        if (!number.is_number()) {
            return std::nullopt;
        }
        preset.values.emplace(look_json::qtext(key), number.get<double>());
    }
    return preset;
}

TransitionEffectSetting::TransitionEffectSetting(Defaults& defaults, bool persistsVisualChanges)
    : defaults_(defaults),
      persistsVisualChanges_(persistsVisualChanges),
      values_(registrar_, id(Property::values), load(defaults)),
      savedPresets_(registrar_, id(Property::savedPresets), storedPresets(defaults)),
      lastAppliedPresetID_(registrar_, id(Property::lastAppliedPresetID), std::nullopt) {}

QString TransitionEffectSetting::durationKey(SlideTransition transition) {
    return rawValue(transition) + QStringLiteral(".duration");
}

QString TransitionEffectSetting::key(SlideTransition transition, const TransitionKnob& knob) {
    return rawValue(transition) + u'.' + knob.key;
}

std::map<QString, double> TransitionEffectSetting::load(const Defaults& defaults) {
    const std::optional<QByteArray> data = defaults.data(kValuesKey);
    if (!data) {
        return {};
    }
    const std::optional<Value> parsed = look_json::parse(*data);
    if (!parsed || !parsed->is_object()) {
        return {};
    }
    std::map<QString, double> values;
    for (const auto& [key, number] : parsed->items()) {
        if (!number.is_number()) {
            return {};
        }
        values.emplace(look_json::qtext(key), number.get<double>());
    }
    return values;
}

double TransitionEffectSetting::value(const TransitionKnob& knob, SlideTransition transition,
                                      const Defaults& defaults) {
    const std::map<QString, double> values = load(defaults);
    const auto found = values.find(key(transition, knob));
    return found != values.end() ? knob.range.repair(found->second, knob.standard) : knob.standard;
}

double TransitionEffectSetting::duration(SlideTransition transition) const {
    const auto& values = values_.get();
    const auto found = values.find(durationKey(transition));
    return found != values.end() ? DocumentTransitionConfiguration::durationRange(transition)
                                       .repair(found->second, defaultDuration(transition))
                                 : defaultDuration(transition);
}

double TransitionEffectSetting::value(const TransitionKnob& knob,
                                      SlideTransition transition) const {
    const auto& values = values_.get();
    const auto found = values.find(key(transition, knob));
    return found != values.end() ? knob.range.repair(found->second, knob.standard) : knob.standard;
}

std::map<QString, double> TransitionEffectSetting::currentValues(SlideTransition transition) const {
    std::map<QString, double> result;
    for (const TransitionKnob& knob : knobs(transition)) {
        result.emplace(knob.key, value(knob, transition));
    }
    return result;
}

void TransitionEffectSetting::store(const QString& key, double value) {
    // A value that is not finite cannot be written as JSON; storing it would make every
    // later save of the whole map fail, so it is refused here.
    if (!std::isfinite(value)) {
        return;
    }
    std::map<QString, double> values = values_.peek();
    values[key] = value;
    values_.set(std::move(values));
    persist();
    changed();
}

void TransitionEffectSetting::setDuration(double seconds, SlideTransition transition) {
    store(durationKey(transition), seconds);
}

void TransitionEffectSetting::set(double value, const TransitionKnob& knob,
                                  SlideTransition transition) {
    store(key(transition, knob), value);
}

TransitionConfigurations TransitionEffectSetting::snapshot() const {
    TransitionConfigurations result;
    for (const SlideTransition transition : allCases<SlideTransition>()) {
        DocumentTransitionConfiguration configuration;
        configuration.duration = transition == SlideTransition::none ? 0.0 : duration(transition);
        for (const TransitionKnob& knob : knobs(transition)) {
            configuration.values.emplace(knob.key, value(knob, transition));
        }
        result.emplace(rawValue(transition), configuration.validated());
    }
    return result;
}

void TransitionEffectSetting::apply(const TransitionConfigurations& configurations) {
    std::map<QString, double> values;
    for (const SlideTransition transition : allCases<SlideTransition>()) {
        const auto found = configurations.find(rawValue(transition));
        if (found == configurations.end() || transition == SlideTransition::none) {
            continue;
        }
        const DocumentTransitionConfiguration entry = found->second.heldTo(transition);
        values[durationKey(transition)] = entry.duration;
        for (const TransitionKnob& knob : knobs(transition)) {
            const auto given = entry.values.find(knob.key);
            double value = knob.standard;
            if (given != entry.values.end()) {
                value = given->second;
            } else if (transition == SlideTransition::terminal && knob.key == u"rows") {
                value = 0;
            }
            values[key(transition, knob)] = knob.range.clamp(value);
        }
    }
    values_.set(std::move(values));
    persist();
    changed();
}

void TransitionEffectSetting::persist() {
    if (!persistsVisualChanges_) {
        return;
    }
    // Values that are not finite have no JSON form: they are left out, never the whole set.
    Value object = Value::object();
    for (const auto& [key, value] : values_.peek()) {
        if (std::isfinite(value)) {
            object[look_json::utf8(key)] = value;
        }
    }
    if (const std::optional<QByteArray> text = look_json::write(object)) {
        defaults_.setValue(kValuesKey, *text);
    }
}

void TransitionEffectSetting::changed() {
    if (didChangeVisual) {
        didChangeVisual();
    }
}

std::array<float, 4> knobUniforms(SlideTransition transition, const Defaults& defaults) {
    std::array<float, 4> uniforms{0, 0, 0, 0};
    const std::vector<TransitionKnob>& list = knobs(transition);
    for (std::size_t i = 0; i < list.size() && i < uniforms.size(); ++i) {
        uniforms[i] =
            static_cast<float>(TransitionEffectSetting::value(list[i], transition, defaults));
    }
    return uniforms;
}

}  // namespace lumora

namespace lumora {

DocumentTransitionConfiguration DocumentTransitionConfiguration::factory(
    SlideTransition transition) {
    DocumentTransitionConfiguration configuration;
    switch (transition) {
        case SlideTransition::none:
            configuration.duration = 0;
            break;
        case SlideTransition::terminal:
            configuration.duration = 7.0;
            break;
        default:
            configuration.duration = 0.3;
    }
    for (const TransitionKnob& knob : knobs(transition)) {
        configuration.values[knob.key] = knob.standard;
    }
    return configuration;
}

ClosedRange<double> DocumentTransitionConfiguration::durationRange(SlideTransition transition) {
    switch (transition) {
        case SlideTransition::none:
            return {0.0, 10.0};
        case SlideTransition::terminal:
            return {0.1, 10.0};
        default:
            return {0.1, 3.0};
    }
}

DocumentTransitionConfiguration DocumentTransitionConfiguration::heldTo(
    SlideTransition transition) const {
    DocumentTransitionConfiguration result = validated();
    result.duration = durationRange(transition).clamp(result.duration);
    for (const TransitionKnob& knob : knobs(transition)) {
        if (const auto found = result.values.find(knob.key); found != result.values.end()) {
            found->second = knob.range.clamp(found->second);
        }
    }
    return result;
}

}  // namespace lumora
