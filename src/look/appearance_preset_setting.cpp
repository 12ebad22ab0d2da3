#include "look/appearance_preset_setting.h"

#include "look/json_coding.h"
#include "platform/uuid_text.h"

#include <utility>

namespace lumora {

namespace {

const QString kPresetsKey = QStringLiteral("appearancePresets");
const QString kLastPresetKey = QStringLiteral("appearanceLastPreset");

int id(AppearancePresetSetting::Property property) {
    return static_cast<int>(property);
}

const std::set<QUuid>& builtInIDs() {
    static const std::set<QUuid> ids = [] {
        std::set<QUuid> result;
        for (const AppearancePreset& preset : AppearancePreset::builtIn()) {
            result.insert(preset.id);
        }
        return result;
    }();
    return ids;
}

std::vector<AppearancePreset> decodeStored(const Defaults& defaults) {
    const std::optional<QByteArray> data = defaults.data(kPresetsKey);
    if (!data) {
        return {};
    }
    return look_json::decodeSurviving<AppearancePreset>(*data, &AppearancePreset::fromJson);
}

std::vector<AppearancePreset> withoutBuiltIns(std::vector<AppearancePreset> presets) {
    std::erase_if(presets, [](const AppearancePreset& p) { return builtInIDs().contains(p.id); });
    return presets;
}

std::set<QUuid> idsOf(const std::vector<AppearancePreset>& presets) {
    std::set<QUuid> ids;
    for (const AppearancePreset& preset : presets) {
        ids.insert(preset.id);
    }
    return ids;
}

// Clears a session's batching flag however the application ends.
class BatchedVisualEdit {
  public:
    explicit BatchedVisualEdit(AppearanceSession& session) : session_(session) {
        session_.setBatchingVisualEdit(true);
    }
    ~BatchedVisualEdit() { finish(); }
    BatchedVisualEdit(const BatchedVisualEdit&) = delete;
    BatchedVisualEdit& operator=(const BatchedVisualEdit&) = delete;
    void finish() {
        if (active_) {
            active_ = false;
            session_.setBatchingVisualEdit(false);
        }
    }

  private:
    AppearanceSession& session_;
    bool active_ = true;
};

std::shared_ptr<Slide> endingSlide(Deck& deck) {
    const SlideList& slides = deck.slides.get();
    if (slides.empty() || !slides.back() || !slides.back()->endsPresentation.get()) {
        return nullptr;
    }
    return slides.back();
}

void setKnobs(TransitionEffectSetting& setting, SlideTransition transition,
              const std::map<QString, double>& values) {
    for (const TransitionKnob& knob : knobs(transition)) {
        const auto found = values.find(knob.key);
        setting.set(found != values.end() ? found->second : knob.standard, knob, transition);
    }
}

}  // namespace

AppearancePresetSetting::AppearancePresetSetting(Defaults& defaults)
    : defaults_(defaults),
      savedPresets_(registrar_, id(Property::savedPresets)),
      lastAppliedPresetID_(registrar_, id(Property::lastAppliedPresetID)) {
    const std::vector<AppearancePreset> decoded = decodeStored(defaults_);
    std::vector<AppearancePreset> kept = withoutBuiltIns(decoded);
    const bool droppedBuiltIns = kept.size() < decoded.size();
    knownStoredIDs_ = idsOf(kept);
    savedPresets_.set(std::move(kept));

    const std::optional<QString> lastText = defaults_.string(kLastPresetKey);
    setLastAppliedPresetID(lastText ? parseUuid(*lastText) : std::nullopt);
    if (droppedBuiltIns) {
        persist();
    }
}

std::vector<AppearancePreset> AppearancePresetSetting::storedPresets() const {
    return withoutBuiltIns(decodeStored(defaults_));
}

void AppearancePresetSetting::setSavedPresets(std::vector<AppearancePreset> presets) {
    savedPresets_.set(std::move(presets));
}

void AppearancePresetSetting::setLastAppliedPresetID(std::optional<QUuid> presetID) {
    lastAppliedPresetID_.set(presetID);
    if (presetID) {
        defaults_.setValue(kLastPresetKey, uuidText(*presetID));
    } else {
        defaults_.remove(kLastPresetKey);
    }
}

void AppearancePresetSetting::persist() {
    const std::vector<AppearancePreset> stored = storedPresets();
    const std::set<QUuid> storedIDs = idsOf(stored);

    std::vector<AppearancePreset> merged;
    for (const AppearancePreset& preset : savedPresets_.peek()) {
        const bool deletedElsewhere =
            knownStoredIDs_.contains(preset.id) && !storedIDs.contains(preset.id);
        if (!deletedElsewhere) {
            merged.push_back(preset);
        }
    }
    std::set<QUuid> mergedIDs = idsOf(merged);
    for (const AppearancePreset& preset : stored) {
        if (!mergedIDs.contains(preset.id) && !deletedIDs_.contains(preset.id)) {
            merged.push_back(preset);
            mergedIDs.insert(preset.id);
        }
    }

    ::base::json::Value array = ::base::json::Value::array();
    std::set<QUuid> writtenIDs;
    for (const AppearancePreset& preset : merged) {
        // A look holding a number that cannot be written stays in memory but is left out,
        // so that it does not stop every other look from being saved.
        if (std::optional<::base::json::Value> json = preset.toJson()) {
            array.push_back(std::move(*json));
            writtenIDs.insert(preset.id);
        }
    }
    // Every look written holds finite numbers only, so the array always has a text.
    if (const std::optional<QByteArray> text = look_json::write(array)) {
        defaults_.setValue(kPresetsKey, *text);
    }
    knownStoredIDs_ = std::move(writtenIDs);
    savedPresets_.set(std::move(merged));
}

void AppearancePresetSetting::add(AppearancePreset preset) {
    preset.isBuiltIn = false;
    const QUuid presetID = preset.id;
    deletedIDs_.erase(presetID);
    std::vector<AppearancePreset> presets = savedPresets_.peek();
    presets.push_back(std::move(preset));
    savedPresets_.set(std::move(presets));
    setLastAppliedPresetID(presetID);
    persist();
}

void AppearancePresetSetting::remove(const AppearancePreset& preset) {
    if (preset.isBuiltIn) {
        return;
    }
    std::vector<AppearancePreset> presets = savedPresets_.peek();
    std::erase_if(presets, [&](const AppearancePreset& p) { return p.id == preset.id; });
    savedPresets_.set(std::move(presets));
    deletedIDs_.insert(preset.id);
    if (lastAppliedPresetID_.peek() == preset.id) {
        setLastAppliedPresetID(std::nullopt);
    }
    persist();
}

void AppearancePresetSetting::apply(const AppearancePreset& preset, AppearanceSession& session,
                                    TransitionEffectSetting& transitionEffect) {
    {
        BatchedVisualEdit batch(session);
        Deck& deck = session.deck();
        deck.setValue(QStringLiteral("accent"), preset.accent);
        deck.setValue(QStringLiteral("background"), preset.background);
        deck.setValue(QStringLiteral("slide-transition"), headerValue(preset.transition));

        if (const std::shared_ptr<Slide> last = endingSlide(deck)) {
            if (preset.endingTransition) {
                last->endsPresentationTransition.set(
                    *preset.endingTransition == SlideTransition::shutdown
                        ? std::nullopt
                        : std::optional<SlideTransition>(*preset.endingTransition));
            }
            if (preset.endingSettings) {
                preset.endingSettings->apply(*last);
            }
        }

        CRTEffectSetting& effects = session.effects();
        std::vector<ShaderPass> chain = preset.effectPasses;
        for (ShaderPass& pass : chain) {
            pass.id = QUuid::createUuid();
        }
        effects.setChain(std::move(chain));
        effects.setShowBezel(preset.showBezel.value_or(false));
        effects.setBezelDepth(preset.bezelDepth.value_or(0.5));
        effects.setBezelColor(preset.bezelColor.value_or(kDefaultBezelHex));
        effects.setBezelReflectionSoftness(preset.bezelReflectionSoftness.value_or(0.5));
        effects.setGlassReflection(preset.glassReflection.value_or(0.0));
        effects.setLastAppliedPresetID(std::nullopt);

        session.setVisualPresetBasis(
            EffectPreset{preset.id, preset.name, preset.effectPasses,
                         preset.palette.value_or(VisualPalette{preset.accent, preset.background})});

        transitionEffect.setDuration(preset.transitionDuration, preset.transition);
        setKnobs(transitionEffect, preset.transition, preset.transitionValues);

        if (const std::shared_ptr<Slide> last = endingSlide(deck)) {
            if (preset.endingSettings && preset.endingSettings->transitionValues) {
                const SlideTransition ending =
                    last->endsPresentationTransition.get().value_or(SlideTransition::shutdown);
                setKnobs(transitionEffect, ending, *preset.endingSettings->transitionValues);
            }
        }
        batch.finish();
    }
    setLastAppliedPresetID(preset.id);
    session.persistVisualConfiguration(kApplyAppearanceAction, true);
}

}  // namespace lumora
