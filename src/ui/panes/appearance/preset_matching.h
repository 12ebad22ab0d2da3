// The appearance pane's readings of the document's current look: the deck's colours and
// transition, the look as a preset, which saved preset equals it, which one was applied
// last and changed since, and the recipe text that keys the preset thumbnails.
#pragma once

#include "deck/slide_transition.h"
#include "look/appearance_preset.h"
#include "look/visual_palette.h"
#include "ui/panes/deck_look.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace lumora {

class AppearancePresetSetting;
class Deck;
class DocumentSession;

namespace ui {

// A monitor bezel for a thumbnail.
struct ThumbnailBezel {
    double depth = 0.5;
    QString color;
    double reflectionSoftness = 0.5;
    double glassReflection = 0;
    bool operator==(const ThumbnailBezel&) const = default;
};

// The stored bezel values as presets keep them: absent or not finite gives the default.
double normalizedDepth(std::optional<double> depth);
double normalizedSoftness(std::optional<double> softness);
double normalizedGlass(std::optional<double> glass);
QString normalizedBezelColor(const std::optional<QString>& color);

class LookReader {
  public:
    explicit LookReader(DocumentSession& session) : session_(session) {}

    std::optional<SlideTransition> endingTransitionForPreset() const;
    std::optional<AppearancePreset::EndingSettings> endingSettingsForPreset() const;
    // The document's look as a preset (a new identity, no name).
    AppearancePreset currentLook() const;
    // Whether a saved preset equals the current look (intensities within 0.001).
    bool matches(const AppearancePreset& preset) const;
    // The first saved preset that matches.
    std::optional<AppearancePreset> matchingPreset(const AppearancePresetSetting& presets) const;
    // The look whose gallery tile is lit: the matching saved preset, else the first
    // built-in look that equals the current one.
    std::optional<AppearancePreset> litPreset(const AppearancePresetSetting& presets) const;
    // The preset applied last when it is saved and no longer matches.
    std::optional<AppearancePreset> updatablePreset(const AppearancePresetSetting& presets) const;

  private:
    DocumentSession& session_;
};

bool endingSettingsMatch(const std::optional<AppearancePreset::EndingSettings>& a,
                         const std::optional<AppearancePreset::EndingSettings>& b);
// None unless the preset shows a bezel.
std::optional<ThumbnailBezel> thumbnailBezel(const AppearancePreset& preset);
// "<ID>:<accent>:<background>:<passes>:<bezel>".
QString presetRecipe(const AppearancePreset& preset);

// What keys the thumbnail generation.
struct PreviewKeyInputs {
    QString accent;
    QString background;
    std::vector<AppearancePreset> looks;  // built-in, then saved
    bool usesCurrentSlide = false;
    int slideIndex = 0;
    std::uint64_t textHash = 0;
    std::uint64_t generation = 0;
};
QString previewKey(const PreviewKeyInputs& inputs);

}  // namespace ui
}  // namespace lumora
