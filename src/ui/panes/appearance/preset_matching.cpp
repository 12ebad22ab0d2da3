#include "ui/panes/appearance/preset_matching.h"

#include "base/numbers.h"
#include "base/printf_fixed.h"
#include "document/session/document_session.h"
#include "look/appearance_preset_setting.h"
#include "look/closed_range.h"
#include "platform/uuid_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace lumora::ui {

namespace {

constexpr ClosedRange<double> kFraction{0.0, 1.0};

std::shared_ptr<Slide> endingSlide(const Deck& deck) {
    const auto& slides = deck.slides.get();
    if (slides.empty() || !slides.back()->endsPresentation.get()) {
        return nullptr;
    }
    return slides.back();
}

bool passesMatch(const std::vector<ShaderPass>& a, const std::vector<ShaderPass>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].effect != b[i].effect || a[i].isOn != b[i].isOn) {
            return false;
        }
        if (!(std::abs(a[i].intensity - b[i].intensity) < 0.001)) {
            return false;
        }
        if (a[i].settings != b[i].settings) {
            return false;
        }
    }
    return true;
}

// The shortest text that reads back as the same single-precision value, whole numbers with
// ".0" (a stored 0.35 is written 0.35, 2 as 2.0).
QString floatText(float value) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    QString text = QString::fromLatin1(buffer.data(), static_cast<int>(result.ptr - buffer.data()));
    if (std::isfinite(value) && !text.contains(QLatin1Char('.')) &&
        !text.contains(QLatin1Char('e'))) {
        text += QStringLiteral(".0");
    }
    return text;
}

QString passText(const ShaderPass& pass) {
    QStringList settings;
    for (const auto& [key, value] : pass.settings) {  // std::map: ascending key order
        settings << key + QLatin1Char('=') + floatText(value);
    }
    return rawValue(pass.effect) + QLatin1Char(':') +
           (pass.isOn ? QStringLiteral("true") : QStringLiteral("false")) + QLatin1Char(':') +
           QString::fromStdString(base::num::formatDescription(pass.intensity)) + QLatin1Char(':') +
           settings.join(QLatin1Char(','));
}

// A look's transition knob values as applying it leaves them: a knob it does not name is
// set to its standard (built-in looks name only the knobs they change).
std::map<QString, double> appliedValues(SlideTransition transition,
                                        const std::map<QString, double>& values) {
    std::map<QString, double> result;
    for (const TransitionKnob& knob : knobs(transition)) {
        const auto found = values.find(knob.key);
        result.emplace(knob.key, found != values.end() ? found->second : knob.standard);
    }
    return result;
}

}  // namespace

double normalizedDepth(std::optional<double> depth) {
    return kFraction.repair(depth.value_or(0.5), 0.5);
}

double normalizedSoftness(std::optional<double> softness) {
    return kFraction.repair(softness.value_or(0.5), 0.5);
}

double normalizedGlass(std::optional<double> glass) {
    return kFraction.repair(glass.value_or(0.0), 0.0);
}

QString normalizedBezelColor(const std::optional<QString>& color) {
    return VisualPalette::normalizedHex(color.value_or(kDefaultBezelHex), kDefaultBezelHex);
}

std::optional<SlideTransition> LookReader::endingTransitionForPreset() const {
    const auto last = endingSlide(session_.deck());
    if (!last) {
        return std::nullopt;
    }
    return last->endsPresentationTransition.get().value_or(SlideTransition::shutdown);
}

std::optional<AppearancePreset::EndingSettings> LookReader::endingSettingsForPreset() const {
    const auto last = endingSlide(session_.deck());
    const auto ending = endingTransitionForPreset();
    if (!last || !ending) {
        return std::nullopt;
    }
    TransitionEffectSetting& transitions = session_.transitionEffects();
    const double duration =
        *ending == SlideTransition::shutdown ? 0.35 : transitions.duration(*ending);
    return AppearancePreset::EndingSettings::capture(*last, duration,
                                                     transitions.currentValues(*ending));
}

AppearancePreset LookReader::currentLook() const {
    Deck& deck = session_.deck();
    CRTEffectSetting& effects = session_.effects();
    TransitionEffectSetting& transitions = session_.transitionEffects();
    AppearancePreset look;
    look.accent = deckAccent(deck);
    look.background = deckBackground(deck);
    look.effectPasses = effects.chain();
    look.palette = VisualPalette{look.accent, look.background};
    look.transition = deckTransition(deck);
    look.transitionDuration = transitions.duration(look.transition);
    look.transitionValues = transitions.currentValues(look.transition);
    look.endingTransition = endingTransitionForPreset();
    look.endingSettings = endingSettingsForPreset();
    look.showBezel = effects.showBezel();
    look.bezelDepth = normalizedDepth(effects.bezelDepth());
    look.bezelColor = normalizedBezelColor(effects.bezelColor());
    look.bezelReflectionSoftness = normalizedSoftness(effects.bezelReflectionSoftness());
    look.glassReflection = normalizedGlass(effects.glassReflection());
    return look;
}

bool endingSettingsMatch(const std::optional<AppearancePreset::EndingSettings>& a,
                         const std::optional<AppearancePreset::EndingSettings>& b) {
    if (!a || !b) {
        return !a && !b;
    }
    return a->duration == b->duration && a->dimming == b->dimming &&
           a->dimsBackground == b->dimsBackground && a->dimsContent == b->dimsContent &&
           a->hidesDetails == b->hidesDetails && a->showsContent == b->showsContent &&
           a->transitionValues == b->transitionValues;
}

bool LookReader::matches(const AppearancePreset& p) const {
    Deck& deck = session_.deck();
    CRTEffectSetting& effects = session_.effects();
    TransitionEffectSetting& transitions = session_.transitionEffects();
    if (p.accent != deckAccent(deck) || p.background != deckBackground(deck)) {
        return false;
    }
    if (!passesMatch(p.effectPasses, effects.chain())) {
        return false;
    }
    if (p.showBezel.value_or(false) != effects.showBezel() ||
        normalizedDepth(p.bezelDepth) != effects.bezelDepth() ||
        normalizedBezelColor(p.bezelColor) != effects.bezelColor() ||
        normalizedSoftness(p.bezelReflectionSoftness) != effects.bezelReflectionSoftness() ||
        normalizedGlass(p.glassReflection) != effects.glassReflection()) {
        return false;
    }
    const SlideTransition transition = deckTransition(deck);
    if (p.transition != transition || p.transitionDuration != transitions.duration(transition) ||
        appliedValues(transition, p.transitionValues) != transitions.currentValues(transition)) {
        return false;
    }
    const auto last = endingSlide(deck);
    if (p.endingTransition && last &&
        last->endsPresentationTransition.get().value_or(SlideTransition::shutdown) !=
            *p.endingTransition) {
        return false;
    }
    if (p.endingSettings && last) {
        std::optional<AppearancePreset::EndingSettings> ending = p.endingSettings;
        if (ending->transitionValues) {
            ending->transitionValues = appliedValues(
                last->endsPresentationTransition.get().value_or(SlideTransition::shutdown),
                *ending->transitionValues);
        }
        return endingSettingsMatch(ending, endingSettingsForPreset());
    }
    return true;
}

std::optional<AppearancePreset> LookReader::matchingPreset(
    const AppearancePresetSetting& presets) const {
    for (const AppearancePreset& preset : presets.savedPresets()) {
        if (matches(preset)) {
            return preset;
        }
    }
    return std::nullopt;
}

std::optional<AppearancePreset> LookReader::litPreset(
    const AppearancePresetSetting& presets) const {
    if (auto saved = matchingPreset(presets)) {
        return saved;
    }
    for (const AppearancePreset& look : AppearancePreset::builtIn()) {
        if (matches(look)) {
            return look;
        }
    }
    return std::nullopt;
}

std::optional<AppearancePreset> LookReader::updatablePreset(
    const AppearancePresetSetting& presets) const {
    const auto& last = presets.lastAppliedPresetID();
    if (!last) {
        return std::nullopt;
    }
    const auto& saved = presets.savedPresets();
    const auto found = std::find_if(saved.begin(), saved.end(),
                                    [&](const AppearancePreset& p) { return p.id == *last; });
    if (found == saved.end()) {
        return std::nullopt;
    }
    const auto matching = matchingPreset(presets);
    if (matching && matching->id == *last) {
        return std::nullopt;
    }
    return *found;
}

std::optional<ThumbnailBezel> thumbnailBezel(const AppearancePreset& preset) {
    if (!preset.showBezel.value_or(false)) {
        return std::nullopt;
    }
    return ThumbnailBezel{normalizedDepth(preset.bezelDepth),
                          normalizedBezelColor(preset.bezelColor),
                          normalizedSoftness(preset.bezelReflectionSoftness),
                          normalizedGlass(preset.glassReflection)};
}

QString presetRecipe(const AppearancePreset& preset) {
    const QString accent = preset.palette ? preset.palette->accent : preset.accent;
    const QString background = preset.palette ? preset.palette->background : preset.background;
    QStringList passes;
    for (const ShaderPass& pass : preset.effectPasses) {
        passes << passText(pass);
    }
    QString bezel = QStringLiteral("sem-moldura");
    if (const auto b = thumbnailBezel(preset)) {
        const auto fixed = [](double v) {
            return QString::fromStdString(base::num::printfFixed(v, 4));
        };
        bezel = QStringLiteral("moldura-") + fixed(b->depth) + QLatin1Char('-') + b->color +
                QLatin1Char('-') + fixed(b->reflectionSoftness) + QLatin1Char('-') +
                fixed(b->glassReflection);
    }
    return uuidText(preset.id) + QLatin1Char(':') + accent + QLatin1Char(':') + background +
           QLatin1Char(':') + passes.join(QLatin1Char(';')) + QLatin1Char(':') + bezel;
}

QString previewKey(const PreviewKeyInputs& inputs) {
    QStringList recipes;
    for (const AppearancePreset& look : inputs.looks) {
        recipes << presetRecipe(look);
    }
    QString key = inputs.accent + QLatin1Char('|') + inputs.background +
                  QStringLiteral("|recipes-") + recipes.join(QLatin1Char('|'));
    if (inputs.usesCurrentSlide) {
        key += QStringLiteral("|slide-") + QString::number(inputs.slideIndex) + QLatin1Char('|') +
               QString::number(inputs.textHash);
    }
    return key + QStringLiteral("|gen-") + QString::number(inputs.generation);
}

}  // namespace lumora::ui
