// The portable look of one deck: screen, transitions, export options and text colours,
// stored as one line of JSON in the deck header ("lumora-visual"). Content this version
// does not recognise is carried along and written back unchanged.
#pragma once

#include <QString>
#include <QUuid>

#include "base/json.h"
#include "deck/slide_transition.h"
#include "look/closed_range.h"
#include "look/crt_parameters.h"
#include "look/custom_text_colors.h"
#include "look/effect_chain.h"

#include <cstdint>
#include <map>
#include <optional>
#include <variant>
#include <vector>

namespace lumora {

// Preserved JSON content. Every number is held as a 64-bit float.
using PreservedJson = base::json::Value;
using PreservedFields = std::map<QString, PreservedJson>;

// One transition's settings inside a document's look.
struct DocumentTransitionConfiguration {
    double duration = 0.0;
    std::map<QString, double> values;  // knob values by knob key
    PreservedFields opaqueFields;      // unrecognised keys of the stored object
    PreservedFields opaqueValues;      // members of "values" that are not numbers

    bool operator==(const DocumentTransitionConfiguration&) const = default;

    // Duration into 0…10 (not finite gives 0); values that are not finite removed.
    DocumentTransitionConfiguration validated() const;

    // A transition's default setting: its standard duration (0 for none, 7 s for terminal,
    // 0.3 s otherwise) and every knob at its standard value.
    static DocumentTransitionConfiguration factory(SlideTransition transition);
    // The durations a transition's "Duração" control offers: 0.1…10 s for terminal, 0.1…3 s
    // for the other kinds; none has no control and keeps the stored 0…10 s.
    static ClosedRange<double> durationRange(SlideTransition transition);
    // `validated()` with the duration and the knob values also held to the ranges of the
    // controls of `transition`: what a deck stores can never reach the panes or the screen
    // outside them.
    DocumentTransitionConfiguration heldTo(SlideTransition transition) const;

    base::json::Value toJson() const;
    // No result when the value is not an object.
    static std::optional<DocumentTransitionConfiguration> fromJson(const base::json::Value& value);
};

using TransitionConfigurations = std::map<QString, DocumentTransitionConfiguration>;

enum class VisualConfigurationErrorKind { unsupportedVersion, invalidJSON };

struct DocumentVisualConfigurationError {
    VisualConfigurationErrorKind kind = VisualConfigurationErrorKind::invalidJSON;
    std::int64_t version = 0;  // the version read, for unsupportedVersion

    bool operator==(const DocumentVisualConfigurationError&) const = default;

    static DocumentVisualConfigurationError unsupportedVersion(std::int64_t version) {
        return {VisualConfigurationErrorKind::unsupportedVersion, version};
    }
    static DocumentVisualConfigurationError invalidJSON() {
        return {VisualConfigurationErrorKind::invalidJSON, 0};
    }
    // "unsupportedVersion(2)" or "invalidJSON", for the notice shown to the user.
    QString text() const;
};

struct DocumentVisualConfiguration {
    // A stored chain element that could not be read as a pass, with its stored position.
    struct OpaqueChainEntry {
        int index = 0;
        PreservedJson value;
        bool operator==(const OpaqueChainEntry&) const = default;
    };

    struct Screen {
        std::vector<ShaderPass> chain;
        bool motion = true;
        double curvature = 0.41;
        bool showBezel = false;
        double bezelDepth = 0.5;
        QString bezelColor = QStringLiteral("#161718");
        double bezelReflectionSoftness = 0.5;
        double glassReflection = 0.0;
        std::vector<OpaqueChainEntry> opaqueChain;
        std::map<QUuid, PreservedJson> opaqueKnownPasses;  // stored object of each read pass
        PreservedFields opaqueFields;

        bool operator==(const Screen&) const = default;

        Screen validated() const;
        // One pass brought into range: intensity into 0…1, settings that are not finite
        // removed, plain knob values clamped to their knob's range.
        static ShaderPass sanitized(const ShaderPass& pass);
        std::vector<ShaderPass> resolvedChain() const;
        // The parameters the GPU renderer draws this screen with.
        CRTParameters parameters() const;

        base::json::Value toJson() const;
        // No result when the value is not an object; the result is validated.
        static std::optional<Screen> fromJson(const base::json::Value& value);
    };

    struct Export {
        double secondsPerSlide = 3.0;
        bool effectInPDF = false;
        PreservedFields opaqueFields;

        bool operator==(const Export&) const = default;

        base::json::Value toJson() const;
        static std::optional<Export> fromJson(const base::json::Value& value);
    };

    std::int64_t version = 1;  // any integer JSON gives that fits 64 bits
    Screen screen;
    TransitionConfigurations transitions;  // keyed by transition raw value, not interpreted
    Export exportOptions;                  // the "export" member
    CustomTextColors customTextColors;
    std::optional<PreservedJson> opaqueCustomTextColors;
    PreservedFields opaqueFields;
    PreservedFields opaqueTransitions;

    bool operator==(const DocumentVisualConfiguration&) const = default;

    // Every member brought into range; idempotent.
    DocumentVisualConfiguration validated() const;
    // A validated copy with the given parts merged in; the record's own preserved content
    // wins over that of the given parts.
    DocumentVisualConfiguration merging(
        const std::optional<Screen>& screen,
        const std::optional<TransitionConfigurations>& transitions,
        const std::optional<Export>& exportOptions,
        const std::optional<CustomTextColors>& customTextColors) const;

    // The whole record as written (from its validated form).
    base::json::Value toJson() const;
    // One line of JSON, keys sorted, "/" unescaped; none when the version is not 1 or when
    // preserved content holds a number that is not finite (validation clears the rest).
    std::optional<QString> encodedMetadata() const;

    // Reads a header value leniently; only "version" is required. The result is validated.
    static std::variant<DocumentVisualConfiguration, DocumentVisualConfigurationError>
    decodeMetadata(const QString& text);
};

// Preserved content is read with base::json::parse, so it nests no deeper than
// base::json::kMaxDepth: that bound is what keeps the two recursive walks below in the stack.

// Deep merge of a freshly written value over a stored one: members only in the stored
// value stay, the written value wins at every leaf, arrays are replaced whole.
PreservedJson mergedJson(const PreservedJson& stored, const PreservedJson& written);
// The value with every number turned into a 64-bit float.
PreservedJson preservedJson(const base::json::Value& value);

}  // namespace lumora
