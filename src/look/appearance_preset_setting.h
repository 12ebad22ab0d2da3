// The user's saved appearances in the user defaults ("appearancePresets",
// "appearanceLastPreset"), and applying an appearance to an open document.
#pragma once

#include <QUuid>

#include "look/appearance_preset.h"
#include "look/appearance_session.h"
#include "look/transition_effect_setting.h"
#include "platform/defaults.h"
#include "platform/observation.h"

#include <optional>
#include <set>
#include <vector>

namespace lumora {

// The undo step of applying an appearance.
inline const QString kApplyAppearanceAction = QStringLiteral("Aplicar preset de aparência");

class AppearancePresetSetting {
  public:
    enum class Property : int { savedPresets, lastAppliedPresetID };

    // Loads the saved looks, leaving out unreadable ones and any that carries the identity
    // of a built-in look (then the list is written back at once).
    explicit AppearancePresetSetting(Defaults& defaults);
    AppearancePresetSetting(const AppearancePresetSetting&) = delete;
    AppearancePresetSetting& operator=(const AppearancePresetSetting&) = delete;

    ObservationRegistrar& registrar() { return registrar_; }

    const std::vector<AppearancePreset>& savedPresets() const { return savedPresets_.get(); }
    // Does not write the defaults; the writer calls persist().
    void setSavedPresets(std::vector<AppearancePreset> presets);
    const std::optional<QUuid>& lastAppliedPresetID() const { return lastAppliedPresetID_.get(); }
    // Every assignment writes "appearanceLastPreset", or removes it for none.
    void setLastAppliedPresetID(std::optional<QUuid> id);

    // Writes the saved looks. Several stores may be open on the same defaults (one per
    // window), so the stored list is read again first: looks another store saved are kept,
    // and looks another store deleted are not written back.
    void persist();
    // Saves a look and marks it as the last applied.
    void add(AppearancePreset preset);
    // Deletes a saved look; built-in looks are never deleted.
    void remove(const AppearancePreset& preset);
    // Applies a look to a document as one undo step named kApplyAppearanceAction.
    void apply(const AppearancePreset& preset, AppearanceSession& session,
               TransitionEffectSetting& transitionEffect);

  private:
    std::vector<AppearancePreset> storedPresets() const;

    Defaults& defaults_;
    ObservationRegistrar registrar_;
    Tracked<std::vector<AppearancePreset>> savedPresets_;
    Tracked<std::optional<QUuid>> lastAppliedPresetID_;
    // Identities in the stored list as this store last read or wrote it.
    std::set<QUuid> knownStoredIDs_;
    // Identities this store deleted, so a re-read never brings them back.
    std::set<QUuid> deletedIDs_;
};

}  // namespace lumora
