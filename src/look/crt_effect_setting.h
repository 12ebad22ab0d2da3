// The screen look being edited or shown: effect chain, motion, curvature and monitor bezel,
// observable, optionally mirrored into the user defaults under "crtEffect…" keys.
#pragma once

#include <QString>
#include <QUuid>

#include "look/crt_parameters.h"
#include "look/document_visual_configuration.h"
#include "look/effect_chain.h"
#include "platform/defaults.h"
#include "platform/observation.h"

#include <functional>
#include <optional>
#include <vector>

namespace lumora {

class CRTEffectSetting {
  public:
    enum class Property : int {
        chain,
        lastAppliedPresetID,
        motion,
        curvature,
        showBezel,
        bezelDepth,
        bezelColor,
        bezelReflectionSoftness,
        glassReflection,
        base,
    };

    // Reads every key it keeps from `defaults`; writes nothing. Only a setting created with
    // `persistsVisualChanges` writes its changes back.
    CRTEffectSetting(Defaults& defaults, bool persistsVisualChanges);
    CRTEffectSetting(const CRTEffectSetting&) = delete;
    CRTEffectSetting& operator=(const CRTEffectSetting&) = delete;

    ObservationRegistrar& registrar() { return registrar_; }
    Defaults& defaults() const { return defaults_; }
    bool persistsVisualChanges() const { return persistsVisualChanges_; }

    // Called after every change of chain, motion, curvature, bezel switch or bezel value,
    // also when the value did not change.
    std::function<void()> didChangeVisual;

    const std::vector<ShaderPass>& chain() const { return chain_.get(); }
    void setChain(std::vector<ShaderPass> chain);
    const std::optional<QUuid>& lastAppliedPresetID() const { return lastAppliedPresetID_.get(); }
    void setLastAppliedPresetID(std::optional<QUuid> id);
    bool motion() const { return motion_.get(); }
    void setMotion(bool motion);
    // Kept as set; clamped only when the screen curve is computed.
    double curvature() const { return curvature_.get(); }
    void setCurvature(double curvature);
    bool showBezel() const { return showBezel_.get(); }
    void setShowBezel(bool show);
    // The three fractions: not finite gives the default, the rest is clamped to 0…1.
    double bezelDepth() const { return bezelDepth_.get(); }
    void setBezelDepth(double depth);
    // "#RRGGBB"; text that is no colour gives "#161718".
    const QString& bezelColor() const { return bezelColor_.get(); }
    void setBezelColor(const QString& color);
    double bezelReflectionSoftness() const { return bezelReflectionSoftness_.get(); }
    void setBezelReflectionSoftness(double softness);
    double glassReflection() const { return glassReflection_.get(); }
    void setGlassReflection(double reflection);
    // Every parameter the setting does not hold itself; never persisted, no callback.
    const CRTParameters& base() const { return base_.get(); }
    void setBase(CRTParameters parameters);

    // The parameters the renderers draw with.
    CRTParameters parameters() const;

    // Appends a new pass of `effect`, switched on at full intensity.
    void add(CRTEffect effect);
    // Removes the chain entries with this pass's identity.
    void remove(const ShaderPass& pass);
    // Swaps the entry at `index` with the one `offset` places away, when both exist.
    void moveChainEntry(int index, int offset);

    DocumentVisualConfiguration::Screen snapshot() const;
    // Adopts a screen state through the setters (so it persists and calls back for each).
    void apply(const DocumentVisualConfiguration::Screen& screen);

  private:
    void changed();
    void persistChain();
    void persist(const QString& key, const QVariant& value);

    Defaults& defaults_;
    const bool persistsVisualChanges_;
    ObservationRegistrar registrar_;
    Tracked<std::vector<ShaderPass>> chain_;
    Tracked<std::optional<QUuid>> lastAppliedPresetID_;
    Tracked<bool> motion_;
    Tracked<double> curvature_;
    Tracked<bool> showBezel_;
    Tracked<double> bezelDepth_;
    Tracked<QString> bezelColor_;
    Tracked<double> bezelReflectionSoftness_;
    Tracked<double> glassReflection_;
    Tracked<CRTParameters> base_;
};

}  // namespace lumora
