// Reading a document's look leniently: only "version" is required, every other member that
// is missing or unreadable takes its default, and whatever is not recognised is kept in the
// record so that the next write puts it back.
#include "look/document_visual_configuration.h"

#include "look/json_coding.h"

#include <cmath>
#include <limits>

namespace lumora {

namespace {

using base::json::Value;
using look_json::qtext;

bool isKnown(const std::string& key, std::initializer_list<const char*> known) {
    for (const char* name : known) {
        if (key == name) {
            return true;
        }
    }
    return false;
}

PreservedFields unknownMembers(const Value& object, std::initializer_list<const char*> known) {
    PreservedFields fields;
    for (const auto& [key, value] : object.items()) {
        if (!isKnown(key, known)) {
            fields.emplace(qtext(key), preservedJson(value));
        }
    }
    return fields;
}

// "version" as a 64-bit integer: a whole number in range, however it is written.
std::optional<std::int64_t> integerVersion(const Value& object) {
    const Value* found = base::json::member(object, "version");
    if (found == nullptr || !found->is_number()) {
        return std::nullopt;
    }
    if (found->is_number_unsigned()) {
        const auto value = found->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(value);
    }
    if (found->is_number_integer()) {
        return found->get<std::int64_t>();
    }
    // 2^63 is exact as a double; every whole double below it converts without loss.
    constexpr double kLimit = 9223372036854775808.0;
    const double value = found->get<double>();
    if (value != std::trunc(value) || value < -kLimit || value >= kLimit) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(value);
}

// Members of the stored colours that the colour reader does not know: top-level keys other
// than the three roles, and members of each role object other than its two fields.
std::optional<PreservedJson> colourExtras(const Value& stored) {
    if (!stored.is_object()) {
        return std::nullopt;
    }
    Value extras = Value::object();
    for (const auto& [key, value] : stored.items()) {
        if (!isKnown(key, {"text", "strong", "emphasis"})) {
            extras[key] = preservedJson(value);
        }
    }
    for (const CustomTextColors::Role role : CustomTextColors::allRoles) {
        const std::string key = look_json::utf8(rawValue(role));
        const Value* selection = base::json::member(stored, key);
        if (selection == nullptr || !selection->is_object()) {
            continue;
        }
        Value roleExtras = Value::object();
        for (const auto& [member, value] : selection->items()) {
            if (!isKnown(member, {"isEnabled", "color"})) {
                roleExtras[member] = preservedJson(value);
            }
        }
        if (!roleExtras.empty()) {
            extras[key] = std::move(roleExtras);
        }
    }
    if (extras.empty()) {
        return std::nullopt;
    }
    return extras;
}

}  // namespace

std::optional<DocumentTransitionConfiguration> DocumentTransitionConfiguration::fromJson(
    const Value& value) {
    if (!value.is_object()) {
        return std::nullopt;
    }
    DocumentTransitionConfiguration configuration;
    configuration.duration = base::json::number(value, "duration").value_or(0.0);
    const Value* stored = base::json::member(value, "values");
    if (stored != nullptr && stored->is_object()) {
        for (const auto& [key, member] : stored->items()) {
            if (member.is_number()) {
                configuration.values.emplace(qtext(key), member.get<double>());
            } else {
                configuration.opaqueValues.emplace(qtext(key), preservedJson(member));
            }
        }
    }
    configuration.opaqueFields = unknownMembers(value, {"duration", "values"});
    return configuration;
}

std::optional<DocumentVisualConfiguration::Screen> DocumentVisualConfiguration::Screen::fromJson(
    const Value& value) {
    if (!value.is_object()) {
        return std::nullopt;
    }
    Screen screen;
    const Value* chain = base::json::member(value, "chain");
    if (chain != nullptr && chain->is_array()) {
        int index = 0;
        for (const Value& element : *chain) {
            if (std::optional<ShaderPass> pass = ShaderPass::fromJson(element)) {
                screen.opaqueKnownPasses[pass->id] = preservedJson(element);
                screen.chain.push_back(std::move(*pass));
            } else {
                screen.opaqueChain.push_back({index, preservedJson(element)});
            }
            ++index;
        }
    }
    screen.motion = base::json::boolean(value, "motion").value_or(true);
    screen.curvature = base::json::number(value, "curvature").value_or(0.41);
    screen.showBezel = base::json::boolean(value, "showBezel").value_or(false);
    screen.bezelDepth = base::json::number(value, "bezelDepth").value_or(0.5);
    screen.bezelColor = look_json::string(value, "bezelColor").value_or(QStringLiteral("#161718"));
    screen.bezelReflectionSoftness =
        base::json::number(value, "bezelReflectionSoftness").value_or(0.5);
    screen.glassReflection = base::json::number(value, "glassReflection").value_or(0.0);
    screen.opaqueFields =
        unknownMembers(value, {"chain", "motion", "curvature", "showBezel", "bezelDepth",
                               "bezelColor", "bezelReflectionSoftness", "glassReflection"});
    return screen.validated();
}

std::optional<DocumentVisualConfiguration::Export> DocumentVisualConfiguration::Export::fromJson(
    const Value& value) {
    if (!value.is_object()) {
        return std::nullopt;
    }
    Export exportOptions;
    exportOptions.secondsPerSlide = base::json::number(value, "secondsPerSlide").value_or(3.0);
    exportOptions.effectInPDF = base::json::boolean(value, "effectInPDF").value_or(false);
    exportOptions.opaqueFields = unknownMembers(value, {"secondsPerSlide", "effectInPDF"});
    return exportOptions;
}

std::variant<DocumentVisualConfiguration, DocumentVisualConfigurationError>
DocumentVisualConfiguration::decodeMetadata(const QString& text) {
    const std::string utf8 = text.toStdString();
    const std::optional<Value> parsed = base::json::parse(utf8);
    if (!parsed || !parsed->is_object()) {
        return DocumentVisualConfigurationError::invalidJSON();
    }
    const Value& object = *parsed;
    const std::optional<std::int64_t> version = integerVersion(object);
    if (!version) {
        return DocumentVisualConfigurationError::invalidJSON();
    }

    DocumentVisualConfiguration configuration;
    configuration.version = *version;
    if (const Value* screen = base::json::member(object, "screen")) {
        configuration.screen = Screen::fromJson(*screen).value_or(Screen{});
    }
    if (const Value* transitions = base::json::member(object, "transitions");
        transitions != nullptr && transitions->is_object()) {
        for (const auto& [key, value] : transitions->items()) {
            if (auto entry = DocumentTransitionConfiguration::fromJson(value)) {
                configuration.transitions.emplace(qtext(key), std::move(*entry));
            } else {
                configuration.opaqueTransitions.emplace(qtext(key), preservedJson(value));
            }
        }
    }
    if (const Value* exportOptions = base::json::member(object, "export")) {
        configuration.exportOptions = Export::fromJson(*exportOptions).value_or(Export{});
    }
    if (const Value* colors = base::json::member(object, "customTextColors")) {
        configuration.customTextColors =
            CustomTextColors::fromJson(*colors).value_or(CustomTextColors{});
        configuration.opaqueCustomTextColors = colourExtras(*colors);
    }
    configuration.opaqueFields =
        unknownMembers(object, {"version", "screen", "transitions", "export", "customTextColors"});

    if (configuration.version != 1) {
        return DocumentVisualConfigurationError::unsupportedVersion(configuration.version);
    }
    return configuration.validated();
}

}  // namespace lumora
