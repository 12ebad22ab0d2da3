#include "look/appearance_preset.h"

#include "look/json_coding.h"
#include "platform/uuid_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

namespace lumora {
namespace {

constexpr double kAbsent = std::numeric_limits<double>::quiet_NaN();

struct ExpectedLook {
    const char* name;
    const char* id;
    const char* accent;
    const char* background;
    const char* transition;
    double duration;
    std::map<QString, double> values;
    const char* ending;
    bool standardEnding;
    bool showBezel;
    double bezelDepth;
    const char* bezelColor;
    double softness;
    std::vector<std::pair<const char*, double>> passes;
};

struct ExpectedPhosphor {
    const char* name;
    const char* phosphor;
    const char* background;
    std::vector<double> values;
};

const std::vector<const char*> kPhosphorKeys = {"virtualRows",
                                                "scanStrength",
                                                "bloom",
                                                "persistence",
                                                "noise",
                                                "flicker",
                                                "jitter",
                                                "curvature",
                                                "rasterMode",
                                                "brightness",
                                                "maskStrength",
                                                "rollingStrength",
                                                "rollingSpeed",
                                                "overdrive",
                                                "overdriveKnee",
                                                "horizontalSync",
                                                "horizontalSyncSpeed",
                                                "horizontalSyncWidth",
                                                "bloomStyle"};

// clang-format off
const std::vector<ExpectedLook> kExpectedLooks = {
    {"Amber", "0D06FBA7-DA04-42D3-A720-5D43D3CD170E", "#FF8100", "#120700", "terminal", 3, {{"columns", 56.8}, {"trailIntensity", 1}}, "shutdown", true, true, 0.1, "#0F141A", 0.5, {{"realisticPhosphor", 1}}},
    {"Green", "FD35D49F-0C99-4657-A09D-681C7170B0A8", "#0CCC68", "#001B0C", "phosphor", 3, {{"columns", 56.8}, {"trailIntensity", 1}}, "shutdown", true, true, 0.1, "#0F141A", 0.5, {{"realisticPhosphor", 1}}},
    {"Blue", "96CE3E74-AAC5-4B5A-9FA4-83E11E282B0D", "#0075FF", "#0B0B0E", "terminal", 3, {{"columns", 56.8}, {"trailIntensity", 1}}, "shutdown", true, true, 0.1, "#0F141A", 0.5, {{"realisticPhosphor", 1}}},
    {"Commodore64", "F9106150-BC2D-4597-B165-DC8D958224F0", "#A9A7FF", "#3B3B8F", "terminal", 3, {{"columns", 56.8}, {"trailIntensity", 1}}, "shutdown", true, true, 0.3, "#161718", 0.5, {{"realisticPhosphor", 1}}},
    {"IBM-VGA", "5E015F44-A90F-46FB-A484-1445EF6C90BC", "#C0C0C0", "#080808", "terminal", 3, {{"columns", 56.8}, {"trailIntensity", 1}}, "shutdown", true, true, 0.1, "#161718", 0.5, {{"realisticPhosphor", 1}}},
    {"Kindle", "174B3673-8DB6-41DD-9FDB-8AD46052872F", "#101010", "#F2F2EC", "interlace", 1.4, {{"flickerStrength", 0.4}, {"lineCount", 200}}, "glitch", false, false, 0.5, "#161718", 0.5, {{"realisticPhosphor", 1}}},
    {"DEC-VT220", "F2CE2703-0CF5-43AF-92CA-CDDD2C714AE2", "#FFB452", "#100800", "terminal", 3, {{"columns", 56.8}, {"trailIntensity", 1}}, "shutdown", true, true, 0.1, "#161718", 0.5, {{"realisticPhosphor", 1}}},
    {"BlueDOS", "F58EE46F-775F-45C5-A6FD-38917A872224", "#F8F8F8", "#0000A8", "fade", 0.3, {}, "shutdown", true, true, 0.3, "#C5BA9A", 0.4, {{"realisticPhosphor", 1}}},
    {"OldTape", "1FD50F9F-586B-419E-AEBB-1C3CE6471DFC", "#7FB4FF", "#030914", "terminal", 3, {{"columns", 56.8}, {"trailIntensity", 1}}, "shutdown", true, false, 0.5, "#161718", 0.5, {{"crt", 1}, {"glitchy", 0.5}, {"mnoise", 0.35}}},
    {"TuttiFrutti", "E5BD4E8D-1DEE-4417-BC45-8DBBF717DF50", "#00FFB0", "#00120B", "glitch", 0.593, {{"channelSeparation", 0}, {"jitterStrength", 0.032}}, "shutdown", true, false, 0.5, "#161718", 0.5, {{"crt", 0.07}, {"glitchy", 0.07}, {"mnoise", 0.59}, {"negative", 1}}},
    {"AmberAlt", "7C1F4B6E-5A2D-4E71-9C08-3B5D9A0E1F42", "#FF8100", "#000000", "terminal", 3, {{"columns", 56.8}, {"trailIntensity", 1}}, "shutdown", true, false, 0.6, "#161718", 0.5, {{"realisticPhosphor", 1}}},
    {"GreenAlt", "D939D596-515A-4271-88B6-5B2D0F7DE775", "#3CFF7A", "#001408", "terminal", 3, {{"columns", 56.8}, {"trailIntensity", 1}}, "shutdown", true, true, 0.1, "#161718", 0.5, {{"realisticPhosphor", 1}}},
    {"Atari400", "A9C28124-C81D-4873-BEA8-57A024076AF4", "#8ED6FF", "#0F1F5A", "fade", 0.3, {}, "shutdown", true, false, 0.5, "#C5BA9A", 0.5, {{"realisticPhosphor", 1}}},
    {"Macintosh-128K", "2FB3CFC5-23E4-49EF-BD06-DFE86C5F92E3", "#1A1A1A", "#E8E8E0", "interlace", 0.448, {{"flickerStrength", 0.2}, {"lineCount", 72.2}}, "shutdown", true, true, 0.1, "#161718", 0.5, {{"realisticPhosphor", 1}, {"crtLottes", 0.21}}},
    {"OldBlue", "E9FC31F5-C9F6-4F7B-A07A-D4E6120EABD4", "#7FB4FF", "#030914", "phosphor", 0.912, {{"beamWidth", 0.005}, {"trailDecay", 30.2}}, "shutdown", true, true, 0.1, "#0F141A", 0.5, {{"realisticPhosphor", 1}, {"crt", 0.69}}},
    {"Commodore64-Alt", "B9DDC1CC-497F-4472-B0BA-32531D014481", "#A9A7FF", "#3B3B8F", "terminal", 3, {{"columns", 56.8}, {"trailIntensity", 1}}, "shutdown", true, true, 0.1, "#161718", 0.5, {{"realisticPhosphor", 1}}},
    {"Apple2", "E325D1D3-F1AA-4F31-A856-6C8D76AB006D", "#4DFF6B", "#001100", "terminal", 3, {{"columns", 56.8}, {"trailIntensity", 1}}, "shutdown", true, false, 0.5, "#161718", 0.5, {{"realisticPhosphor", 1}}},
    {"GreenZ", "7FBF9BB0-2A40-46F1-99CD-6C249E7C5DEC", "#2DD4A8", "", "terminal", 3, {{"columns", 56.8}, {"trailIntensity", 1}}, "shutdown", true, false, 0.5, "#161718", 0.5, {{"realisticPhosphor", 1}}},
    {"Green-Matrix", "615759CA-076C-45E6-B756-F74CA42F497B", "#00FF41", "#000000", "terminal", 3, {{"columns", 56.8}, {"trailIntensity", 1}}, "shutdown", true, false, 0.5, "#161718", 0.5, {{"realisticPhosphor", 1}}},
    {"PET", "532C95FB-C48F-4F71-8885-FF47880DFA4B", "#FFFFFF", "#050505", "terminal", 3, {{"columns", 56.8}, {"trailIntensity", 1}}, "shutdown", true, false, 0.5, "#161718", 0.5, {{"realisticPhosphor", 1}}},
    {"NeonGreen", "4F8BC0C7-1C03-41E3-92E5-FEBD88E7EDB3", "#52F7FF", "#001018", "terminal", 3, {{"columns", 56.8}, {"trailIntensity", 1}}, "shutdown", true, false, 0.5, "#161718", 0.5, {{"realisticPhosphor", 1}}},
    {"NeonPink", "D159CAF1-5903-4E9B-8AF7-1D893159C300", "#FF9BD6", "#070014", "glitch", 0.593, {{"channelSeparation", 0}, {"jitterStrength", 0.032}}, "shutdown", true, false, 0.5, "#161718", 0.5, {{"realisticPhosphor", 1}}},
    {"OldTerminal", "CB517B2D-B830-4BC4-8CC9-0322B39D20FA", "#00FFB0", "#00120B", "phosphor", 1.463, {{"beamWidth", 0.011}, {"trailDecay", 7.45}}, "shutdown", true, true, 0.5, "#C5BA9A", 0.2, {{"realisticPhosphor", 1}, {"glitchy", 1}}},
    {"Vegan", "8DB6C4FC-7073-4743-BD90-0F3594127ACF", "#3A856B", "#FFFFFF", "terminal", 3, {{"columns", 56.8}, {"trailIntensity", 1}}, "shutdown", true, true, 0.1, "#161718", 0.5, {{"realisticPhosphor", 1}}},
};
const std::vector<ExpectedPhosphor> kExpectedPhosphor = {
    {"Amber", "#FF8100", "#120700", {480, 0.58, 0.55, 0.15, 0.03, 0.03, 0.01, 0.28, 1, 1.1, 0.25, 0.35, 0.16, 0, 0.2, 0, 0.12, 0.012, 0}},
    {"Green", "#0CCC68", "#001B0C", {480, 0.52, 0.6, 0.16, 0.03, 0.025, 0.01, 0.22, 1, 1.1, 0.25, 0.35, 0.16, 0, 0.2, 0, 0.12, 0.012, 0}},
    {"Blue", "#A9A7FF", "#3B3B8F", {240, 1, 0.64, 0.66, 0.03, 0.02, 0.01, 0.12, 1, 2.44, 0.36, 0.35, 0.16, 0.13, 0.8, kAbsent, kAbsent, kAbsent, kAbsent}},
    {"Commodore64", "#A9A7FF", "#3B3B8F", {240, 1, 0.7, 0.18, 0.03, 0.02, 0.01, 0.12, 1, 1.1, 0.25, 0.35, 0.16, 0, 0.2, 0, 0.12, 0.012, 0}},
    {"IBM-VGA", "#C0C0C0", "#080808", {480, 0.32, 0.55, 0.1, 0.01, 0.01, 0, 0.08, 3, 1.1, 0.25, 0.35, 0.16, 0, 0.2, 0, 0.12, 0.012, 0}},
    {"Kindle", "#101010", "#F2F2EC", {480, 0.12, 0.3, 0, 0, 0, 0, 0, 0, 1.1, 0.25, 0, 0.16, 0.4, 0.55, 0, 0.12, 0.014, 0}},
    {"DEC-VT220", "#FFB452", "#100800", {480, 0.12, 0.45, 0.2, 0.05, 0.05, 0.05, 0.15, 0, 1.1, 0.25, 0, 0.16, 0.85, 0.2, 0, 0.12, 0.014, 1}},
    {"BlueDOS", "#F8F8F8", "#0000A8", {480, 0.45, 0.2, 0.1, 0, 0.05, 0, 0.25, 1, 1.1, 0.25, 0.35, 0.16, 0.45, 0.38, 0, 0.12, 0.014, 1}},
    {"AmberAlt", "#FF8100", "#000000", {480, 0.12, 0.6, 0.3, 0.1, 0.1, 0.08, 0.2, 0, 1.1, 0.25, 0, 0.16, 0.85, 0.2, 0.1, 0.12, 0.014, 1}},
    {"GreenAlt", "#3CFF7A", "#001408", {400, 0.25, 0.4, 0.22, 0, 0, 0, 0, 1, 1.1, 0.25, 0.35, 0.16, 0, 0.2, 0, 0.12, 0.012, 0}},
    {"Atari400", "#8ED6FF", "#0F1F5A", {300, 1, 0.65, 0.18, 0.03, 0.02, 0.01, 0.15, 1, 1.1, 0.25, 0.35, 0.16, 0, 0.2, 0, 0.12, 0.012, 0}},
    {"Macintosh-128K", "#1A1A1A", "#E8E8E0", {1760.12, 0.54, 0.28, 0.15, 0, 0.05, 0, 0.4, 1, 1.1, 0.25, 0.35, 0.16, 0.8, 0.25, 0, 0.12, 0.014, 1}},
    {"OldBlue", "#7FB4FF", "#030914", {2000, 0.95, 0.6, 0.14, 0.03, 0.02, 0.01, 0.18, 1, 1.1, 0.25, 0.35, 0.16, 0, 0.2, 0, 0.12, 0.012, 0}},
    {"Commodore64-Alt", "#A9A7FF", "#3B3B8F", {480, 0.45, 0.4, 0.1, 0.1, 0.1, 0, 0.5, 1, 1.1, 0.25, 0.35, 0.16, 0.5, 0.35, 0, 0.12, 0.014, 1}},
    {"Apple2", "#4DFF6B", "#001100", {400, 0.56, 0.55, 0.16, 0.03, 0.02, 0.01, 0.25, 1, 1.1, 0.25, 0.35, 0.16, 0, 0.2, 0, 0.12, 0.012, 0}},
    {"GreenZ", "#FF8100", "#120700", {480, 0.72, 1.08, 0.32, 0.14, 0.23, 0.09, 0.28, 1, 1.16, 0.22, 0.35, 0.16, 0.27, 0.192, 0, 0.0629, 0.0098, 0}},
    {"Green-Matrix", "#00FF41", "#000000", {480, 0.12, 0.55, 0.35, 0.05, 0.1, 0.08, 0.2, 0, 1.1, 0.25, 0, 0.16, 0, 0.55, 0.05, 0.12, 0.014, 0}},
    {"PET", "#FFFFFF", "#050505", {300, 0.62, 0.45, 0.2, 0.03, 0.02, 0.01, 0.45, 1, 1.1, 0.25, 0.35, 0.16, 0, 0.2, 0, 0.12, 0.012, 0}},
    {"NeonGreen", "#52F7FF", "#001018", {600, 0.12, 0.9, 0.06, 0, 0, 0, 0, 0, 1.05, 0.25, 0, 0.16, 0, 0.2, 0, 0.12, 0.012, 0}},
    {"NeonPink", "#FF9BD6", "#070014", {480, 0.12, 1, 0.08, 0, 0, 0, 0, 0, 1.08, 0.25, 0, 0.16, 0, 0.2, 0, 0.12, 0.012, 0}},
    {"OldTerminal", "#FF8100", "#120700", {480, 0.58, 0.55, 0.15, 0.03, 0.03, 0.01, 0.28, 1, 1.1, 0.25, 0.35, 0.16, 0, 0.2, 0, 0.12, 0.012, 0}},
    {"Vegan", "#101010", "#F2F2EC", {480, 0.12, 0.3, 0, 0, 0, 0, 0, 0, 1.1, 0.25, 0, 0.16, 0.4, 0.55, 0, 0.12, 0.014, 0}},
};
// clang-format on

void expectColour(const KnobSettings& settings, const QString& key, const char* hex) {
    const Float3 colour = VisualPalette::sRGB(QString::fromLatin1(hex), QString());
    EXPECT_EQ(settings.at(key + u'R'), colour.x) << hex;
    EXPECT_EQ(settings.at(key + u'G'), colour.y) << hex;
    EXPECT_EQ(settings.at(key + u'B'), colour.z) << hex;
}

TEST(BuiltInAppearancesTest, MatchTheTable) {
    const auto& looks = AppearancePreset::builtIn();
    ASSERT_EQ(looks.size(), kExpectedLooks.size());
    std::set<QString> names;
    std::set<QUuid> ids;
    for (std::size_t i = 0; i < looks.size(); ++i) {
        const AppearancePreset& look = looks[i];
        const ExpectedLook& expected = kExpectedLooks[i];
        SCOPED_TRACE(expected.name);
        names.insert(look.name);
        ids.insert(look.id);
        EXPECT_EQ(look.name, QString::fromLatin1(expected.name));
        EXPECT_EQ(look.id, *parseUuid(QString::fromLatin1(expected.id)));
        EXPECT_EQ(look.accent, QString::fromLatin1(expected.accent));
        EXPECT_EQ(look.background, QString::fromLatin1(expected.background));
        EXPECT_EQ(look.palette, (VisualPalette{look.accent, look.background}));
        EXPECT_EQ(look.transition,
                  fromRaw<SlideTransition>(QString::fromLatin1(expected.transition)));
        EXPECT_EQ(look.transitionDuration, expected.duration);
        EXPECT_EQ(look.transitionValues, expected.values);
        EXPECT_EQ(look.endingTransition,
                  fromRaw<SlideTransition>(QString::fromLatin1(expected.ending)));
        ASSERT_TRUE(look.endingSettings);
        EXPECT_EQ(*look.endingSettings == AppearancePreset::EndingSettings::standard(),
                  expected.standardEnding);
        EXPECT_EQ(look.showBezel, expected.showBezel);
        EXPECT_EQ(look.bezelDepth, expected.bezelDepth);
        EXPECT_EQ(look.bezelColor, QString::fromLatin1(expected.bezelColor));
        EXPECT_EQ(look.bezelReflectionSoftness, expected.softness);
        EXPECT_FALSE(look.glassReflection);
        EXPECT_TRUE(look.isBuiltIn);
        ASSERT_EQ(look.effectPasses.size(), expected.passes.size());
        for (std::size_t p = 0; p < expected.passes.size(); ++p) {
            const ShaderPass& pass = look.effectPasses[p];
            EXPECT_EQ(pass.effect,
                      fromRaw<CRTEffect>(QString::fromLatin1(expected.passes[p].first)));
            EXPECT_EQ(pass.intensity, expected.passes[p].second);
            EXPECT_TRUE(pass.isOn);
            if (pass.effect != CRTEffect::realisticPhosphor &&
                look.name != QStringLiteral("TuttiFrutti") &&
                look.name != QStringLiteral("OldBlue")) {
                EXPECT_TRUE(pass.settings.empty());
            }
        }
    }
    EXPECT_EQ(names.size(), 24u);
    EXPECT_EQ(ids.size(), 24u);
}

TEST(BuiltInAppearancesTest, PhosphorSettingsMatchTheTable) {
    const auto& looks = AppearancePreset::builtIn();
    for (const ExpectedPhosphor& expected : kExpectedPhosphor) {
        SCOPED_TRACE(expected.name);
        const auto look = std::find_if(looks.begin(), looks.end(), [&](const AppearancePreset& p) {
            return p.name == QString::fromLatin1(expected.name);
        });
        ASSERT_NE(look, looks.end());
        const KnobSettings& settings = look->effectPasses.front().settings;
        expectColour(settings, QStringLiteral("phosphor"), expected.phosphor);
        expectColour(settings, QStringLiteral("background"), expected.background);
        std::size_t present = 6;
        for (std::size_t k = 0; k < kPhosphorKeys.size(); ++k) {
            const QString key = QString::fromLatin1(kPhosphorKeys[k]);
            if (std::isnan(expected.values[k])) {
                EXPECT_EQ(settings.count(key), 0u) << kPhosphorKeys[k];
                continue;
            }
            ++present;
            EXPECT_EQ(settings.at(key), static_cast<float>(expected.values[k])) << kPhosphorKeys[k];
        }
        EXPECT_EQ(settings.size(), present);
    }
}

TEST(BuiltInAppearancesTest, OtherPassSettingsAndKindleEnding) {
    const auto& looks = AppearancePreset::builtIn();
    EXPECT_EQ(looks[9].effectPasses[0].settings,
              (KnobSettings{{QStringLiteral("bloomSpread"), 19.44f},
                            {QStringLiteral("noiseContentStrength"), 0.09261658f},
                            {QStringLiteral("scanLinesStrength"), 0.23f}}));
    EXPECT_EQ(looks[14].effectPasses[1].settings,
              (KnobSettings{{QStringLiteral("apertureGrilleStrength"), 0.73f},
                            {QStringLiteral("bloomSpread"), 0.0f},
                            {QStringLiteral("noiseContentStrength"), 0.32f},
                            {QStringLiteral("scanLinesStrength"), 0.47f}}));
    const AppearancePreset::EndingSettings kindle{
        0.3,
        0.4,
        true,
        true,
        false,
        false,
        std::map<QString, double>{{QStringLiteral("jitterStrength"), 0.08},
                                  {QStringLiteral("channelSeparation"), 0.012}}};
    EXPECT_EQ(looks[5].endingSettings, kindle);
    EXPECT_EQ(looks[0].effectPasses[0].settings.at(QStringLiteral("phosphorG")), 129.0f / 255.0f);
    EXPECT_EQ(&AppearancePreset::builtIn(), &looks);
    EXPECT_EQ(AppearancePreset::builtIn()[3].effectPasses[0].id, looks[3].effectPasses[0].id);
}

TEST(AppearancePresetTest, JsonRoundTripAndOptionals) {
    AppearancePreset look = AppearancePreset::builtIn()[5];
    base::json::Value json = *look.toJson();
    EXPECT_FALSE(json.contains("isBuiltIn"));
    EXPECT_FALSE(json.contains("glassReflection"));
    const AppearancePreset decoded = *AppearancePreset::fromJson(json);
    EXPECT_FALSE(decoded.isBuiltIn);
    look.isBuiltIn = false;
    EXPECT_EQ(decoded, look);

    json.erase("endingSettings");
    json.erase("palette");
    const AppearancePreset bare = *AppearancePreset::fromJson(json);
    EXPECT_FALSE(bare.endingSettings);
    EXPECT_FALSE(bare.palette);
    EXPECT_EQ(AppearancePreset{}.endingSettings, AppearancePreset::EndingSettings::standard());

    json.erase("name");
    EXPECT_FALSE(AppearancePreset::fromJson(json));

    AppearancePreset broken = look;
    broken.bezelDepth = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(broken.toJson());
}

TEST(AppearancePresetTest, EndingSettingsOnSlides) {
    Slide slide;
    slide.endsPresentationShowsContent.set(true);
    slide.endsPresentationDimsBackground.set(false);
    slide.endsPresentationDimsContent.set(true);
    EXPECT_EQ(AppearancePreset::EndingSettings::capture(slide, 2.5, std::nullopt),
              (AppearancePreset::EndingSettings{2.5, 0.0, false, true, false, true, std::nullopt}));
    slide.endsPresentationShowsContent.set(false);
    EXPECT_EQ(AppearancePreset::EndingSettings::capture(slide, 2.5, std::nullopt).dimming, 0.4);

    slide.endsPresentationTransition.set(SlideTransition::glitch);
    AppearancePreset::EndingSettings::standard().apply(slide);
    EXPECT_EQ(slide.endsPresentationDuration.get(), 0.35);
    EXPECT_EQ(slide.endsPresentationDimming.get(), 0.4);
    EXPECT_TRUE(slide.endsPresentationDimsBackground.get());
    EXPECT_EQ(slide.endsPresentationTransition.get(), SlideTransition::glitch);
}

}  // namespace
}  // namespace lumora
