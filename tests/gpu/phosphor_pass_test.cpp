#include "tests/gpu/gpu_test_support.h"

namespace lumora {
namespace {

using testing::makePass;
using testing::makeRenderer;
using testing::sampleSlide;

// Draws frames of one phosphor pass and keeps what each excitation pass was given.
class PhosphorFrames : public ::testing::Test {
  protected:
    void SetUp() override {
        renderer = makeRenderer();
        renderer->passObserver = [this](const PassRecord& record) {
            if (record.function == QStringLiteral("phosphorExcitationFragment")) {
                excitations.push_back(record);
            }
            if (record.function == QStringLiteral("phosphorBlurFragment")) {
                blurTargets.push_back(record.target->size());
            }
        };
    }
    void frame(float time, bool motion, QSize size = {64, 36}) {
        if (!source || source->size() != size) {
            source = renderer->makeTexture(sampleSlide(size));
            target = renderer->makeTarget(size);
        }
        // A picture that changes every frame, as one mixed in a transition does, so every
        // frame excites the phosphor anew.
        source->contentsChanged();
        renderer->renderOffscreen(*source, *target, chain, {}, motion, time);
    }
    const CRTRenderer::PhosphorHistory& history() const {
        return renderer->phosphorHistory().at(chain[0].id);
    }

    std::unique_ptr<CRTRenderer> renderer;
    std::vector<ShaderPass> chain = {makePass(CRTEffect::realisticPhosphor)};
    TexturePtr source;
    TexturePtr target;
    std::vector<PassRecord> excitations;
    std::vector<QSize> blurTargets;
};

TEST_F(PhosphorFrames, TheSecondFrameKnowsHowLongAgoTheFirstWas) {
    frame(1.00f, true);
    frame(1.05f, true);
    ASSERT_EQ(excitations.size(), 2u);
    EXPECT_EQ(excitations[0].uniforms[3], 0.0f);
    EXPECT_EQ(excitations[0].uniforms[23], 0.0f);
    EXPECT_NEAR(excitations[1].uniforms[3], 0.05f, 1e-5);
    EXPECT_EQ(excitations[1].uniforms[23], 1.0f);
    EXPECT_EQ(history().time, std::optional<float>(1.05f));
}

TEST_F(PhosphorFrames, WithoutMotionOrGoingBackNoTimeIsCarried) {
    frame(1.00f, false);
    EXPECT_FALSE(history().time.has_value());
    frame(1.05f, true);
    EXPECT_EQ(excitations.back().uniforms[3], 0.0f);
    EXPECT_EQ(excitations.back().uniforms[23], 0.0f);
    frame(0.5f, true);
    EXPECT_EQ(excitations.back().uniforms[3], 0.0f) << "time went backwards";
    EXPECT_EQ(excitations.back().uniforms[23], 0.0f);
}

TEST_F(PhosphorFrames, ASuppressedFrameIgnoresAndStoresNoTime) {
    frame(1.00f, true);
    renderer->encodeChain(*source, *target, chain, {}, true, 1.05f, true);
    EXPECT_EQ(excitations.back().uniforms[23], 0.0f);
    EXPECT_FALSE(history().time.has_value());
    frame(1.10f, true);
    EXPECT_EQ(excitations.back().uniforms[23], 0.0f);
}

TEST_F(PhosphorFrames, EachFrameReadsTheEmissionTheFrameBeforeWrote) {
    for (int i = 0; i < 3; ++i) {
        frame(1.0f + 0.02f * static_cast<float>(i), true);
        EXPECT_EQ(history().current, (i + 1) % 2);
    }
    ASSERT_EQ(excitations.size(), 3u);
    EXPECT_EQ(excitations[1].textures[1], excitations[0].target);
    EXPECT_EQ(excitations[2].textures[1], excitations[1].target);
    EXPECT_NE(excitations[1].target, excitations[0].target);
}

TEST_F(PhosphorFrames, TheBloomIsAQuarterOfTheTargetAndAtLeastOnePixel) {
    frame(1, true, {1280, 720});
    frame(1, true, {3, 3});
    const std::vector<QSize> expected = {{320, 180}, {320, 180}, {1, 1}, {1, 1}};
    EXPECT_EQ(blurTargets, expected);
}

TEST_F(PhosphorFrames, ALinkedPaletteIsMarkedWhateverTheKnobsWrite) {
    chain[0].settings[QStringLiteral("paletteLinked")] = 1;
    frame(1, true);
    EXPECT_EQ(excitations.back().uniforms[26], 1.0f);
    chain[0].settings.erase(QStringLiteral("paletteLinked"));
    frame(1, true);
    EXPECT_EQ(excitations.back().uniforms[26], 0.0f);
}

// How bright the green of a picture is on average, 0…255.
double meanGreen(const QImage& image) {
    double sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            sum += qGreen(image.pixel(x, y));
        }
    }
    return sum / (image.width() * image.height());
}

TEST_F(PhosphorFrames, TheGlowOfAPictureThatLeftFadesOverTheFollowingFrames) {
    const QSize size(96, 54);
    QImage white(size, QImage::Format_ARGB32_Premultiplied);
    white.fill(Qt::white);
    QImage black(size, QImage::Format_ARGB32_Premultiplied);
    black.fill(Qt::black);
    const TexturePtr lit = renderer->makeTexture(white);
    const TexturePtr dark = renderer->makeTexture(black);
    target = renderer->makeTarget(size);
    // A flat, steady tube on a black background, so that only the afterglow changes.
    CRTParameters parameters;
    RealisticPhosphorParameters& tube = parameters.realisticPhosphor;
    tube.background = {0, 0, 0};
    tube.noise = tube.flicker = tube.jitter = tube.curvature = tube.rollingStrength = 0;
    auto draw = [&](const TexturePtr& slide, float time, bool motion) {
        renderer->renderOffscreen(*slide, *target, chain, parameters, motion, time);
        return renderer->readBack(*target);
    };
    float time = 1;
    for (int i = 0; i < 3; ++i) {
        draw(lit, time += 1.0f / 60.0f, true);
    }
    const double litGreen = meanGreen(draw(lit, time += 1.0f / 60.0f, true));
    std::vector<std::pair<QString, QImage>> strip;
    std::vector<double> greens;
    for (int i = 0; i < 12; ++i) {
        const QImage frame = draw(dark, time += 1.0f / 60.0f, true);
        greens.push_back(meanGreen(frame));
        strip.push_back({QString::number(i + 1), frame});
    }
    const double later = meanGreen(draw(dark, time += 1.5f, true));
    testing::contactSheet(strip, 6).save(
        QString::fromStdString(testing::outputPath("phosphor_afterglow.png")));
    ASSERT_GT(litGreen, 100.0);
    // Persistence 0.12 s: a 60th of a second later most of the glow is still there ...
    EXPECT_GT(greens.front(), 0.6 * litGreen);
    // ... and every frame keeps less of it than the one before ...
    for (size_t i = 1; i < greens.size(); ++i) {
        EXPECT_LT(greens[i], greens[i - 1]) << "frame " << i + 1;
    }
    EXPECT_LT(greens.back(), 0.5 * greens.front());
    // ... until it is gone.
    EXPECT_LT(later, 2.0);
    // A still has no frame before it: nothing of the lit picture is left on it.
    draw(lit, time += 1.0f / 60.0f, true);
    EXPECT_LT(meanGreen(draw(dark, time += 1.0f / 60.0f, false)), 2.0);
}

TEST_F(PhosphorFrames, AStayingPictureSettlesToTheFramesEveryPassWouldDraw) {
    const QSize size(96, 54);
    QImage white(size, QImage::Format_ARGB32_Premultiplied);
    white.fill(Qt::white);
    const TexturePtr lit = renderer->makeTexture(white);
    const TexturePtr slide = renderer->makeTexture(sampleSlide(size));
    target = renderer->makeTarget(size);
    // The same frames drawn by a renderer whose picture changes before every frame, so it
    // draws every pass every time.
    const std::unique_ptr<CRTRenderer> always = makeRenderer();
    const TexturePtr alwaysLit = always->makeTexture(white);
    const TexturePtr alwaysSlide = always->makeTexture(sampleSlide(size));
    const TexturePtr alwaysTarget = always->makeTarget(size);
    const CRTParameters parameters;
    float time = 1;
    auto both = [&](const TexturePtr& mine, const TexturePtr& theirs) {
        time += 1.0f / 60.0f;
        renderer->renderOffscreen(*mine, *target, chain, parameters, true, time);
        theirs->contentsChanged();
        always->renderOffscreen(*theirs, *alwaysTarget, chain, parameters, true, time);
        return std::pair{renderer->readBack(*target), always->readBack(*alwaysTarget)};
    };
    for (int i = 0; i < 5; ++i) {
        both(lit, alwaysLit);
    }
    // The slide arrives over the white picture's glow, which fades within about a second at
    // the default persistence; from then on only the composite is drawn, and every frame
    // (noise, flicker and the rolling bar move on) is what drawing every pass gives.
    std::vector<std::pair<QString, QImage>> strip;
    size_t excited = excitations.size();
    int excitedFrames = 0;
    for (int i = 0; i < 90; ++i) {
        const auto [settling, drawnAfresh] = both(slide, alwaysSlide);
        excitedFrames += excitations.size() > excited ? 1 : 0;
        excited = excitations.size();
        ASSERT_EQ(settling, drawnAfresh) << "frame " << i + 1;
        if (i % 15 == 0) {
            strip.push_back({QString::number(i + 1), settling});
        }
    }
    testing::contactSheet(strip, 6).save(
        QString::fromStdString(testing::outputPath("phosphor_settling.png")));
    EXPECT_GT(excitedFrames, 10) << "the white picture's glow must fade first";
    EXPECT_LT(excitedFrames, 90) << "the glow never settled";
    // Another picture, or the same texture drawn into, is excited again at once.
    const size_t settled = excitations.size();
    both(lit, alwaysLit);
    EXPECT_EQ(excitations.size(), settled + 1);
    lit->contentsChanged();
    both(lit, alwaysLit);
    EXPECT_EQ(excitations.size(), settled + 2);
}

TEST_F(PhosphorFrames, TheFirstFrameReadsAClearedEmissionNotGarbage) {
    // A black slide: whatever glows must come from the slide, and there is none.
    QImage black(32, 18, QImage::Format_ARGB32_Premultiplied);
    black.fill(Qt::black);
    source = renderer->makeTexture(black);
    target = renderer->makeTarget(black.size());
    CRTParameters parameters;
    parameters.realisticPhosphor.background = {0, 0, 0};
    parameters.realisticPhosphor.noise = 0;
    renderer->renderOffscreen(*source, *target, chain, parameters, false, 0);
    const QImage out = renderer->readBack(*target);
    EXPECT_LT(testing::meanDifference(out, black), 1.0);
}

}  // namespace
}  // namespace lumora
