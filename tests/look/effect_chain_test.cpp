#include "look/effect_chain.h"

#include "look/json_coding.h"
#include "platform/uuid_text.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

ShaderPass pass(CRTEffect effect, bool on = true, double intensity = 1.0,
                KnobSettings settings = {}) {
    return {QUuid::createUuid(), effect, on, intensity, std::move(settings)};
}

const ShaderKnob& knobNamed(CRTEffect effect, const QString& key) {
    for (const ShaderKnob& knob : knobs(effect)) {
        if (knob.key == key) {
            return knob;
        }
    }
    throw std::logic_error("no such knob");
}

TEST(EffectChainTest, ActivePassesAreOnAndNotOff) {
    const std::vector<ShaderPass> chain = {pass(CRTEffect::crt), pass(CRTEffect::off),
                                           pass(CRTEffect::negative, false), pass(CRTEffect::glow)};
    const auto drawn = active(chain);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].id, chain[0].id);
    EXPECT_EQ(drawn[1].id, chain[3].id);
}

TEST(EffectChainTest, KnobTable) {
    EXPECT_TRUE(knobs(CRTEffect::off).empty());
    EXPECT_TRUE(knobs(CRTEffect::both).empty());
    EXPECT_TRUE(knobs(CRTEffect::crtLottes).empty());
    EXPECT_EQ(knobs(CRTEffect::crt).size(), 4u);
    EXPECT_EQ(knobs(CRTEffect::realisticPhosphor).size(), 21u);
    const ShaderKnob& rows = knobNamed(CRTEffect::realisticPhosphor, QStringLiteral("virtualRows"));
    EXPECT_EQ(rows.index, 11);
    EXPECT_EQ(rows.range, (ClosedRange<float>{1, 2000}));
    EXPECT_EQ(knobNamed(CRTEffect::glow, QStringLiteral("dimCutoff")).standard, 0.3f);
}

TEST(EffectChainTest, StoredKnobValuesOverwriteTheirSlots) {
    const CRTParameters parameters;
    auto uniforms = parameters.crtUniforms({1, 1}, 0, 1, true);
    const auto packed = uniforms;
    pass(CRTEffect::crt, true, 1,
         {{QStringLiteral("scanLinesStrength"), 0.9f},
          {QStringLiteral("warp"), 5.0f},
          {QStringLiteral("bloomSpread"), 40.0f}})
        .applySettings(uniforms);
    for (std::size_t i = 0; i < uniforms.size(); ++i) {
        const float expected = i == 15 ? 0.9f : i == 24 ? 40.0f : packed[i];
        EXPECT_EQ(uniforms[i], expected) << i;
    }

    std::vector<float> tooShort(10, 7.0f);
    pass(CRTEffect::crt, true, 1, {{QStringLiteral("scanLinesStrength"), 0.9f}})
        .applySettings(tooShort);
    EXPECT_EQ(tooShort, std::vector<float>(10, 7.0f));
}

TEST(EffectChainTest, ColourKnobsNeedAllThreeComponents) {
    const ShaderKnob& phosphor =
        knobNamed(CRTEffect::realisticPhosphor, QStringLiteral("phosphor"));
    ShaderPass partial = pass(CRTEffect::realisticPhosphor, true, 1,
                              {{QStringLiteral("phosphorR"), 1}, {QStringLiteral("phosphorG"), 1}});
    EXPECT_EQ(partial.color(phosphor, {0.1f, 0.2f, 0.3f}), (Float3{0.1f, 0.2f, 0.3f}));
    const CRTParameters parameters;
    const PackedPass keeps = packPass(partial, parameters, {1, 1}, 0, true);
    EXPECT_EQ(keeps.layout, UniformLayout::phosphor);
    EXPECT_EQ(keeps.uniforms[5], 0.0f);
    EXPECT_EQ(keeps.uniforms[6], 0.8f);

    partial.setColor(phosphor, {1.0f, 0.69f, 0.0f});
    const PackedPass amber = packPass(partial, parameters, {1, 1}, 0, true);
    EXPECT_EQ(amber.uniforms[5], 1.0f);
    EXPECT_EQ(amber.uniforms[6], 0.69f);
    EXPECT_EQ(amber.uniforms[7], 0.0f);
    EXPECT_EQ(amber.uniforms[26], 0.0f);
}

TEST(EffectChainTest, PackingChoosesTheLayout) {
    CRTParameters parameters;
    parameters.showBezel = true;
    ShaderPass tft = pass(CRTEffect::tft, true, 0.5);
    PackedPass packed = packPass(tft, parameters, {1, 1}, 0, true);
    EXPECT_EQ(packed.layout, UniformLayout::tft);
    EXPECT_EQ(packed.uniforms[3], 0.25f);
    EXPECT_EQ(packed.bezel, 0.0f);
    tft.settings[QStringLiteral("strength")] = 0.8f;
    EXPECT_EQ(packPass(tft, parameters, {1, 1}, 0, true).uniforms[3], 0.8f);

    EXPECT_EQ(packPass(pass(CRTEffect::both), parameters, {1, 1}, 3, true),
              packNeutralPass(parameters, {1, 1}));
    const PackedPass glow = packPass(pass(CRTEffect::glow), parameters, {1, 1}, 0, true);
    EXPECT_EQ(glow.layout, UniformLayout::standalone);
    EXPECT_EQ(glow.bezel, 1.0f);
    EXPECT_EQ(packPass(pass(CRTEffect::glow), parameters, {1, 1}, 0, true, false).layout,
              UniformLayout::neutral);

    ShaderPass linked = pass(CRTEffect::realisticPhosphor);
    linked.settings[QStringLiteral("paletteLinked")] = 1;
    EXPECT_EQ(packPass(linked, parameters, {1, 1}, 0, true).uniforms[26], 1.0f);
}

TEST(EffectChainTest, PaletteIsWrittenIntoThePasses) {
    EXPECT_TRUE(resolvingPalette({}, {}).empty());
    const std::vector<ShaderPass> chain = {
        pass(CRTEffect::off), pass(CRTEffect::crt, false), pass(CRTEffect::glow),
        pass(CRTEffect::retroTerminal, false), pass(CRTEffect::realisticPhosphor)};
    const auto resolved = resolvingPalette(chain, {QString(), QString()});
    ASSERT_EQ(resolved.size(), chain.size());
    const Float3 mint = VisualPalette::sRGB(QStringLiteral("#2DD4A8"), QString());
    const Float3 dark = VisualPalette::sRGB(QStringLiteral("#080C0B"), QString());
    EXPECT_TRUE(resolved[0].settings.empty());
    EXPECT_TRUE(resolved[1].settings.empty());
    EXPECT_EQ(resolved[2].settings.at(QStringLiteral("transitionForegroundG")), mint.y);
    EXPECT_EQ(resolved[2].settings.at(QStringLiteral("transitionBackgroundB")), dark.z);
    EXPECT_EQ(resolved[3].settings.size(), 3u);
    EXPECT_EQ(resolved[3].settings.at(QStringLiteral("phosphorR")), mint.x);
    EXPECT_EQ(resolved[4].settings.size(), 7u);
    EXPECT_EQ(resolved[4].settings.at(QStringLiteral("paletteLinked")), 1.0f);
    EXPECT_EQ(resolved[4].id, chain[4].id);

    const auto allOff = resolvingPalette({pass(CRTEffect::realisticPhosphor, false)},
                                         {QStringLiteral("#FF0000"), QStringLiteral("#000000")});
    EXPECT_EQ(allOff[0].settings.count(QStringLiteral("transitionForegroundR")), 0u);
    EXPECT_EQ(allOff[0].settings.at(QStringLiteral("phosphorR")), 1.0f);
}

TEST(EffectChainTest, StoredChainsSurviveBadElements) {
    const ShaderPass a = pass(CRTEffect::crt, true, 0.5, {{QStringLiteral("bloomSpread"), 0.23f}});
    const ShaderPass b = pass(CRTEffect::glow, false);
    base::json::Value x = *a.toJson();
    x["effect"] = "hologram";
    base::json::Value array = base::json::Value::array({*a.toJson(), x, *b.toJson()});
    const auto decoded = decodeChain(*look_json::write(array));
    ASSERT_EQ(decoded.size(), 2u);
    EXPECT_EQ(decoded[0], a);
    EXPECT_EQ(decoded[1], b);
    EXPECT_TRUE(decodeChain(QByteArray("{\"a\":1}")).empty());
    EXPECT_TRUE(decodeChain(QByteArray("not json")).empty());
    EXPECT_NE(look_json::write(*a.toJson())->indexOf("\"bloomSpread\":0.23"), -1);
    EXPECT_NE(look_json::write(*a.toJson())->indexOf(uuidText(a.id).toUtf8()), -1);
}

TEST(EffectChainTest, EffectPresetsDecodeStrictly) {
    EffectPreset preset{
        QUuid::createUuid(), QStringLiteral("Âmbar"), {pass(CRTEffect::crt)}, std::nullopt};
    base::json::Value json = *preset.toJson();
    EXPECT_FALSE(json.contains("palette"));
    EXPECT_EQ(EffectPreset::fromJson(json), preset);
    json["palette"] = nullptr;
    EXPECT_EQ(EffectPreset::fromJson(json), preset);
    json["passes"].push_back(base::json::Value{{"effect", "crt"}});
    EXPECT_FALSE(EffectPreset::fromJson(json));
    preset.palette = VisualPalette{QStringLiteral("#FFFFFF"), QStringLiteral("#000000")};
    EXPECT_EQ(EffectPreset::fromJson(*preset.toJson()), preset);
}

}  // namespace
}  // namespace lumora
