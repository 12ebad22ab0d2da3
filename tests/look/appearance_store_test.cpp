#include "look/appearance_preset_setting.h"
#include "look/deck_visual_configuration.h"

#include "look/json_coding.h"
#include "platform/uuid_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace lumora {
namespace {

const QString kPresets = QStringLiteral("appearancePresets");
const QString kLast = QStringLiteral("appearanceLastPreset");

AppearancePreset userLook(const char* name) {
    AppearancePreset look;
    look.name = QString::fromLatin1(name);
    look.accent = QStringLiteral("#FF0000");
    look.background = QStringLiteral("#000000");
    look.effectPasses = {{QUuid::createUuid(), CRTEffect::crt, true, 0.5, {}}};
    look.transition = SlideTransition::fade;
    look.transitionDuration = 0.5;
    return look;
}

QByteArray storedList(const std::vector<base::json::Value>& elements) {
    base::json::Value array = base::json::Value::array();
    for (const auto& element : elements) {
        array.push_back(element);
    }
    return *look_json::write(array);
}

std::vector<QString> names(const std::vector<AppearancePreset>& presets) {
    std::vector<QString> result;
    for (const auto& preset : presets) {
        result.push_back(preset.name);
    }
    return result;
}

// Stands in for the document session: it holds back its writes while a visual edit is
// batched, and records every commit it makes.
class FakeSession final : public AppearanceSession {
  public:
    FakeSession() : effects_(defaults_, false) {
        effects_.didChangeVisual = [this] {
            persistVisualConfiguration(QStringLiteral("Ajustar aparência"), false);
        };
    }
    Deck& deck() override { return deck_; }
    CRTEffectSetting& effects() override { return effects_; }
    void setBatchingVisualEdit(bool batching) override { batching_ = batching; }
    void setVisualPresetBasis(std::optional<EffectPreset> basis) override { basis_ = basis; }
    void persistVisualConfiguration(const QString& action, bool force) override {
        if (!batching_) {
            commits.push_back({action, force});
        }
    }

    std::vector<std::pair<QString, bool>> commits;
    std::optional<EffectPreset> basis_;
    bool batching_ = false;
    MemoryDefaults defaults_;
    Deck deck_;
    CRTEffectSetting effects_;
};

std::shared_ptr<Slide> addEndingSlide(Deck& deck, bool ends) {
    auto slide = std::make_shared<Slide>();
    slide->endsPresentation.set(ends);
    SlideList slides = deck.slides.get();
    slides.push_back(slide);
    deck.slides.set(slides);
    return slide;
}

TEST(AppearancePresetSettingTest, LoadingDropsUnreadableAndBuiltInLooks) {
    MemoryDefaults defaults;
    base::json::Value a = *userLook("A").toJson();
    base::json::Value b = *userLook("B").toJson();
    base::json::Value nameless = b;
    nameless.erase("name");
    nameless["id"] = look_json::utf8(uuidText(QUuid::createUuid()));
    const QByteArray data = storedList({a, nameless, b});
    defaults.setValue(kPresets, data);
    defaults.setValue(kLast, QStringLiteral("nonsense"));
    const AppearancePresetSetting store(defaults);
    EXPECT_EQ(names(store.savedPresets()), (std::vector<QString>{"A", "B"}));
    EXPECT_EQ(defaults.data(kPresets), data);
    EXPECT_FALSE(store.lastAppliedPresetID());
    EXPECT_FALSE(defaults.contains(kLast));

    base::json::Value impostor = *userLook("Impostor").toJson();
    impostor["id"] = look_json::utf8(uuidText(AppearancePreset::builtIn()[0].id));
    defaults.setValue(kPresets, storedList({impostor, a}));
    const AppearancePresetSetting cleaned(defaults);
    EXPECT_EQ(names(cleaned.savedPresets()), (std::vector<QString>{"A"}));
    EXPECT_EQ(look_json::decodeSurviving<AppearancePreset>(*defaults.data(kPresets),
                                                           &AppearancePreset::fromJson)
                  .size(),
              1u);
}

TEST(AppearancePresetSettingTest, AddAndDelete) {
    MemoryDefaults defaults;
    AppearancePresetSetting store(defaults);
    store.remove(AppearancePreset::builtIn()[2]);
    EXPECT_TRUE(defaults.keys().isEmpty());

    const AppearancePreset look = userLook("Mine");
    store.add(look);
    EXPECT_EQ(store.lastAppliedPresetID(), look.id);
    EXPECT_EQ(parseUuid(*defaults.string(kLast)), look.id);
    EXPECT_EQ(AppearancePresetSetting(defaults).savedPresets(), store.savedPresets());

    AppearancePreset stranger = userLook("Stranger");
    stranger.id = look.id;
    store.remove(userLook("Nobody"));
    EXPECT_EQ(store.savedPresets().size(), 1u);
    store.remove(stranger);
    EXPECT_TRUE(store.savedPresets().empty());
    EXPECT_FALSE(defaults.contains(kLast));
    EXPECT_EQ(defaults.data(kPresets), QByteArray("[]"));
}

TEST(AppearancePresetSettingTest, TwoWindowsKeepEachOthersLooks) {
    MemoryDefaults defaults;
    AppearancePresetSetting first(defaults);
    AppearancePresetSetting second(defaults);
    const AppearancePreset a = userLook("A");
    const AppearancePreset b = userLook("B");
    first.add(a);
    second.add(b);
    EXPECT_EQ(names(AppearancePresetSetting(defaults).savedPresets()),
              (std::vector<QString>{"B", "A"}));
    EXPECT_EQ(names(second.savedPresets()), (std::vector<QString>{"B", "A"}));

    // A look deleted in one window is not written back by the other.
    first.remove(b);
    second.add(userLook("C"));
    EXPECT_EQ(names(AppearancePresetSetting(defaults).savedPresets()),
              (std::vector<QString>{"A", "C"}));
    first.persist();
    EXPECT_EQ(names(first.savedPresets()), (std::vector<QString>{"A", "C"}));
}

TEST(AppearancePresetSettingTest, ALookThatCannotBeWrittenDoesNotBlockTheOthers) {
    MemoryDefaults defaults;
    AppearancePresetSetting store(defaults);
    AppearancePreset broken = userLook("Broken");
    broken.transitionDuration = std::numeric_limits<double>::quiet_NaN();
    store.add(broken);
    store.add(userLook("Fine"));
    EXPECT_EQ(names(store.savedPresets()), (std::vector<QString>{"Broken", "Fine"}));
    EXPECT_EQ(names(AppearancePresetSetting(defaults).savedPresets()),
              (std::vector<QString>{"Fine"}));
}

TEST(AppearancePresetSettingTest, ApplyingIsOneBatchedEdit) {
    MemoryDefaults defaults;
    AppearancePresetSetting store(defaults);
    FakeSession session;
    const auto last = addEndingSlide(session.deck(), true);
    last->endsPresentationTransition.set(SlideTransition::fade);
    TransitionEffectSetting transitions(session.defaults_, false);
    int transitionCallbacks = 0;
    transitions.didChangeVisual = [&] {
        ++transitionCallbacks;
        session.persistVisualConfiguration(QStringLiteral("Ajustar aparência"), false);
    };

    const AppearancePreset green = AppearancePreset::builtIn()[1];  // phosphor, terminal keys
    store.apply(green, session, transitions);
    ASSERT_EQ(session.commits.size(), 1u);
    EXPECT_EQ(session.commits[0],
              std::make_pair(QStringLiteral("Aplicar preset de aparência"), true));
    EXPECT_FALSE(session.batching_);
    EXPECT_GT(transitionCallbacks, 0);

    EXPECT_EQ(session.deck().firstValue(QStringLiteral("accent")), green.accent);
    EXPECT_EQ(session.deck().firstValue(QStringLiteral("background")), green.background);
    EXPECT_EQ(session.deck().firstValue(QStringLiteral("slide-transition")),
              QStringLiteral("phosphor"));
    EXPECT_FALSE(last->endsPresentationTransition.get());  // shutdown is the default ending
    EXPECT_EQ(last->endsPresentationDuration.get(), 0.35);

    const auto& chain = session.effects().chain();
    ASSERT_EQ(chain.size(), 1u);
    EXPECT_NE(chain[0].id, green.effectPasses[0].id);
    EXPECT_EQ(chain[0].settings, green.effectPasses[0].settings);
    ASSERT_TRUE(session.basis_);
    EXPECT_EQ(session.basis_->passes, green.effectPasses);
    EXPECT_EQ(session.basis_->id, green.id);
    EXPECT_TRUE(session.effects().showBezel());
    EXPECT_EQ(session.effects().bezelColor(), QStringLiteral("#0F141A"));
    EXPECT_EQ(session.effects().glassReflection(), 0.0);

    EXPECT_EQ(transitions.duration(SlideTransition::phosphor), 3.0);
    EXPECT_EQ(transitions.currentValues(SlideTransition::phosphor),
              (std::map<QString, double>{{QStringLiteral("trailDecay"), 18},
                                         {QStringLiteral("beamWidth"), 0.02}}));
    EXPECT_EQ(
        transitions.currentValues(SlideTransition::shutdown).at(QStringLiteral("flashIntensity")),
        0.6);
    EXPECT_EQ(store.lastAppliedPresetID(), green.id);
    EXPECT_EQ(parseUuid(*defaults.string(kLast)), green.id);

    const QUuid firstPassID = chain[0].id;
    store.apply(green, session, transitions);
    EXPECT_NE(session.effects().chain()[0].id, firstPassID);
}

TEST(AppearancePresetSettingTest, ApplyingRepairsBezelValuesAndLeavesOtherSlidesAlone) {
    MemoryDefaults defaults;
    AppearancePresetSetting store(defaults);
    FakeSession session;
    const auto last = addEndingSlide(session.deck(), false);
    TransitionEffectSetting transitions(session.defaults_, false);

    AppearancePreset look = AppearancePreset::builtIn()[5];  // Kindle: glitch ending
    look.bezelDepth = std::numeric_limits<double>::quiet_NaN();
    look.bezelReflectionSoftness = 1.7;
    look.bezelColor = QStringLiteral("plum");
    look.transitionValues.clear();
    store.apply(look, session, transitions);
    EXPECT_EQ(session.effects().bezelDepth(), 0.5);
    EXPECT_EQ(session.effects().bezelReflectionSoftness(), 1.0);
    EXPECT_EQ(session.effects().bezelColor(), QStringLiteral("#161718"));
    EXPECT_FALSE(last->endsPresentationDuration.get());
    EXPECT_EQ(transitions.currentValues(SlideTransition::interlace),
              (std::map<QString, double>{{QStringLiteral("lineCount"), 90},
                                         {QStringLiteral("flickerStrength"), 0.15}}));
    EXPECT_EQ(TransitionEffectSetting::load(session.defaults_).size(), 0u);

    last->endsPresentation.set(true);
    store.apply(look, session, transitions);
    EXPECT_EQ(last->endsPresentationTransition.get(), SlideTransition::glitch);
    EXPECT_EQ(last->endsPresentationDuration.get(), 0.3);
    EXPECT_EQ(
        transitions.currentValues(SlideTransition::glitch).at(QStringLiteral("jitterStrength")),
        0.08);
}

TEST(MergeVisualConfigurationTest, UpdatesOnlyAReadableStoredValue) {
    Deck deck;
    DocumentVisualConfiguration::Export exportOptions;
    exportOptions.secondsPerSlide = 9;
    mergeVisualConfiguration(deck, std::nullopt, std::nullopt, exportOptions, std::nullopt);
    EXPECT_TRUE(deck.meta.get().empty());

    deck.setValue(kVisualConfigurationKey, QStringLiteral(R"({"version":2})"));
    mergeVisualConfiguration(deck, std::nullopt, std::nullopt, exportOptions, std::nullopt);
    EXPECT_EQ(deck.firstValue(kVisualConfigurationKey), QStringLiteral(R"({"version":2})"));

    deck.setValue(kVisualConfigurationKey, QStringLiteral(R"({"version":1,"later":{"x":"a/b"}})"));
    mergeVisualConfiguration(deck, std::nullopt, std::nullopt, exportOptions, std::nullopt);
    const QString stored = *deck.firstValue(kVisualConfigurationKey);
    EXPECT_TRUE(stored.contains(QStringLiteral(R"("secondsPerSlide":9)")));
    EXPECT_TRUE(stored.contains(QStringLiteral(R"("later":{"x":"a/b"})")));
}

TEST(MergeVisualConfigurationTest, LeavesADeeplyNestedValueAlone) {
    const QString deep =
        QString(100000, QLatin1Char('[')) + QLatin1Char('1') + QString(100000, QLatin1Char(']'));
    const QString stored = QStringLiteral(R"({"version":1,"x":%1})").arg(deep);
    Deck deck;
    deck.setValue(kVisualConfigurationKey, stored);
    DocumentVisualConfiguration::Export exportOptions;
    exportOptions.secondsPerSlide = 9;
    mergeVisualConfiguration(deck, std::nullopt, std::nullopt, exportOptions, std::nullopt);
    EXPECT_EQ(deck.firstValue(kVisualConfigurationKey), stored);
}

}  // namespace
}  // namespace lumora
