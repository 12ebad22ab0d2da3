#include "gpu/bezel_uniforms.h"
#include "look/effect_chain.h"
#include "tests/gpu/gpu_test_support.h"

#include <QImageWriter>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace lumora {
namespace {

using testing::makePass;
using testing::makeRenderer;
using testing::sampleSlide;

QImage renderStill(CRTRenderer& renderer, const QImage& slide, const std::vector<ShaderPass>& chain,
                   const CRTParameters& parameters, bool motion, float time, QSize size = {}) {
    const TexturePtr source = renderer.makeTexture(slide);
    const TexturePtr target = renderer.makeTarget(size.isValid() ? size : slide.size());
    renderer.renderOffscreen(*source, *target, chain, parameters, motion, time);
    return renderer.readBack(*target);
}

TEST(EffectPass, TheNeutralPassAndEveryEffectAtIntensityZeroCopyTheInputExactly) {
    auto renderer = makeRenderer();
    const QImage slide = sampleSlide({320, 180});
    EXPECT_TRUE(testing::sameBytes(renderStill(*renderer, slide, {}, {}, false, 0), slide))
        << "neutral pass";
    for (CRTEffect effect : RawEnum<CRTEffect>::cases) {
        const QImage out = renderStill(*renderer, slide, {makePass(effect, 0.0)}, {}, false, 0);
        EXPECT_TRUE(testing::sameBytes(out, slide)) << rawValue(effect).toStdString();
    }
}

TEST(EffectPass, EveryEffectVisiblyChangesTheSlide) {
    auto renderer = makeRenderer();
    const QImage slide = sampleSlide({320, 180});
    std::vector<std::pair<QString, QImage>> cells = {{QStringLiteral("original"), slide}};
    for (CRTEffect effect : RawEnum<CRTEffect>::cases) {
        renderer->resetTemporalState();
        const std::vector<ShaderPass> chain = {makePass(effect)};
        // Two frames, so the afterglow and the moving effects have a previous frame.
        renderStill(*renderer, slide, chain, {}, true, 1.25f);
        const QImage out = renderStill(*renderer, slide, chain, {}, true, 1.3f);
        cells.emplace_back(rawValue(effect), out);
        if (effect == CRTEffect::off || effect == CRTEffect::both) {
            EXPECT_TRUE(testing::sameBytes(out, slide)) << rawValue(effect).toStdString();
        } else {
            EXPECT_GT(testing::meanDifference(out, slide), 1.0) << rawValue(effect).toStdString();
        }
    }
    testing::contactSheet(cells, 4).save(
        QString::fromStdString(testing::outputPath("effects.png")));
}

// An identity frame costs one plain copy, whatever made it the identity; a pass that leaves
// the picture alone inside a longer chain is skipped, not drawn.
TEST(EffectPass, PassesThatLeaveThePictureAloneAreDrawnAsOnePlainCopy) {
    auto renderer = makeRenderer();
    std::vector<PassRecord> records;
    renderer->passObserver = [&](const PassRecord& record) { records.push_back(record); };
    ShaderPass switchedOff = makePass(CRTEffect::crt);
    switchedOff.isOn = false;
    const std::vector<std::pair<const char*, std::vector<ShaderPass>>> identities = {
        {"empty chain", {}},
        {"both", {makePass(CRTEffect::both)}},
        {"crt at 0", {makePass(CRTEffect::crt, 0.0)}},
        {"phosphor at 0", {makePass(CRTEffect::realisticPhosphor, 0.0)}},
        {"fireworks not a number", {makePass(CRTEffect::fireworks, std::nan(""))}},
        {"tft with its strength knob at 0",
         {makePass(CRTEffect::tft, 1.0, {{QStringLiteral("strength"), 0.0f}})}},
        {"switched off", {switchedOff}},
        {"several", {makePass(CRTEffect::both), makePass(CRTEffect::glow, 0.0)}},
    };
    const QImage slide = sampleSlide({32, 18});
    for (const auto& [name, chain] : identities) {
        records.clear();
        const QImage out = renderStill(*renderer, slide, chain, {}, true, 3);
        ASSERT_EQ(records.size(), 1u) << name;
        EXPECT_EQ(records[0].function, QStringLiteral("copyFragment")) << name;
        EXPECT_TRUE(testing::sameBytes(out, slide)) << name;
    }
    records.clear();
    renderStill(
        *renderer, slide,
        {makePass(CRTEffect::crt, 0.0), makePass(CRTEffect::negative), makePass(CRTEffect::both)},
        {}, true, 3);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].function, QStringLiteral("negativeFragment"));
    // A tft pass whose knob lifts its strength above 0 is drawn even at intensity 0.
    records.clear();
    renderStill(*renderer, slide,
                {makePass(CRTEffect::tft, 0.0, {{QStringLiteral("strength"), 0.5f}})}, {}, true, 3);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].function, QStringLiteral("tftFragment"));
}

// Knobs reach the shaders unclamped from a deck's header: counts that are huge, infinite or
// not a number must still give a finished frame, never a hang.
TEST(EffectPass, HostileKnobValuesFinishTheFrame) {
    auto renderer = makeRenderer();
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    CRTParameters parameters;
    parameters.fireworks.numParticles = 1e30f;
    parameters.fireworks.numExplosions = inf;
    parameters.starfield.layers = inf;
    parameters.starfieldColors.layers = nan;
    parameters.dither.levels = nan;
    parameters.scanLinesPeriod = nan;
    parameters.matrixRain.speed = inf;
    parameters.crtLottes.blur = nan;
    const QImage slide = sampleSlide({160, 90});
    for (CRTEffect effect : RawEnum<CRTEffect>::cases) {
        const QImage out = renderStill(*renderer, slide, {makePass(effect)}, parameters, true, nan);
        EXPECT_EQ(out.size(), slide.size()) << rawValue(effect).toStdString();
    }
    const QImage manyLayers = renderStill(
        *renderer, slide, {makePass(CRTEffect::starfield, 1.0, {{QStringLiteral("layers"), 1e9f}})},
        parameters, true, 2);
    EXPECT_EQ(manyLayers.size(), slide.size());
}

// The stars are drawn as one quad per star and the sum of the picture: the same frame, to
// a rounding step, as finding every layer's star at every pixel, which is what the renderer
// falls back to when a field has too many cells to draw one by one.
TEST(EffectPass, StarsDrawnOneByOneMatchThePerPixelSearch) {
    auto renderer = makeRenderer();
    const QImage slide = sampleSlide({640, 360});
    const TexturePtr source = renderer->makeTexture(slide);
    const TexturePtr target = renderer->makeTarget(slide.size());
    std::vector<PassRecord> records;
    renderer->passObserver = [&](const PassRecord& record) { records.push_back(record); };
    for (CRTEffect effect : {CRTEffect::starfield, CRTEffect::starfieldColors}) {
        for (float repeats : {30.0f, 200.0f}) {
            CRTParameters parameters;
            parameters.starfield.repeats = repeats;
            parameters.starfield.layers = 32;
            parameters.starfieldColors.repeats = repeats;
            parameters.starfieldColors.layers = 32;
            const ShaderPass pass = makePass(effect);
            records.clear();
            renderer->renderOffscreen(*source, *target, {pass}, parameters, true, 2.4f);
            const QImage drawn = renderer->readBack(*target);
            const bool quads = std::any_of(records.begin(), records.end(), [](const auto& r) {
                return r.function == QStringLiteral("starFragment");
            });
            EXPECT_EQ(quads, repeats < 100) << rawValue(effect).toStdString();
            const PackedPass packed = packPass(pass, parameters, {640, 360}, 2.4f, true);
            renderer->encode(rawValue(effect) + QStringLiteral("Fragment"), *source, nullptr,
                             nullptr, *target, packed.uniforms, false);
            const QImage searched = renderer->readBack(*target);
            EXPECT_GT(testing::meanDifference(drawn, slide), 1.0);
            int peak = 0;
            for (int y = 0; y < drawn.height(); ++y) {
                for (int x = 0; x < drawn.width(); ++x) {
                    const QRgb a = drawn.pixel(x, y);
                    const QRgb b = searched.pixel(x, y);
                    peak =
                        std::max({peak, std::abs(qRed(a) - qRed(b)),
                                  std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
                }
            }
            EXPECT_LE(peak, 2) << rawValue(effect).toStdString() << " repeats " << repeats;
        }
    }
}

TEST(EffectPass, BezelBlockClampsDepthAndKeepsTheSourceAspect) {
    struct Case {
        double depth;
        float innerScale;
        float storedDepth;
    };
    const Case cases[] = {
        {0, 0.96f, 0}, {1, 0.80f, 1}, {3, 0.80f, 1}, {std::nan(""), 0.88f, 0.5f}, {-2, 0.96f, 0}};
    for (const Case& c : cases) {
        CRTParameters parameters;
        parameters.bezelDepth = c.depth;
        const std::vector<float> block = bezelUniforms(parameters, {800, 600}, 1.5f);
        ASSERT_EQ(block.size(), 10u);
        EXPECT_FLOAT_EQ(block[2], c.innerScale) << c.depth;
        EXPECT_FLOAT_EQ(block[4], c.storedDepth) << c.depth;
    }
    CRTParameters soft;
    soft.bezelReflectionSoftness = std::nan("");
    soft.glassReflection = 7;
    EXPECT_FLOAT_EQ(bezelUniforms(soft, {1, 1}, 1)[8], 0.5f);
    EXPECT_FLOAT_EQ(bezelUniforms(soft, {1, 1}, 1)[9], 1.0f);
    soft.bezelReflectionSoftness = -1;
    soft.glassReflection = std::nan("");
    EXPECT_FLOAT_EQ(bezelUniforms(soft, {1, 1}, 1)[8], 0.0f);
    EXPECT_FLOAT_EQ(bezelUniforms(soft, {1, 1}, 1)[9], 0.0f);
}

TEST(EffectPass, AStillWithTheBezelFramesThePictureAtItsOwnAspect) {
    auto renderer = makeRenderer();
    std::vector<PassRecord> records;
    renderer->passObserver = [&](const PassRecord& record) { records.push_back(record); };
    CRTParameters parameters;
    parameters.showBezel = true;
    parameters.glassReflection = 0.6;
    const QImage out = renderStill(*renderer, sampleSlide({1280, 720}), {makePass(CRTEffect::crt)},
                                   parameters, false, 0, {960, 720});
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().function, QStringLiteral("monitorBezelFragment"));
    EXPECT_FLOAT_EQ(records.back().uniforms[3], 1280.0f / 720.0f);
    EXPECT_FLOAT_EQ(records.back().uniforms[0], 960.0f);
    out.save(QString::fromStdString(testing::outputPath("bezel.png")));
    // The corner is the case, the centre is the picture.
    const QColor corner = out.pixelColor(2, 2);
    EXPECT_LT(corner.valueF(), 0.3);
    EXPECT_EQ(out.size(), QSize(960, 720));
}

// The bezel is drawn in regions (the glass's interior, the case away from the bevel, the ring
// between them), each with its own program; the frame must be the one the pixel-by-pixel
// program draws over the whole target, whatever the sizes and depth put the glass's edge.
TEST(EffectPass, TheBezelDrawnInRegionsMatchesThePixelByPixelFrame) {
    struct Case {
        QSize size;
        QSize slide;
        double depth;
        double glass;
        double softness;
    };
    const Case cases[] = {{{1280, 720}, {1280, 720}, 0.1, 0.4, 0.5},
                          {{960, 720}, {1280, 720}, 0.5, 0.0, 0.0},
                          {{641, 479}, {400, 600}, 1.0, 0.4, 1.0},
                          {{1920, 1080}, {1280, 720}, 0.0, 0.0, 0.3}};
    for (const Case& c : cases) {
        auto renderer = makeRenderer();
        std::vector<PassRecord> records;
        renderer->passObserver = [&](const PassRecord& record) { records.push_back(record); };
        CRTParameters parameters;
        parameters.showBezel = true;
        parameters.bezelDepth = c.depth;
        parameters.glassReflection = c.glass;
        parameters.bezelReflectionSoftness = c.softness;
        const QImage split = renderStill(*renderer, sampleSlide(c.slide),
                                         {makePass(CRTEffect::crt)}, parameters, false, 0, c.size);
        std::vector<float> regions;
        for (const PassRecord& record : records) {
            if (record.function == QStringLiteral("monitorBezelFragment")) {
                regions.push_back(record.uniforms.at(kBezelRegionIndex));
            }
        }
        EXPECT_EQ(regions, (std::vector<float>{1, 3, 0, 4, 2}));
        const auto bezel = std::find_if(records.begin(), records.end(), [](const PassRecord& r) {
            return r.function == QStringLiteral("monitorBezelFragment");
        });
        ASSERT_NE(bezel, records.end());
        std::vector<float> uniforms = bezel->uniforms;
        uniforms.resize(kBezelRegionIndex);
        // The reference reads the whole reflection: the split frame drew only the texels it
        // reads.
        renderer->passObserver = nullptr;
        const TexturePtr reflection = renderer->makeTarget(bezel->textures[1]->size());
        renderer->encode(QStringLiteral("bezelReflectionFragment"), *bezel->textures[0], nullptr,
                         nullptr, *reflection, {}, false);
        const TexturePtr whole = renderer->makeTarget(c.size);
        renderer->encode(QStringLiteral("monitorBezelFragment"), *bezel->textures[0],
                         reflection.get(), nullptr, *whole, uniforms, false);
        EXPECT_TRUE(testing::sameBytes(split, renderer->readBack(*whole)))
            << c.size.width() << "x" << c.size.height() << " depth " << c.depth << " mean "
            << testing::meanDifference(split, renderer->readBack(*whole));
    }
}

// The bevel reflects the picture as the mipmap level its softness picks would hold it: each
// texel the mean of the picture's texels under it, for the sizes softness 0, 1/3 and 1 give.
TEST(EffectPass, TheBezelReflectionIsTheMeanOfThePictureUnderEachTexel) {
    auto renderer = makeRenderer();
    QImage picture(256, 128, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const auto h = static_cast<unsigned>(x * 7919 + y * 104729);
            picture.setPixel(x, y,
                             qRgb(static_cast<int>(h % 251), static_cast<int>(h / 7 % 253),
                                  static_cast<int>(h / 13 % 241)));
        }
    }
    const TexturePtr content = renderer->makeTexture(picture);
    for (const auto& [softness, footprint] : {std::pair{0.0, 2}, {1.0 / 3.0, 8}, {1.0, 128}}) {
        CRTParameters parameters;
        parameters.bezelReflectionSoftness = softness;
        const QSize size =
            bezelReflectionSize(bezelUniforms(parameters, picture.size(), 2), picture.size());
        ASSERT_EQ(size, QSize(256 / footprint, std::max(1, 128 / footprint))) << softness;
        const TexturePtr reflection = renderer->makeTarget(size);
        renderer->encode(QStringLiteral("bezelReflectionFragment"), *content, nullptr, nullptr,
                         *reflection, {}, false);
        const QImage out = renderer->readBack(*reflection);
        const int rows = std::min(footprint, 128);
        int worst = 0;
        for (int j = 0; j < size.height(); ++j) {
            for (int i = 0; i < size.width(); ++i) {
                std::array<double, 3> sum{};
                for (int y = j * rows; y < (j + 1) * rows; ++y) {
                    for (int x = i * footprint; x < (i + 1) * footprint; ++x) {
                        const QRgb c = picture.pixel(x, y);
                        sum[0] += qRed(c);
                        sum[1] += qGreen(c);
                        sum[2] += qBlue(c);
                    }
                }
                const QRgb seen = out.pixel(i, j);
                const double n = footprint * rows;
                worst = std::max(
                    {worst, static_cast<int>(std::lround(std::abs(qRed(seen) - sum[0] / n))),
                     static_cast<int>(std::lround(std::abs(qGreen(seen) - sum[1] / n))),
                     static_cast<int>(std::lround(std::abs(qBlue(seen) - sum[2] / n)))});
            }
        }
        // Filtered lookups round to 8 bits before they are summed.
        EXPECT_LE(worst, 2) << "softness " << softness;
    }
}

TEST(EffectPass, AStillWhoseBezelTargetCannotBeMadeIsDrawnWithoutIt) {
    auto renderer = makeRenderer();
    renderer->allocationHook = [](const QString& role) {
        return role != QStringLiteral("bezelContent");
    };
    CRTParameters parameters;
    parameters.showBezel = true;
    const QImage slide = sampleSlide({160, 90});
    const QImage out = renderStill(*renderer, slide, {}, parameters, false, 0);
    EXPECT_TRUE(testing::sameBytes(out, slide));
}

}  // namespace
}  // namespace lumora
