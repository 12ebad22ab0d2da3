#include "look/crt_parameters.h"

#include <gtest/gtest.h>

#include <map>

namespace lumora {
namespace {

TEST(CRTEffectTest, RawValuesLabelsAndSymbols) {
    EXPECT_EQ(allCases<CRTEffect>().size(), 23u);
    EXPECT_EQ(fromRaw<CRTEffect>(QStringLiteral("crt")), CRTEffect::crt);
    EXPECT_FALSE(fromRaw<CRTEffect>(QStringLiteral("CRT")));
    EXPECT_EQ(rawValue(CRTEffect::realisticPhosphor), QStringLiteral("realisticPhosphor"));
    EXPECT_EQ(label(CRTEffect::glowRgbSplit), QStringLiteral("Brilho + Aberração"));
    EXPECT_EQ(symbol(CRTEffect::betterCrt), symbol(CRTEffect::realisticPhosphor));
    for (const CRTEffect effect : allCases<CRTEffect>()) {
        EXPECT_EQ(fromRaw<CRTEffect>(rawValue(effect)), effect);
    }
}

TEST(CRTParametersTest, StandaloneLayoutsHaveTheirSizes) {
    const std::map<CRTEffect, std::size_t> counts = {
        {CRTEffect::negative, 3},  {CRTEffect::sinInterference, 4}, {CRTEffect::dither, 4},
        {CRTEffect::betterCrt, 5}, {CRTEffect::retroTerminal, 8},   {CRTEffect::matrixRain, 6},
        {CRTEffect::glow, 5},      {CRTEffect::glowRgbSplit, 7},    {CRTEffect::snow, 4},
        {CRTEffect::starfield, 7}, {CRTEffect::starfieldColors, 7}, {CRTEffect::mnoise, 4},
        {CRTEffect::glitchy, 7},   {CRTEffect::galaxy, 5},          {CRTEffect::fireworks, 7},
        {CRTEffect::cubes, 9},     {CRTEffect::smokeAndGhost, 8},   {CRTEffect::crtLottes, 9},
    };
    const CRTParameters parameters;
    for (const CRTEffect effect : allCases<CRTEffect>()) {
        const auto uniforms = parameters.standaloneUniforms(effect, {640, 360}, 2.5f, 0.7f, true);
        const auto expected = counts.find(effect);
        if (expected == counts.end()) {
            EXPECT_FALSE(uniforms) << rawValue(effect).toStdString();
            continue;
        }
        ASSERT_TRUE(uniforms) << rawValue(effect).toStdString();
        EXPECT_EQ(uniforms->size(), expected->second) << rawValue(effect).toStdString();
        EXPECT_EQ(uniforms->front(), 640.0f);
        EXPECT_EQ(uniforms->back(), 0.7f);
    }
}

TEST(CRTParametersTest, MotionOffZeroesTime) {
    const CRTParameters parameters;
    const auto moving = *parameters.standaloneUniforms(CRTEffect::glitchy, {1, 1}, 2.5f, 1, true);
    EXPECT_EQ(moving[2], 2.5f);
    EXPECT_EQ(moving[3], 150.0f);
    const auto still = *parameters.standaloneUniforms(CRTEffect::glitchy, {1, 1}, 2.5f, 1, false);
    EXPECT_EQ(still[2], 0.0f);
    EXPECT_EQ(still[3], 0.0f);

    const auto crt = parameters.crtUniforms({1, 1}, 2.5f, 1, false);
    ASSERT_EQ(crt.size(), 28u);
    EXPECT_EQ(crt[2], 0.0f);
    EXPECT_EQ(crt[20], 0.0f);
    EXPECT_EQ(crt[21], 15.0f);
    EXPECT_EQ(crt[27], 1.0f);
    const auto neutral = parameters.neutralCrtUniforms({1, 1});
    EXPECT_EQ(neutral[3], 0.0f);
}

TEST(CRTParametersTest, CurveAndTft) {
    EXPECT_EQ(CRTParameters::curveFor(-1), CRTParameters::curveFor(0));
    EXPECT_EQ(CRTParameters::curveFor(2), CRTParameters::curveFor(1));
    EXPECT_EQ(CRTParameters::curveFor(1), (Float2{3, 2.5f}));
    const Float2 standard = CRTParameters::curveFor(0.41f);
    EXPECT_NEAR(standard.x, 13.03f, 1e-4);
    EXPECT_NEAR(standard.y, 11.055f, 1e-4);
    EXPECT_EQ(CRTParameters().curve, (Float2{13, 11}));
    EXPECT_EQ(CRTParameters().tftUniforms({1, 1}, 0.5f)[3], 0.25f);
}

TEST(CRTParametersTest, EqualityReachesNestedRecords) {
    CRTParameters a;
    CRTParameters b;
    EXPECT_EQ(a, b);
    b.realisticPhosphor.noise = 0.5f;
    EXPECT_NE(a, b);
    RealisticPhosphorParameters p;
    RealisticPhosphorParameters q;
    q.background.z = 0.1f;
    EXPECT_NE(p, q);
    EXPECT_EQ(a.bezelColor, (Float3{0x16 / 255.0f, 0x17 / 255.0f, 0x18 / 255.0f}));
}

TEST(CRTParametersTest, PhosphorLayoutTracksFrameHistory) {
    const RealisticPhosphorParameters p;
    const auto first = phosphorUniforms(p, {800, 600}, 4.0, 0.8f, true, {});
    ASSERT_EQ(first.size(), 33u);
    EXPECT_EQ(first[2], 4.0f);
    EXPECT_EQ(first[3], 0.0f);
    EXPECT_EQ(first[22], 1.0f);
    EXPECT_EQ(first[23], 0.0f);
    EXPECT_EQ(first[11], 400.0f);
    EXPECT_EQ(first[26], 0.0f);
    EXPECT_EQ(first[32], 0.0f);

    const auto next = phosphorUniforms(p, {800, 600}, 4.5, 0.8f, true, {3.75, false});
    EXPECT_EQ(next[3], 0.75f);
    EXPECT_EQ(next[23], 1.0f);

    const auto backwards = phosphorUniforms(p, {800, 600}, 3.0, 0.8f, true, {3.75, false});
    EXPECT_EQ(backwards[3], 0.0f);
    EXPECT_EQ(backwards[23], 0.0f);

    const auto still = phosphorUniforms(p, {800, 600}, 4.5, 0.8f, false, {3.75, false});
    EXPECT_EQ(still[2], 4.5f);
    EXPECT_EQ(still[3], 0.0f);
    EXPECT_EQ(still[22], 0.0f);
    EXPECT_EQ(still[23], 0.0f);

    const auto suppressed = phosphorUniforms(p, {800, 600}, 4.5, 0.8f, true, {3.75, true});
    EXPECT_EQ(suppressed[23], 0.0f);
}

}  // namespace
}  // namespace lumora
