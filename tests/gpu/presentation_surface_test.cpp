#include "gpu/presentation_surface.h"
#include "look/crt_effect_setting.h"
#include "platform/reduce_motion.h"
#include "tests/gpu/gpu_test_support.h"

#include <QElapsedTimer>
#include <QGuiApplication>

namespace lumora {
namespace {

using testing::makePass;

class SurfaceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        renderer = std::shared_ptr<CRTRenderer>(testing::makeRenderer());
        slide = renderer->makeTexture(testing::sampleSlide({160, 90}));
        next = renderer->makeTexture(testing::sampleSlide({160, 90}).mirrored());
    }
    void TearDown() override { ReduceMotion::setOverride(std::nullopt); }

    std::unique_ptr<PresentationSurface> surface(
        const CRTEffectSetting* settings = nullptr,
        std::optional<DocumentVisualConfiguration::Screen> screen = std::nullopt,
        TransitionConfigurations transitions = {}) {
        auto made = std::make_unique<PresentationSurface>(renderer, settings, std::nullopt, screen,
                                                          std::move(transitions));
        made->clock = [this] { return now; };
        return made;
    }

    std::shared_ptr<CRTRenderer> renderer;
    TexturePtr slide;
    TexturePtr next;
    double now = 100;
};

TEST_F(SurfaceTest, WithoutALookItDrawsPlainlyAndUsesTheApplicationsKnobs) {
    auto plain = surface();
    EXPECT_TRUE(plain->effectChain().empty());
    EXPECT_EQ(plain->parameters(), CRTParameters{});
    EXPECT_FALSE(plain->motion());
    EXPECT_FALSE(plain->transitionConfiguration(SlideTransition::glitch).has_value());
    EXPECT_FALSE(plain->nextFrame().has_value()) << "nothing to show yet";
}

TEST_F(SurfaceTest, ADocumentWithoutAnEntryUsesTheFactorySetting) {
    DocumentTransitionConfiguration fade;
    fade.duration = 2;
    auto portable =
        surface(nullptr, DocumentVisualConfiguration::Screen{}, {{QStringLiteral("fade"), fade}});
    EXPECT_EQ(portable->transitionConfiguration(SlideTransition::glitch),
              DocumentTransitionConfiguration::factory(SlideTransition::glitch));
    EXPECT_EQ(portable->transitionConfiguration(SlideTransition::fade), fade);
}

TEST_F(SurfaceTest, ProgressFollowsTheClockAndAFinishedTransitionEnds) {
    auto shown = surface();
    shown->current = next;
    shown->outgoing = slide;
    shown->transition = SlideTransition::fade;
    shown->transitionStart = now + 1;
    shown->transitionSeconds = 2;
    EXPECT_EQ(shown->nextFrame()->progress, 0.0f) << "a start in the future";
    now += 2;
    EXPECT_FLOAT_EQ(shown->nextFrame()->progress, 0.5f);
    EXPECT_EQ(shown->nextFrame()->from, slide);
    now += 5;
    const FrameInput done = *shown->nextFrame();
    EXPECT_EQ(done.from, next);
    EXPECT_EQ(done.transition, SlideTransition::none);
    EXPECT_EQ(shown->outgoing, nullptr);
    EXPECT_EQ(shown->transitionSeconds, 0);

    shown->outgoing = slide;
    shown->transitionSeconds = 0;
    EXPECT_EQ(shown->nextFrame()->from, next) << "no duration: the slide is shown alone";
    EXPECT_EQ(shown->outgoing, nullptr);
}

TEST_F(SurfaceTest, MotionPolicyFollowsTheChainTheSettingAndTheDesktop) {
    MemoryDefaults defaults;
    CRTEffectSetting settings(defaults, false);
    settings.setChain({makePass(CRTEffect::crt)});
    settings.setMotion(true);
    auto animated = surface(&settings);
    animated->applyMotionPolicy();
    EXPECT_TRUE(animated->isAnimating());
    ReduceMotion::setOverride(true);
    animated->applyMotionPolicy();
    EXPECT_FALSE(animated->isAnimating());
    animated->current = slide;
    EXPECT_FALSE(animated->nextFrame()->motion);

    settings.setMotion(false);
    auto still = surface(&settings);
    still->applyMotionPolicy();
    EXPECT_FALSE(still->isAnimating());
    still->transitionSeconds = 0.3;
    still->applyMotionPolicy();
    EXPECT_TRUE(still->isAnimating()) << "a running transition always animates";
}

TEST_F(SurfaceTest, ASnapshotIsTheSlideSizeWithoutTheBezel) {
    MemoryDefaults defaults;
    CRTEffectSetting settings(defaults, false);
    settings.setShowBezel(true);
    auto framed = surface(&settings);
    framed->current = renderer->makeTexture(testing::sampleSlide({2560, 1440}));
    bool bezelDrawn = false;
    renderer->passObserver = [&](const PassRecord& record) {
        bezelDrawn |= record.function == QStringLiteral("monitorBezelFragment");
    };
    const TexturePtr snapshot = framed->snapshotContent();
    ASSERT_NE(snapshot, nullptr);
    EXPECT_EQ(snapshot->size(), QSize(2560, 1440));
    EXPECT_FALSE(bezelDrawn);
    renderer->passObserver = nullptr;
}

TEST_F(SurfaceTest, TheWindowShowsTheSlideUpright) {
    auto window = surface();
    QImage image(160, 90, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::blue);
    for (int x = 0; x < 160; ++x) {
        for (int y = 0; y < 10; ++y) {
            image.setPixelColor(x, y, Qt::red);
        }
    }
    window->current = renderer->makeTexture(image);
    window->resize(160, 90);
    window->show();
    QElapsedTimer waited;
    waited.start();
    while (!window->isExposed() && waited.elapsed() < 5000) {
        QGuiApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    ASSERT_TRUE(window->isExposed());
    const QImage shown = window->grabFramebuffer();
    shown.save(QString::fromStdString(testing::outputPath("surface.png")));
    ASSERT_FALSE(shown.isNull());
    const QImage scaled = shown.scaled(160, 90);
    EXPECT_EQ(scaled.pixelColor(80, 2).red(), 255);
    EXPECT_EQ(scaled.pixelColor(80, 80).blue(), 255);
}

}  // namespace
}  // namespace lumora
