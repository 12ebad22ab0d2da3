// Transition settings: the duration and knob values of every slide transition kind, kept in
// one flat map under "<kind>.duration" and "<kind>.<knob>" keys, observable, optionally
// mirrored into the user defaults under "transitionKnobValues".
#pragma once

#include <QString>
#include <QUuid>

#include "base/json.h"
#include "deck/slide_transition.h"
#include "look/closed_range.h"
#include "look/document_visual_configuration.h"
#include "platform/defaults.h"
#include "platform/observation.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace lumora {

struct TransitionKnob {
    QString key;  // unique within its transition; also the knob's identity
    QString label;
    ClosedRange<double> range;
    double standard = 0;
    bool operator==(const TransitionKnob&) const = default;
};

// The knobs of a transition kind; their order is the order of the shader uniforms.
const std::vector<TransitionKnob>& knobs(SlideTransition transition);

// A named set of transition values.
struct TransitionPreset {
    QUuid id;
    SlideTransition transition = SlideTransition::none;
    QString name;
    double duration = 0;
    std::map<QString, double> values;
    bool isBuiltIn = false;

    bool operator==(const TransitionPreset&) const = default;

    std::optional<base::json::Value> toJson() const;
    // Every key is required.
    static std::optional<TransitionPreset> fromJson(const base::json::Value& value);
};

class TransitionEffectSetting {
  public:
    enum class Property : int { values, savedPresets, lastAppliedPresetID };

    // Reads the stored values and saved presets; writes nothing. Only a setting created
    // with `persistsVisualChanges` writes its changes back.
    TransitionEffectSetting(Defaults& defaults, bool persistsVisualChanges);
    TransitionEffectSetting(const TransitionEffectSetting&) = delete;
    TransitionEffectSetting& operator=(const TransitionEffectSetting&) = delete;

    ObservationRegistrar& registrar() { return registrar_; }
    Defaults& defaults() const { return defaults_; }
    bool persistsVisualChanges() const { return persistsVisualChanges_; }

    // Called after every change made through the operations below.
    std::function<void()> didChangeVisual;

    // The stored duration, else 7 s for terminal and 0.3 s for every other kind.
    double duration(SlideTransition transition) const;
    // Stores a duration as given. A value that is not finite is refused: nothing changes.
    void setDuration(double seconds, SlideTransition transition);
    // Stores one knob value as given. A value that is not finite is refused.
    void set(double value, const TransitionKnob& knob, SlideTransition transition);
    // The stored knob value, else the knob's standard.
    double value(const TransitionKnob& knob, SlideTransition transition) const;
    // Every knob of the kind with its stored or standard value, by knob key.
    std::map<QString, double> currentValues(SlideTransition transition) const;

    // The portable settings of all eight kinds, keyed by raw value.
    TransitionConfigurations snapshot() const;
    // Replaces every stored value by the map's contents, clamped to the knob ranges.
    void apply(const TransitionConfigurations& configurations);

    const std::vector<TransitionPreset>& savedPresets() const { return savedPresets_.get(); }
    const std::optional<QUuid>& lastAppliedPresetID() const { return lastAppliedPresetID_.get(); }

    // The knob value stored in that store's "transitionKnobValues", else the standard.
    static double value(const TransitionKnob& knob, SlideTransition transition,
                        const Defaults& defaults);
    // The decoded "transitionKnobValues"; empty when absent or unreadable.
    static std::map<QString, double> load(const Defaults& defaults);
    static QString durationKey(SlideTransition transition);
    static QString key(SlideTransition transition, const TransitionKnob& knob);

  private:
    void store(const QString& key, double value);
    void persist();
    void changed();

    Defaults& defaults_;
    const bool persistsVisualChanges_;
    ObservationRegistrar registrar_;
    Tracked<std::map<QString, double>> values_;
    Tracked<std::vector<TransitionPreset>> savedPresets_;
    Tracked<std::optional<QUuid>> lastAppliedPresetID_;
};

// The first four knob values of a kind as shader uniforms, read from the store; 0 for each
// position beyond the kind's knob count.
std::array<float, 4> knobUniforms(SlideTransition transition, const Defaults& defaults);

}  // namespace lumora
