// The stage: the engine width it asks for, the fade it shows, when the GPU overlay is laid
// over the plain image (and with which layers), and the links a click follows.
#include "ui/stage/slide_stage.h"
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "deck/slide.h"
#include "engine/native_slide_engine.h"
#include "look/crt_effect_setting.h"
#include "platform/reduce_motion.h"
#include "tests/gpu/gpu_test_support.h"
#include "tests/support/event_wait.h"
#include "tests/support/test_output.h"
#include "ui/stage/crt_slide_view.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

using testing::runEvents;
using testing::waitUntil;

const QString kDeck = QStringLiteral(
    "# Capa\n\n[Site](https://exemplo.com.br) [Adiante](#fim)\n\n"
    "---\n\n## Fim <a name=\"fim\"></a>\n\n- um\n- dois\n");

// A preview engine showing the deck, a settings store and a stage 1280 × 720 points, so
// that stage points and canvas points match one to one.
struct StageFixture {
    StageFixture() {
        engine.update(DeckParser::parse(kDeck), kDeck, std::nullopt);
        EXPECT_TRUE(waitUntil([&] { return engine.current().has_value(); }));
    }
    std::unique_ptr<SlideStage> makeStage(const CRTEffectSetting* look, StageEnding ending = {}) {
        auto stage = std::make_unique<SlideStage>(engine, look, std::nullopt, ending);
        stage->makeRenderer = [] { return std::shared_ptr<CRTRenderer>(testing::makeRenderer()); };
        stage->openUrl = [this](const QUrl& url) { opened.push_back(url); };
        stage->resize(1280, 720);
        stage->show();
        runEvents(50);
        return stage;
    }
    NativeSlideEngine engine{NativeSlideTimeline::Mode::preview};
    MemoryDefaults defaults;
    CRTEffectSetting settings{defaults, false};
    std::vector<QUrl> opened;
};

TEST(SlideStage, EnginePixelsFollowWidthAndScale) {
    struct Case {
        double width;
        std::optional<double> scale;
        double pixels;
    };
    for (const Case& c : {Case{500, 2.0, 1000}, Case{200, 2.0, 640}, Case{1000, 2.0, 1600},
                          Case{500, std::nullopt, 1000}, Case{700, 1.0, 700}}) {
        EXPECT_EQ(SlideStage::enginePixels(c.width, c.scale), c.pixels) << c.width;
    }
}

TEST(SlideStage, OnlyTheLastSlideEndingThePresentationFades) {
    const auto deck = DeckParser::parse(QStringLiteral("# Um\n\n---\n\n# Dois\n"));
    Slide& last = *deck->slides.get().back();
    EXPECT_FALSE(stageEnding(*deck, 1).dimming);
    last.endsPresentation.set(true);
    last.endsPresentationShowsContent.set(true);
    EXPECT_EQ(stageEnding(*deck, 1).dimming, 0.0);
    last.endsPresentationShowsContent.set(false);
    EXPECT_EQ(stageEnding(*deck, 1).dimming, 0.4);
    last.endsPresentationDimming.set(0.7);
    last.endsPresentationDimsBackground.set(false);
    const StageEnding ending = stageEnding(*deck, 1);
    EXPECT_EQ(ending.dimming, 0.7);
    EXPECT_FALSE(ending.dimsBackground);
    EXPECT_TRUE(stageEnding(*deck, 0) == StageEnding{});
    EXPECT_TRUE(stageEnding(*deck, std::nullopt) == StageEnding{});
}

TEST(SlideStage, OverlayComesOnlyWhenTheLookOrAFadeNeedsIt) {
    StageFixture fixture;
    fixture.settings.setChain({});
    fixture.settings.setShowBezel(false);
    struct Case {
        const char* name;
        StageEnding ending;
        bool overlay;
        bool layers;
    };
    const std::vector<Case> cases = {
        {"sem fade", {}, false, false},
        {"fade 0 nas duas camadas", {0.0, true, true}, false, false},
        {"fade 0.5 nas duas camadas", {0.5, true, true}, true, false},
        {"fade 0.5 sem camadas", {0.5, false, false}, false, false},
        {"fade 0.5 só no fundo", {0.5, true, false}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto stage = fixture.makeStage(&fixture.settings, c.ending);
        EXPECT_EQ(fixture.engine.needsLayers(), c.layers);
        ASSERT_EQ(stage->overlay() != nullptr, c.overlay);
        if (c.layers) {
            ASSERT_TRUE(waitUntil([&] { return fixture.engine.current()->layers.has_value(); }));
            runEvents(50);
            EXPECT_TRUE(stage->overlay()->endingLayers().has_value());
        } else if (c.overlay) {
            EXPECT_FALSE(stage->overlay()->endingLayers().has_value());
        }
    }
    auto plain = fixture.makeStage(nullptr, {0.5, true, true});
    EXPECT_EQ(plain->overlay(), nullptr);
    EXPECT_TRUE(fixture.engine.screen() == (NativeSlideEngine::Screen{true, false, false}));
}

TEST(SlideStage, LookChangesBringAndRemoveTheOverlay) {
    ReduceMotion::setOverride(false);
    StageFixture fixture;
    fixture.settings.setChain({});
    fixture.settings.setShowBezel(false);
    auto stage = fixture.makeStage(&fixture.settings);
    EXPECT_EQ(stage->overlay(), nullptr);

    fixture.settings.setChain({testing::makePass(CRTEffect::crt)});
    fixture.settings.setMotion(true);
    ASSERT_TRUE(waitUntil([&] { return stage->overlay() != nullptr; }));
    EXPECT_TRUE(fixture.engine.screen() == (NativeSlideEngine::Screen{true, true, false}));
    EXPECT_TRUE(stage->overlay()->isAnimating());
    runEvents(100);
    const QImage drawn = stage->grab().toImage();
    drawn.save(QString::fromStdString(testing::outputPath("stage_crt.png")));
    const QImage plainSlide = fixture.engine.current()->image.scaled(drawn.size());
    EXPECT_NE(drawn.convertToFormat(QImage::Format_RGB32),
              plainSlide.convertToFormat(QImage::Format_RGB32));

    ReduceMotion::setOverride(true);
    stage->sync();
    EXPECT_FALSE(stage->overlay()->isAnimating());
    ASSERT_TRUE(stage->overlay()->nextFrame());
    EXPECT_FALSE(stage->overlay()->nextFrame()->motion);
    ReduceMotion::setOverride(std::nullopt);

    fixture.settings.setChain({});
    fixture.settings.setShowBezel(true);
    ASSERT_TRUE(waitUntil([&] {
        return fixture.engine.screen() == NativeSlideEngine::Screen{true, true, true};
    }));
    ASSERT_NE(stage->overlay(), nullptr);
    runEvents(100);
    stage->grab().toImage().save(QString::fromStdString(testing::outputPath("stage_bezel.png")));

    fixture.settings.setShowBezel(false);
    ASSERT_TRUE(waitUntil([&] { return stage->overlay() == nullptr; }));
}

TEST(SlideStage, AnImageThatCannotBeUploadedLeavesThePlainImage) {
    StageFixture fixture;
    fixture.settings.setChain({testing::makePass(CRTEffect::crt)});
    auto stage = fixture.makeStage(&fixture.settings);
    ASSERT_NE(stage->overlay(), nullptr);
    CRTSlideView& overlay = *stage->overlay();
    overlay.show(QImage(), std::nullopt);
    EXPECT_FALSE(overlay.source());
    EXPECT_FALSE(overlay.nextFrame());
    // Layers of which one cannot be uploaded are dropped whole.
    const QImage slide = fixture.engine.current()->image;
    overlay.show(slide, SlideSnapshotLayers{slide, QImage()});
    EXPECT_TRUE(overlay.source());
    EXPECT_FALSE(overlay.endingLayers());

    auto failing = std::make_unique<SlideStage>(fixture.engine, &fixture.settings, std::nullopt,
                                                StageEnding{});
    failing->makeRenderer = [] { return std::shared_ptr<CRTRenderer>(); };
    failing->resize(640, 360);
    failing->show();
    runEvents(50);
    EXPECT_EQ(failing->overlay(), nullptr);
    EXPECT_FALSE(failing->shownImage().isNull());
    failing->grab().toImage().save(QString::fromStdString(testing::outputPath("stage_plain.png")));
}

TEST(SlideStage, OnlyWebAndMailAddressesOpen) {
    for (const char* text :
         {"https://exemplo.com.br/a", "http://exemplo.com.br", "mailto:a@b.com"}) {
        EXPECT_TRUE(SlideStage::openableUrl(QString::fromUtf8(text))) << text;
    }
    for (const char* text : {"file:///etc/passwd", "ftp://exemplo.com.br", "javascript:alert(1)",
                             "exemplo.com.br", "http://exa mple.com", ""}) {
        EXPECT_FALSE(SlideStage::openableUrl(QString::fromUtf8(text))) << text;
    }
}

TEST(SlideStage, ClicksFollowLinksWithSafeSchemes) {
    StageFixture fixture;
    auto stage = fixture.makeStage(nullptr);
    const std::vector<NativeSlideLink> links = fixture.engine.current()->links;
    ASSERT_EQ(links.size(), 2u);
    ASSERT_EQ(links[1].target, 1);
    // Canvas frames run from the bottom-left corner; the stage's points from the top-left.
    const auto stagePoint = [](const QRectF& frame, double dx) {
        return QPointF(frame.left() + dx, 720 - frame.center().y());
    };
    stage->click(stagePoint(links[0].frame, -1));
    ASSERT_EQ(fixture.opened.size(), 1u);
    EXPECT_EQ(fixture.opened[0], QUrl(QStringLiteral("https://exemplo.com.br")));
    stage->click(stagePoint(links[0].frame, -4));
    EXPECT_EQ(fixture.opened.size(), 1u);

    // Bars beside a narrow slide: the slide is 1280 wide, centred in 1600.
    stage->resize(1600, 720);
    stage->click(QPointF(100, 360));
    EXPECT_EQ(fixture.opened.size(), 1u);
    stage->click(stagePoint(links[0].frame, 2) + QPointF(160, 0));
    EXPECT_EQ(fixture.opened.size(), 2u);

    stage->click(stagePoint(links[1].frame, 2) + QPointF(160, 0));
    EXPECT_EQ(fixture.engine.frame(), (SlideFrame{1, 0}));
}

}  // namespace
}  // namespace lumora
