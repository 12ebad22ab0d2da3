// The gallery of complete looks: the built-in looks, then the user's saved presets, each a
// tile with its thumbnail and name; a click applies it as one step "Aplicar preset de
// aparência". The header holds the lamp that switches the whole effect chain and the menu
// that saves, updates or deletes presets.
#pragma once

#include "look/appearance_preset.h"

#include <QImage>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <vector>

class QAbstractButton;
class QGridLayout;
class QMenu;
class QToolButton;

namespace lumora {

class AppearancePresetSetting;
class DocumentSession;

namespace ui {

class LampToggle;

class PresetGallery : public QWidget {
  public:
    // `effectsEnabled`/`setEffectsEnabled` are the pane's master switch of the chain;
    // `askName` asks for a new preset's name (none: cancelled).
    PresetGallery(DocumentSession& session, AppearancePresetSetting& presets,
                  std::function<bool()> effectsEnabled, std::function<void(bool)> setEffectsEnabled,
                  QWidget* parent = nullptr);
    void refresh();
    void setThumbnails(const std::map<QUuid, QImage>* thumbnails);

    void apply(const AppearancePreset& preset);
    // Saves the current look under `name` (blanks and tabs trimmed); nothing for a blank name.
    void saveCurrent(const QString& name);
    void update(const AppearancePreset& preset);
    // The menu entries as they stand now.
    QMenu* menu() const { return menu_; }
    void rebuildMenu();
    LampToggle* effectsLamp() const { return lamp_; }
    // One tile per look, built-in first; a tile is checked while it is lit.
    const std::vector<QAbstractButton*>& tiles() const { return tiles_; }
    // Shows the prompt; replaceable for tests.
    std::function<std::optional<QString>()> askName;

  private:
    std::vector<AppearancePreset> looks() const;

    DocumentSession& session_;
    AppearancePresetSetting& presets_;
    std::function<bool()> effectsEnabled_;
    std::function<void(bool)> setEffectsEnabled_;
    const std::map<QUuid, QImage>* thumbnails_ = nullptr;
    LampToggle* lamp_ = nullptr;
    QToolButton* menuButton_ = nullptr;
    QMenu* menu_ = nullptr;
    QGridLayout* grid_ = nullptr;
    QWidget* gridHolder_ = nullptr;
    std::vector<QAbstractButton*> tiles_;
    std::vector<QUuid> shownIDs_;
};

}  // namespace ui
}  // namespace lumora
