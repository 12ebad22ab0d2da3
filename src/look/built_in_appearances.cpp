// The 24 looks that ship with the program.
#include "look/appearance_preset.h"

#include "platform/uuid_text.h"

#include <array>
#include <cmath>
#include <limits>

namespace lumora {

namespace {

using Values = std::map<QString, double>;

// A realisticPhosphor pass: colours as text, then the plain knobs in table order; a value
// that is not a number leaves the knob at its standard.
constexpr float kStandard = std::numeric_limits<float>::quiet_NaN();

struct PhosphorLook {
    const char* phosphor;
    const char* background;
    std::array<float, 19> values;
};

constexpr std::array<const char*, 19> kPhosphorKeys = {
    "virtualRows",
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
    "bloomStyle",
};

void setColour(KnobSettings& settings, const QString& key, const char* hex) {
    const Float3 colour = VisualPalette::sRGB(QString::fromLatin1(hex), QString());
    settings[key + u'R'] = colour.x;
    settings[key + u'G'] = colour.y;
    settings[key + u'B'] = colour.z;
}

KnobSettings phosphorSettings(const PhosphorLook& look) {
    KnobSettings settings;
    setColour(settings, QStringLiteral("phosphor"), look.phosphor);
    setColour(settings, QStringLiteral("background"), look.background);
    for (std::size_t i = 0; i < kPhosphorKeys.size(); ++i) {
        if (!std::isnan(look.values[i])) {
            settings[QString::fromLatin1(kPhosphorKeys[i])] = look.values[i];
        }
    }
    return settings;
}

struct PassRow {
    CRTEffect effect;
    double intensity;
    KnobSettings settings;
};

struct Bezel {
    bool show;
    double depth;
    const char* color;
    double softness;
};

struct LookRow {
    const char* name;
    const char* id;
    const char* accent;
    const char* background;
    SlideTransition transition;
    double duration;
    Values values;
    Bezel bezel;
    std::vector<PassRow> passes;
    SlideTransition ending = SlideTransition::shutdown;
    AppearancePreset::EndingSettings endingSettings = AppearancePreset::EndingSettings::standard();
};

PassRow phosphor(const PhosphorLook& look) {
    return {CRTEffect::realisticPhosphor, 1, phosphorSettings(look)};
}

const Values kTerminal = {{QStringLiteral("columns"), 56.8}, {QStringLiteral("trailIntensity"), 1}};
const Values kGlitch = {{QStringLiteral("channelSeparation"), 0},
                        {QStringLiteral("jitterStrength"), 0.032}};

std::vector<LookRow> lookRows() {
    const auto N = kStandard;
    return {
        {"Amber",
         "0D06FBA7-DA04-42D3-A720-5D43D3CD170E",
         "#FF8100",
         "#120700",
         SlideTransition::terminal,
         3,
         kTerminal,
         {true, 0.1, "#0F141A", 0.5},
         {phosphor({"#FF8100",
                    "#120700",
                    {480, 0.58f, 0.55f, 0.15f, 0.03f, 0.03f, 0.01f, 0.28f, 1, 1.1f, 0.25f, 0.35f,
                     0.16f, 0, 0.2f, 0, 0.12f, 0.012f, 0}})}},
        {"Green",
         "FD35D49F-0C99-4657-A09D-681C7170B0A8",
         "#0CCC68",
         "#001B0C",
         SlideTransition::phosphor,
         3,
         kTerminal,
         {true, 0.1, "#0F141A", 0.5},
         {phosphor({"#0CCC68",
                    "#001B0C",
                    {480, 0.52f, 0.6f, 0.16f, 0.03f, 0.025f, 0.01f, 0.22f, 1, 1.1f, 0.25f, 0.35f,
                     0.16f, 0, 0.2f, 0, 0.12f, 0.012f, 0}})}},
        {"Blue",
         "96CE3E74-AAC5-4B5A-9FA4-83E11E282B0D",
         "#0075FF",
         "#0B0B0E",
         SlideTransition::terminal,
         3,
         kTerminal,
         {true, 0.1, "#0F141A", 0.5},
         {phosphor({"#A9A7FF",
                    "#3B3B8F",
                    {240, 1, 0.64f, 0.66f, 0.03f, 0.02f, 0.01f, 0.12f, 1, 2.44f, 0.36f, 0.35f,
                     0.16f, 0.13f, 0.8f, N, N, N, N}})}},
        {"Commodore64",
         "F9106150-BC2D-4597-B165-DC8D958224F0",
         "#A9A7FF",
         "#3B3B8F",
         SlideTransition::terminal,
         3,
         kTerminal,
         {true, 0.3, "#161718", 0.5},
         {phosphor({"#A9A7FF",
                    "#3B3B8F",
                    {240, 1, 0.7f, 0.18f, 0.03f, 0.02f, 0.01f, 0.12f, 1, 1.1f, 0.25f, 0.35f, 0.16f,
                     0, 0.2f, 0, 0.12f, 0.012f, 0}})}},
        {"IBM-VGA",
         "5E015F44-A90F-46FB-A484-1445EF6C90BC",
         "#C0C0C0",
         "#080808",
         SlideTransition::terminal,
         3,
         kTerminal,
         {true, 0.1, "#161718", 0.5},
         {phosphor({"#C0C0C0",
                    "#080808",
                    {480, 0.32f, 0.55f, 0.1f, 0.01f, 0.01f, 0, 0.08f, 3, 1.1f, 0.25f, 0.35f, 0.16f,
                     0, 0.2f, 0, 0.12f, 0.012f, 0}})}},
        {"Kindle",
         "174B3673-8DB6-41DD-9FDB-8AD46052872F",
         "#101010",
         "#F2F2EC",
         SlideTransition::interlace,
         1.4,
         {{QStringLiteral("flickerStrength"), 0.4}, {QStringLiteral("lineCount"), 200}},
         {false, 0.5, "#161718", 0.5},
         {phosphor({"#101010",
                    "#F2F2EC",
                    {480, 0.12f, 0.3f, 0, 0, 0, 0, 0, 0, 1.1f, 0.25f, 0, 0.16f, 0.4f, 0.55f, 0,
                     0.12f, 0.014f, 0}})},
         SlideTransition::glitch,
         {0.3, 0.4, true, true, false, false,
          Values{{QStringLiteral("jitterStrength"), 0.08},
                 {QStringLiteral("channelSeparation"), 0.012}}}},
        {"DEC-VT220",
         "F2CE2703-0CF5-43AF-92CA-CDDD2C714AE2",
         "#FFB452",
         "#100800",
         SlideTransition::terminal,
         3,
         kTerminal,
         {true, 0.1, "#161718", 0.5},
         {phosphor({"#FFB452",
                    "#100800",
                    {480, 0.12f, 0.45f, 0.2f, 0.05f, 0.05f, 0.05f, 0.15f, 0, 1.1f, 0.25f, 0, 0.16f,
                     0.85f, 0.2f, 0, 0.12f, 0.014f, 1}})}},
        {"BlueDOS",
         "F58EE46F-775F-45C5-A6FD-38917A872224",
         "#F8F8F8",
         "#0000A8",
         SlideTransition::fade,
         0.3,
         {},
         {true, 0.3, "#C5BA9A", 0.4},
         {phosphor({"#F8F8F8",
                    "#0000A8",
                    {480, 0.45f, 0.2f, 0.1f, 0, 0.05f, 0, 0.25f, 1, 1.1f, 0.25f, 0.35f, 0.16f,
                     0.45f, 0.38f, 0, 0.12f, 0.014f, 1}})}},
        {"OldTape",
         "1FD50F9F-586B-419E-AEBB-1C3CE6471DFC",
         "#7FB4FF",
         "#030914",
         SlideTransition::terminal,
         3,
         kTerminal,
         {false, 0.5, "#161718", 0.5},
         {{CRTEffect::crt, 1, {}}, {CRTEffect::glitchy, 0.5, {}}, {CRTEffect::mnoise, 0.35, {}}}},
        {"TuttiFrutti",
         "E5BD4E8D-1DEE-4417-BC45-8DBBF717DF50",
         "#00FFB0",
         "#00120B",
         SlideTransition::glitch,
         0.593,
         kGlitch,
         {false, 0.5, "#161718", 0.5},
         {{CRTEffect::crt,
           0.07,
           {{QStringLiteral("bloomSpread"), 19.44f},
            {QStringLiteral("noiseContentStrength"), 0.09261658f},
            {QStringLiteral("scanLinesStrength"), 0.23f}}},
          {CRTEffect::glitchy, 0.07, {}},
          {CRTEffect::mnoise, 0.59, {}},
          {CRTEffect::negative, 1, {}}}},
        {"AmberAlt",
         "7C1F4B6E-5A2D-4E71-9C08-3B5D9A0E1F42",
         "#FF8100",
         "#000000",
         SlideTransition::terminal,
         3,
         kTerminal,
         {false, 0.6, "#161718", 0.5},
         {phosphor({"#FF8100",
                    "#000000",
                    {480, 0.12f, 0.6f, 0.3f, 0.1f, 0.1f, 0.08f, 0.2f, 0, 1.1f, 0.25f, 0, 0.16f,
                     0.85f, 0.2f, 0.1f, 0.12f, 0.014f, 1}})}},
        {"GreenAlt",
         "D939D596-515A-4271-88B6-5B2D0F7DE775",
         "#3CFF7A",
         "#001408",
         SlideTransition::terminal,
         3,
         kTerminal,
         {true, 0.1, "#161718", 0.5},
         {phosphor({"#3CFF7A",
                    "#001408",
                    {400, 0.25f, 0.4f, 0.22f, 0, 0, 0, 0, 1, 1.1f, 0.25f, 0.35f, 0.16f, 0, 0.2f, 0,
                     0.12f, 0.012f, 0}})}},
        {"Atari400",
         "A9C28124-C81D-4873-BEA8-57A024076AF4",
         "#8ED6FF",
         "#0F1F5A",
         SlideTransition::fade,
         0.3,
         {},
         {false, 0.5, "#C5BA9A", 0.5},
         {phosphor({"#8ED6FF",
                    "#0F1F5A",
                    {300, 1, 0.65f, 0.18f, 0.03f, 0.02f, 0.01f, 0.15f, 1, 1.1f, 0.25f, 0.35f, 0.16f,
                     0, 0.2f, 0, 0.12f, 0.012f, 0}})}},
        {"Macintosh-128K",
         "2FB3CFC5-23E4-49EF-BD06-DFE86C5F92E3",
         "#1A1A1A",
         "#E8E8E0",
         SlideTransition::interlace,
         0.448,
         {{QStringLiteral("flickerStrength"), 0.2}, {QStringLiteral("lineCount"), 72.2}},
         {true, 0.1, "#161718", 0.5},
         {phosphor({"#1A1A1A",
                    "#E8E8E0",
                    {1760.12f, 0.54f, 0.28f, 0.15f, 0, 0.05f, 0, 0.4f, 1, 1.1f, 0.25f, 0.35f, 0.16f,
                     0.8f, 0.25f, 0, 0.12f, 0.014f, 1}}),
          {CRTEffect::crtLottes, 0.21, {}}}},
        {"OldBlue",
         "E9FC31F5-C9F6-4F7B-A07A-D4E6120EABD4",
         "#7FB4FF",
         "#030914",
         SlideTransition::phosphor,
         0.912,
         {{QStringLiteral("beamWidth"), 0.005}, {QStringLiteral("trailDecay"), 30.2}},
         {true, 0.1, "#0F141A", 0.5},
         {phosphor({"#7FB4FF",
                    "#030914",
                    {2000, 0.95f, 0.6f, 0.14f, 0.03f, 0.02f, 0.01f, 0.18f, 1, 1.1f, 0.25f, 0.35f,
                     0.16f, 0, 0.2f, 0, 0.12f, 0.012f, 0}}),
          {CRTEffect::crt,
           0.69,
           {{QStringLiteral("apertureGrilleStrength"), 0.73f},
            {QStringLiteral("bloomSpread"), 0},
            {QStringLiteral("noiseContentStrength"), 0.32f},
            {QStringLiteral("scanLinesStrength"), 0.47f}}}}},
        {"Commodore64-Alt",
         "B9DDC1CC-497F-4472-B0BA-32531D014481",
         "#A9A7FF",
         "#3B3B8F",
         SlideTransition::terminal,
         3,
         kTerminal,
         {true, 0.1, "#161718", 0.5},
         {phosphor({"#A9A7FF",
                    "#3B3B8F",
                    {480, 0.45f, 0.4f, 0.1f, 0.1f, 0.1f, 0, 0.5f, 1, 1.1f, 0.25f, 0.35f, 0.16f,
                     0.5f, 0.35f, 0, 0.12f, 0.014f, 1}})}},
        {"Apple2",
         "E325D1D3-F1AA-4F31-A856-6C8D76AB006D",
         "#4DFF6B",
         "#001100",
         SlideTransition::terminal,
         3,
         kTerminal,
         {false, 0.5, "#161718", 0.5},
         {phosphor({"#4DFF6B",
                    "#001100",
                    {400, 0.56f, 0.55f, 0.16f, 0.03f, 0.02f, 0.01f, 0.25f, 1, 1.1f, 0.25f, 0.35f,
                     0.16f, 0, 0.2f, 0, 0.12f, 0.012f, 0}})}},
        {"GreenZ",
         "7FBF9BB0-2A40-46F1-99CD-6C249E7C5DEC",
         "#2DD4A8",
         "",
         SlideTransition::terminal,
         3,
         kTerminal,
         {false, 0.5, "#161718", 0.5},
         {phosphor({"#FF8100",
                    "#120700",
                    {480, 0.72f, 1.08f, 0.32f, 0.14f, 0.23f, 0.09f, 0.28f, 1, 1.16f, 0.22f, 0.35f,
                     0.16f, 0.27f, 0.192f, 0, 0.0629f, 0.0098f, 0}})}},
        {"Green-Matrix",
         "615759CA-076C-45E6-B756-F74CA42F497B",
         "#00FF41",
         "#000000",
         SlideTransition::terminal,
         3,
         kTerminal,
         {false, 0.5, "#161718", 0.5},
         {phosphor({"#00FF41",
                    "#000000",
                    {480, 0.12f, 0.55f, 0.35f, 0.05f, 0.1f, 0.08f, 0.2f, 0, 1.1f, 0.25f, 0, 0.16f,
                     0, 0.55f, 0.05f, 0.12f, 0.014f, 0}})}},
        {"PET",
         "532C95FB-C48F-4F71-8885-FF47880DFA4B",
         "#FFFFFF",
         "#050505",
         SlideTransition::terminal,
         3,
         kTerminal,
         {false, 0.5, "#161718", 0.5},
         {phosphor({"#FFFFFF",
                    "#050505",
                    {300, 0.62f, 0.45f, 0.2f, 0.03f, 0.02f, 0.01f, 0.45f, 1, 1.1f, 0.25f, 0.35f,
                     0.16f, 0, 0.2f, 0, 0.12f, 0.012f, 0}})}},
        {"NeonGreen",
         "4F8BC0C7-1C03-41E3-92E5-FEBD88E7EDB3",
         "#52F7FF",
         "#001018",
         SlideTransition::terminal,
         3,
         kTerminal,
         {false, 0.5, "#161718", 0.5},
         {phosphor({"#52F7FF",
                    "#001018",
                    {600, 0.12f, 0.9f, 0.06f, 0, 0, 0, 0, 0, 1.05f, 0.25f, 0, 0.16f, 0, 0.2f, 0,
                     0.12f, 0.012f, 0}})}},
        {"NeonPink",
         "D159CAF1-5903-4E9B-8AF7-1D893159C300",
         "#FF9BD6",
         "#070014",
         SlideTransition::glitch,
         0.593,
         kGlitch,
         {false, 0.5, "#161718", 0.5},
         {phosphor({"#FF9BD6",
                    "#070014",
                    {480, 0.12f, 1, 0.08f, 0, 0, 0, 0, 0, 1.08f, 0.25f, 0, 0.16f, 0, 0.2f, 0, 0.12f,
                     0.012f, 0}})}},
        {"OldTerminal",
         "CB517B2D-B830-4BC4-8CC9-0322B39D20FA",
         "#00FFB0",
         "#00120B",
         SlideTransition::phosphor,
         1.463,
         {{QStringLiteral("beamWidth"), 0.011}, {QStringLiteral("trailDecay"), 7.45}},
         {true, 0.5, "#C5BA9A", 0.2},
         {phosphor({"#FF8100",
                    "#120700",
                    {480, 0.58f, 0.55f, 0.15f, 0.03f, 0.03f, 0.01f, 0.28f, 1, 1.1f, 0.25f, 0.35f,
                     0.16f, 0, 0.2f, 0, 0.12f, 0.012f, 0}}),
          {CRTEffect::glitchy, 1, {}}}},
        {"Vegan",
         "8DB6C4FC-7073-4743-BD90-0F3594127ACF",
         "#3A856B",
         "#FFFFFF",
         SlideTransition::terminal,
         3,
         kTerminal,
         {true, 0.1, "#161718", 0.5},
         {phosphor({"#101010",
                    "#F2F2EC",
                    {480, 0.12f, 0.3f, 0, 0, 0, 0, 0, 0, 1.1f, 0.25f, 0, 0.16f, 0.4f, 0.55f, 0,
                     0.12f, 0.014f, 0}})}},
    };
}

AppearancePreset build(const LookRow& row) {
    AppearancePreset preset;
    preset.id = *parseUuid(QString::fromLatin1(row.id));
    preset.name = QString::fromLatin1(row.name);
    preset.accent = QString::fromLatin1(row.accent);
    preset.background = QString::fromLatin1(row.background);
    for (const PassRow& pass : row.passes) {
        preset.effectPasses.push_back(
            {QUuid::createUuid(), pass.effect, true, pass.intensity, pass.settings});
    }
    preset.palette = VisualPalette{preset.accent, preset.background};
    preset.transition = row.transition;
    preset.transitionDuration = row.duration;
    preset.transitionValues = row.values;
    preset.endingTransition = row.ending;
    preset.endingSettings = row.endingSettings;
    preset.showBezel = row.bezel.show;
    preset.bezelDepth = row.bezel.depth;
    preset.bezelColor = QString::fromLatin1(row.bezel.color);
    preset.bezelReflectionSoftness = row.bezel.softness;
    preset.glassReflection = std::nullopt;
    preset.isBuiltIn = true;
    return preset;
}

}  // namespace

const std::vector<AppearancePreset>& AppearancePreset::builtIn() {
    static const std::vector<AppearancePreset> looks = [] {
        std::vector<AppearancePreset> list;
        for (const LookRow& row : lookRows()) {
            list.push_back(build(row));
        }
        return list;
    }();
    return looks;
}

}  // namespace lumora
