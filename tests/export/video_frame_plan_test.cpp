// The video's plan: which frames, transitions, lengths and ending, counted at 30 per second.
#include "export/video/video_frame_plan.h"
#include "platform/defaults.h"

#include <cmath>

#include <gtest/gtest.h>

namespace lumora {
namespace {

VideoExportRequest request(const QString& source, SlideTransition transition,
                           double seconds = 3.0) {
    VideoExportRequest made;
    made.source = source;
    made.transition = transition;
    made.secondsPerSlide = seconds;
    made.ending.slideIndex = std::nullopt;
    return made;
}

const QString twoSlides = QStringLiteral("# Um\n\n---\n\n# Dois\n");
const QString buildingSlide =
    QStringLiteral("# Um\n\n---\n\n[.build-lists: true]\n\n- a\n- b\n- c\n");

TEST(VideoFramePlan, HoldsAndTransitionsAddUpToTheTotal) {
    MemoryDefaults defaults;
    struct Case {
        SlideTransition transition;
        double seconds;
        int hold;
        int entering;
    };
    for (const Case& c :
         {Case{SlideTransition::fade, 3.0, 90, 9}, Case{SlideTransition::terminal, 3.0, 90, 210},
          Case{SlideTransition::none, 3.0, 90, 0}, Case{SlideTransition::fade, 0.05, 1, 9},
          Case{SlideTransition::fade, std::nan(""), 90, 9},
          Case{SlideTransition::fade, INFINITY, 90, 9}}) {
        const VideoFramePlan plan(request(twoSlides, c.transition, c.seconds), defaults);
        EXPECT_EQ(plan.holdLength(), c.hold);
        ASSERT_EQ(plan.frames().size(), 2u);
        EXPECT_EQ(plan.step(0).transitionFrames, 0);  // the first frame has no transition
        EXPECT_EQ(plan.step(1).transitionFrames, c.entering);
        EXPECT_EQ(plan.step(1).transition, c.transition);
        EXPECT_EQ(plan.totalFrames(), 2 * c.hold + c.entering);
        EXPECT_EQ(plan.step(1).configuration, std::nullopt);  // the renderer's own knobs
    }
}

TEST(VideoFramePlan, StoredDurationsShapeSlideAndBuildTransitions) {
    MemoryDefaults defaults;
    defaults.setValue(QStringLiteral("transitionKnobValues"),
                      QByteArray(R"({"fade.duration": 1.0})"));
    const VideoFramePlan plan(request(buildingSlide, SlideTransition::fade), defaults);
    ASSERT_GE(plan.frames().size(), 3u);
    EXPECT_EQ(plan.step(1).transitionFrames, 30);
    EXPECT_EQ(plan.step(1).frame.step, 0);
    EXPECT_EQ(plan.step(2).frame.index, 1);  // a build step of the same slide
    EXPECT_EQ(plan.step(2).transition, SlideTransition::fade);
    EXPECT_EQ(plan.step(2).transitionFrames, 7);  // 0.6 s capped at 0.25 s

    // A portable look without a fade entry uses the standard 0.3 s, not the stored value.
    const VideoFramePlan portable(
        request(QStringLiteral("---\nlumora-visual: {\"version\":1}\n---\n\n") + twoSlides,
                SlideTransition::fade),
        defaults);
    EXPECT_TRUE(portable.look().portable);
    EXPECT_EQ(portable.step(1).transitionFrames, 9);
    ASSERT_TRUE(portable.step(1).configuration);
    EXPECT_EQ(portable.step(1).configuration->duration, 0.3);
}

TEST(VideoFramePlan, AnUnreadableLookReplacesTheCallersByTheStandardScreen) {
    MemoryDefaults defaults;
    VideoExportRequest made =
        request(QStringLiteral("---\nlumora-visual: {não é json\n---\n\n") + twoSlides,
                SlideTransition::terminal);
    made.passes = std::vector<ShaderPass>(2);
    made.parameters.showBezel = true;
    const VideoFramePlan plan(made, defaults);
    EXPECT_TRUE(plan.look().portable);
    EXPECT_EQ(plan.look().configuration, std::nullopt);
    EXPECT_TRUE(plan.look().passes.empty());
    EXPECT_FALSE(plan.look().parameters.showBezel);
    EXPECT_EQ(plan.look().parameters.bezelDepth, 0.5);
    EXPECT_TRUE(plan.look().motion);
    EXPECT_EQ(plan.step(1).transitionFrames, 210);
}

TEST(VideoFramePlan, TheEndingSlideEntersWithItsOwnTransitionAndEndsTheVideo) {
    MemoryDefaults defaults;
    VideoExportRequest made = request(buildingSlide, SlideTransition::fade);
    made.ending.slideIndex = 1;
    made.ending.transition = SlideTransition::shutdown;
    made.ending.duration = 2.0;
    made.ending.dimming = 0.4;
    const VideoFramePlan plan(made, defaults);
    const VideoFrameStep entering = plan.step(1);
    EXPECT_TRUE(entering.ending);
    EXPECT_TRUE(entering.terminalShutdown);
    EXPECT_EQ(entering.endingDimming, 0.4);
    EXPECT_EQ(entering.transition, SlideTransition::shutdown);
    EXPECT_EQ(entering.transitionFrames, 60);
    EXPECT_FALSE(plan.step(0).ending);
    EXPECT_EQ(plan.step(0).endingDimming, std::nullopt);
    // The total counts the build steps the ending will leave out.
    int expected = int(plan.frames().size()) * 90 + 60;
    for (std::size_t i = 2; i < plan.frames().size(); ++i) {
        expected += plan.step(i).transitionFrames;
    }
    EXPECT_EQ(plan.totalFrames(), expected);

    made.ending.duration = std::nan("");
    EXPECT_EQ(VideoFramePlan(made, defaults).step(1).transitionFrames, 9);  // shutdown's 0.3 s
}

TEST(VideoFramePlan, SlidePalettesColourOnlyTheirOwnSlides) {
    MemoryDefaults defaults;
    VideoExportRequest made = request(twoSlides, SlideTransition::fade);
    ShaderPass pass;
    made.passes = {pass};
    made.slidePalettes = {VisualPalette{QStringLiteral("#FF0000"), QStringLiteral("#000000")}};
    const VideoFramePlan plan(made, defaults);
    EXPECT_EQ(plan.step(0).chain, resolvingPalette(made.passes, made.slidePalettes[0]));
    EXPECT_EQ(plan.step(1).chain, made.passes);  // beyond the palette list
}

}  // namespace
}  // namespace lumora
