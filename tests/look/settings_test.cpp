#include "look/crt_effect_setting.h"
#include "look/transition_effect_setting.h"

#include "look/json_coding.h"
#include "platform/uuid_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace lumora {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

const TransitionKnob& knobNamed(SlideTransition transition, const char* key) {
    for (const TransitionKnob& knob : knobs(transition)) {
        if (knob.key == QLatin1String(key)) {
            return knob;
        }
    }
    throw std::logic_error("no such knob");
}

TEST(CRTEffectSettingTest, FreshStoreGivesDefaults) {
    MemoryDefaults defaults;
    const CRTEffectSetting setting(defaults, true);
    EXPECT_TRUE(setting.chain().empty());
    EXPECT_FALSE(setting.lastAppliedPresetID());
    EXPECT_TRUE(setting.motion());
    EXPECT_EQ(setting.curvature(), 0.41);
    EXPECT_FALSE(setting.showBezel());
    EXPECT_EQ(setting.bezelDepth(), 0.5);
    EXPECT_EQ(setting.bezelColor(), QStringLiteral("#161718"));
    EXPECT_EQ(setting.bezelReflectionSoftness(), 0.5);
    EXPECT_EQ(setting.glassReflection(), 0.0);
    EXPECT_NEAR(setting.parameters().curve.x, 13.03f, 1e-4);
    EXPECT_NEAR(setting.parameters().curve.y, 11.055f, 1e-4);
    EXPECT_TRUE(defaults.keys().isEmpty());
}

TEST(CRTEffectSettingTest, ReadsAndNormalisesStoredValues) {
    MemoryDefaults defaults;
    defaults.setValue(QStringLiteral("crtEffectCurvature"), 3.0);
    defaults.setValue(QStringLiteral("crtEffectBezelDepth"), 1.7);
    defaults.setValue(QStringLiteral("crtEffectMotion"), QStringLiteral("false"));
    defaults.setValue(QStringLiteral("crtEffectGlassReflection"), QStringLiteral("0.25"));
    defaults.setValue(QStringLiteral("crtEffectBezelColor"), QStringLiteral("a1b2c3"));
    defaults.setValue(QStringLiteral("crtEffectLastPreset"), QStringLiteral("not a uuid"));
    defaults.setValue(QStringLiteral("crtEffectChain"), QByteArray("[{\"effect\":\"crt\"}]"));
    const CRTEffectSetting setting(defaults, false);
    EXPECT_EQ(setting.curvature(), 3.0);
    EXPECT_EQ(setting.parameters().curve, CRTParameters::curveFor(1.0f));
    EXPECT_EQ(setting.bezelDepth(), 1.0);
    EXPECT_FALSE(setting.motion());
    EXPECT_EQ(setting.glassReflection(), 0.25);
    EXPECT_EQ(setting.bezelColor(), QStringLiteral("#A1B2C3"));
    EXPECT_FALSE(setting.lastAppliedPresetID());
    EXPECT_TRUE(setting.chain().empty());
}

TEST(CRTEffectSettingTest, SettersNormaliseAndPersistOnlyWhenAsked) {
    for (const bool persists : {false, true}) {
        MemoryDefaults defaults;
        CRTEffectSetting setting(defaults, persists);
        int calls = 0;
        setting.didChangeVisual = [&] { ++calls; };
        setting.setBezelDepth(-0.2);
        EXPECT_EQ(setting.bezelDepth(), 0.0);
        setting.setBezelDepth(kNaN);
        EXPECT_EQ(setting.bezelDepth(), 0.5);
        setting.setBezelColor(QStringLiteral("0f141a"));
        EXPECT_EQ(setting.bezelColor(), QStringLiteral("#0F141A"));
        setting.setBezelColor(QStringLiteral("teal"));
        EXPECT_EQ(setting.bezelColor(), QStringLiteral("#161718"));
        setting.setMotion(true);
        setting.add(CRTEffect::crt);
        EXPECT_EQ(calls, 6);
        setting.setLastAppliedPresetID(QUuid::createUuid());
        EXPECT_EQ(calls, 6);
        EXPECT_EQ(defaults.keys().isEmpty(), !persists);
        if (persists) {
            EXPECT_EQ(decodeChain(*defaults.data(QStringLiteral("crtEffectChain"))),
                      setting.chain());
            EXPECT_EQ(parseUuid(*defaults.string(QStringLiteral("crtEffectLastPreset"))),
                      setting.lastAppliedPresetID());
            setting.setLastAppliedPresetID(std::nullopt);
            EXPECT_FALSE(defaults.contains(QStringLiteral("crtEffectLastPreset")));
            EXPECT_EQ(CRTEffectSetting(defaults, false).chain(), setting.chain());
        }
    }
}

TEST(CRTEffectSettingTest, ChainOperations) {
    MemoryDefaults defaults;
    CRTEffectSetting setting(defaults, false);
    setting.add(CRTEffect::crt);
    setting.add(CRTEffect::glow);
    setting.add(CRTEffect::snow);
    const auto original = setting.chain();
    EXPECT_EQ(original[0].intensity, 1.0);
    EXPECT_TRUE(original[0].isOn);
    int calls = 0;
    setting.didChangeVisual = [&] { ++calls; };
    setting.moveChainEntry(0, -1);
    setting.moveChainEntry(2, 1);
    EXPECT_EQ(calls, 0);
    setting.moveChainEntry(2, -2);
    EXPECT_EQ(setting.chain()[0].id, original[2].id);
    EXPECT_EQ(setting.chain()[2].id, original[0].id);
    ShaderPass stranger = original[1];
    stranger.intensity = 0.2;
    setting.remove(stranger);
    EXPECT_EQ(setting.chain().size(), 2u);
    setting.remove(ShaderPass{});
    EXPECT_EQ(calls, 3);
}

TEST(CRTEffectSettingTest, SnapshotAndApplyCarryTheScreen) {
    MemoryDefaults defaults;
    CRTEffectSetting source(defaults, false);
    source.add(CRTEffect::crt);
    source.setCurvature(7);
    source.setShowBezel(true);
    source.setBezelColor(QStringLiteral("#c5ba9a"));
    source.setGlassReflection(0.3);
    CRTEffectSetting target(defaults, false);
    int calls = 0;
    target.didChangeVisual = [&] { ++calls; };
    target.apply(source.snapshot());
    EXPECT_EQ(calls, 8);
    EXPECT_EQ(target.chain(), source.chain());
    EXPECT_EQ(target.curvature(), 1.0);
    EXPECT_TRUE(target.showBezel());
    EXPECT_EQ(target.bezelColor(), QStringLiteral("#C5BA9A"));
    EXPECT_EQ(target.glassReflection(), 0.3);
}

TEST(CRTEffectSettingTest, ObserversSeeRealChangesOnly) {
    MemoryDefaults defaults;
    CRTEffectSetting setting(defaults, false);
    int fired = 0;
    auto handle = observeOnce([&] { (void)setting.motion(); }, [&] { ++fired; });
    setting.setMotion(true);
    EXPECT_EQ(fired, 0);
    setting.setMotion(false);
    EXPECT_EQ(fired, 1);
}

TEST(TransitionEffectSettingTest, DefaultsWithNothingStored) {
    MemoryDefaults defaults;
    const TransitionEffectSetting setting(defaults, false);
    for (const SlideTransition transition : allCases<SlideTransition>()) {
        EXPECT_EQ(setting.duration(transition),
                  transition == SlideTransition::terminal ? 7.0 : 0.3);
    }
    EXPECT_EQ(knobUniforms(SlideTransition::terminal, defaults),
              (std::array<float, 4>{36, 0.68f, 1.0f, 13}));
    EXPECT_EQ(knobUniforms(SlideTransition::shutdown, defaults),
              (std::array<float, 4>{0.6f, 0, 0, 0}));
    EXPECT_EQ(knobUniforms(SlideTransition::fade, defaults), (std::array<float, 4>{}));
    EXPECT_TRUE(setting.currentValues(SlideTransition::none).empty());

    const TransitionConfigurations snapshot = setting.snapshot();
    ASSERT_EQ(snapshot.size(), 8u);
    EXPECT_EQ(snapshot.at(QStringLiteral("none")).duration, 0.0);
    EXPECT_TRUE(snapshot.at(QStringLiteral("none")).values.empty());
    EXPECT_EQ(snapshot.at(QStringLiteral("fade")).duration, 0.3);
    const auto& terminal = snapshot.at(QStringLiteral("terminal"));
    EXPECT_EQ(terminal.duration, 7.0);
    EXPECT_EQ(terminal.values, (std::map<QString, double>{{QStringLiteral("columns"), 36},
                                                          {QStringLiteral("trailIntensity"), 0.68},
                                                          {QStringLiteral("blockSize"), 1.0},
                                                          {QStringLiteral("rows"), 13}}));
    EXPECT_EQ(snapshot.at(QStringLiteral("glitch")).values.at(QStringLiteral("channelSeparation")),
              0.012);
}

TEST(TransitionEffectSettingTest, StoredValuesAreHeldToTheirControlsOnReading) {
    MemoryDefaults defaults;
    defaults.setValue(QStringLiteral("transitionKnobValues"),
                      QByteArray(R"({"fade.duration":12,"snow.duration":-1,)"
                                 R"("snow.noiseIntensity":5,"terminal.duration":1e308})"));
    const TransitionEffectSetting setting(defaults, false);
    EXPECT_EQ(setting.duration(SlideTransition::fade), 3.0);
    EXPECT_EQ(setting.duration(SlideTransition::terminal), 10.0);
    const auto snapshot = setting.snapshot();
    EXPECT_EQ(snapshot.at(QStringLiteral("fade")).duration, 3.0);
    EXPECT_EQ(snapshot.at(QStringLiteral("snow")).duration, 0.1);
    EXPECT_EQ(snapshot.at(QStringLiteral("snow")).values.at(QStringLiteral("noiseIntensity")), 1.0);
    EXPECT_EQ(knobUniforms(SlideTransition::snow, defaults)[0], 1.0f);
}

TEST(TransitionEffectSettingTest, ApplyClampsAndReplacesEverything) {
    MemoryDefaults defaults;
    TransitionEffectSetting setting(defaults, true);
    int calls = 0;
    setting.didChangeVisual = [&] { ++calls; };
    setting.setDuration(2, SlideTransition::glitch);

    DocumentTransitionConfiguration terminal;
    terminal.duration = kNaN;
    terminal.values = {{QStringLiteral("columns"), 4}, {QStringLiteral("bogus"), 1}};
    DocumentTransitionConfiguration interlace;
    interlace.duration = 1;
    interlace.values = {{QStringLiteral("lineCount"), 500}};
    setting.apply(
        {{QStringLiteral("terminal"), terminal}, {QStringLiteral("interlace"), interlace}});
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(setting.duration(SlideTransition::glitch), 0.3);
    EXPECT_EQ(setting.duration(SlideTransition::terminal), 0.1);
    EXPECT_EQ(setting.currentValues(SlideTransition::terminal),
              (std::map<QString, double>{{QStringLiteral("columns"), 16},
                                         {QStringLiteral("trailIntensity"), 0.68},
                                         {QStringLiteral("blockSize"), 1.0},
                                         {QStringLiteral("rows"), 0}}));
    EXPECT_EQ(setting.value(knobNamed(SlideTransition::interlace, "lineCount"),
                            SlideTransition::interlace),
              200.0);
    EXPECT_EQ(TransitionEffectSetting::load(defaults).size(), 8u);

    setting.apply({{QStringLiteral("none"), DocumentTransitionConfiguration{}}});
    EXPECT_TRUE(TransitionEffectSetting::load(defaults).empty());
    setting.apply({});
    EXPECT_EQ(calls, 4);
}

TEST(TransitionEffectSettingTest, NonFiniteValuesNeverReachTheStore) {
    MemoryDefaults defaults;
    TransitionEffectSetting setting(defaults, true);
    int calls = 0;
    setting.didChangeVisual = [&] { ++calls; };
    const TransitionKnob& columns = knobNamed(SlideTransition::terminal, "columns");
    setting.set(40, columns, SlideTransition::terminal);
    setting.set(kNaN, columns, SlideTransition::terminal);
    setting.setDuration(std::numeric_limits<double>::infinity(), SlideTransition::fade);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(setting.value(columns, SlideTransition::terminal), 40.0);
    EXPECT_EQ(setting.duration(SlideTransition::fade), 0.3);

    // Later changes are still saved.
    setting.setDuration(1.5, SlideTransition::fade);
    const auto stored = TransitionEffectSetting::load(defaults);
    EXPECT_EQ(stored.at(QStringLiteral("terminal.columns")), 40.0);
    EXPECT_EQ(stored.at(QStringLiteral("fade.duration")), 1.5);
}

TEST(TransitionEffectSettingTest, PersistsOnlyWhenAskedAndReadsPresetsWhole) {
    MemoryDefaults defaults;
    const QString presetJson =
        QStringLiteral(
            R"({"id":"%1","transition":"fade","name":"Suave","duration":1,"values":{},"isBuiltIn":false})")
            .arg(uuidText(QUuid::createUuid()));
    defaults.setValue(QStringLiteral("transitionPresets"),
                      QStringLiteral("[%1]").arg(presetJson).toUtf8());
    TransitionEffectSetting reader(defaults, false);
    ASSERT_EQ(reader.savedPresets().size(), 1u);
    EXPECT_EQ(reader.savedPresets()[0].name, QStringLiteral("Suave"));
    EXPECT_EQ(TransitionPreset::fromJson(*reader.savedPresets()[0].toJson()),
              reader.savedPresets()[0]);

    QString broken = presetJson;
    broken.replace(QStringLiteral(R"(,"isBuiltIn":false)"), QString());
    defaults.setValue(QStringLiteral("transitionPresets"),
                      QStringLiteral("[%1,%2]").arg(presetJson, broken).toUtf8());
    EXPECT_TRUE(TransitionEffectSetting(defaults, false).savedPresets().empty());

    MemoryDefaults untouched;
    TransitionEffectSetting local(untouched, false);
    local.set(20, knobNamed(SlideTransition::phosphor, "trailDecay"), SlideTransition::phosphor);
    EXPECT_TRUE(untouched.keys().isEmpty());
}

}  // namespace
}  // namespace lumora
