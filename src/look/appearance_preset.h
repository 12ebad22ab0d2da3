// An appearance: one complete, named look of a presentation (deck colours, screen-effect
// chain, bezel, slide transition and how the presentation ends). The 24 built-in looks and
// the looks the user saves are both AppearancePreset values.
#pragma once

#include <QString>
#include <QUuid>

#include "base/json.h"
#include "deck/slide.h"
#include "deck/slide_transition.h"
#include "look/effect_chain.h"
#include "look/visual_palette.h"

#include <map>
#include <optional>
#include <vector>

namespace lumora {

struct AppearancePreset {
    // How the last slide ends the presentation.
    struct EndingSettings {
        double duration = 0.35;
        double dimming = 0.4;
        bool dimsBackground = true;
        bool dimsContent = true;
        bool hidesDetails = false;
        bool showsContent = false;
        std::optional<std::map<QString, double>> transitionValues;  // by knob key

        bool operator==(const EndingSettings&) const = default;

        // 0.35 s, dimming 0.4 of background and content, details and content hidden,
        // flash intensity 0.6.
        static const EndingSettings& standard();

        // Writes the ending into the slide (its ending transition and knob values stay).
        void apply(Slide& slide) const;
        // Reads a slide's ending; an unset dimming is 0 when the content stays shown and 0.4
        // otherwise.
        static EndingSettings capture(const Slide& slide, double defaultDuration,
                                      std::optional<std::map<QString, double>> transitionValues);

        base::json::Value toJson() const;
        static std::optional<EndingSettings> fromJson(const base::json::Value& value);
    };

    QUuid id = QUuid::createUuid();
    QString name;
    QString accent;
    QString background;
    std::vector<ShaderPass> effectPasses;
    // Absent: the palette is the look's accent and background.
    std::optional<VisualPalette> palette;
    SlideTransition transition = SlideTransition::none;
    double transitionDuration = 0;
    std::map<QString, double> transitionValues;  // knob values of `transition`, by knob key
    std::optional<SlideTransition> endingTransition;
    std::optional<EndingSettings> endingSettings = EndingSettings::standard();
    std::optional<bool> showBezel;
    std::optional<double> bezelDepth;
    std::optional<QString> bezelColor;
    std::optional<double> bezelReflectionSoftness;
    std::optional<double> glassReflection;
    // True only for the built-in looks; never stored.
    bool isBuiltIn = false;

    bool operator==(const AppearancePreset&) const = default;

    // The 24 looks that ship with the program, built once per run.
    static const std::vector<AppearancePreset>& builtIn();

    // Absent optionals are left out; "isBuiltIn" is never written. No result when a value
    // cannot be written (a number that is not finite).
    std::optional<base::json::Value> toJson() const;
    // A decoded look has isBuiltIn false, and no ending settings unless stored.
    static std::optional<AppearancePreset> fromJson(const base::json::Value& value);
};

}  // namespace lumora
