// The inspector pane that edits the deck's look: colour theme, custom text colours, the
// gallery of looks, the effect catalogue and pass cards with the screen options, the bezel
// and the list reveal, and the slide transition. It owns only view state (the thumbnails
// and the user's saved looks); everything it changes lives in the deck header, the
// session's effect and transition settings and the user's presets.
#pragma once

#include "look/appearance_preset_setting.h"
#include "look/crt_effect.h"
#include "look/visual_palette.h"

#include <QImage>
#include <QScrollArea>
#include <QUuid>

#include <cstdint>
#include <map>
#include <memory>

namespace lumora {

class DocumentSession;

namespace ui {

class AddEffectButton;
class BezelSection;
class CustomTextColorsSection;
class EffectChainEditor;
class EffectThumbnails;
class ListRevealSection;
class ModelWatcher;
class PresetGallery;
class ScreenSection;
class ThemePicker;
class TransitionSection;

class AppearancePane : public QScrollArea {
  public:
    explicit AppearancePane(DocumentSession& session, QWidget* parent = nullptr);
    ~AppearancePane() override;

    // The thumbnail source the window connects; none shows placeholders.
    void setThumbnailSource(EffectThumbnails* source);

    // The accent of the pane's controls.
    QColor accentColor() const;
    VisualPalette visualPalette() const;
    // Any pass of the chain on; writing switches every pass as one step.
    bool effectsEnabled() const;
    void setEffectsEnabled(bool enabled);
    // The key of the thumbnail generation.
    QString previewKey() const;

    void refresh();

    AppearancePresetSetting& presets() { return *presets_; }
    const std::map<CRTEffect, QImage>& previews() const { return previews_; }
    const std::map<QUuid, QImage>& presetPreviews() const { return presetPreviews_; }

    ThemePicker* themePicker() const { return theme_; }
    CustomTextColorsSection* customColors() const { return colors_; }
    PresetGallery* gallery() const { return gallery_; }
    AddEffectButton* addEffect() const { return addEffect_; }
    EffectChainEditor* chain() const { return chain_; }
    ScreenSection* screen() const { return screen_; }
    BezelSection* bezel() const { return bezel_; }
    ListRevealSection* listReveal() const { return lists_; }
    TransitionSection* transition() const { return transition_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void startPreviews();
    void renderNextLook(std::uint64_t run, std::size_t next,
                        std::shared_ptr<std::map<QUuid, QImage>> made);
    bool isCurrentRun(std::uint64_t run) const;

    DocumentSession& session_;
    std::unique_ptr<AppearancePresetSetting> presets_;
    std::map<CRTEffect, QImage> previews_;
    std::map<QUuid, QImage> presetPreviews_;
    EffectThumbnails* thumbnails_ = nullptr;
    std::uint64_t run_ = 0;
    QString runKey_;
    ThemePicker* theme_ = nullptr;
    CustomTextColorsSection* colors_ = nullptr;
    PresetGallery* gallery_ = nullptr;
    AddEffectButton* addEffect_ = nullptr;
    EffectChainEditor* chain_ = nullptr;
    ScreenSection* screen_ = nullptr;
    BezelSection* bezel_ = nullptr;
    ListRevealSection* lists_ = nullptr;
    TransitionSection* transition_ = nullptr;
    std::unique_ptr<ModelWatcher> watcher_;
};

}  // namespace ui
}  // namespace lumora
