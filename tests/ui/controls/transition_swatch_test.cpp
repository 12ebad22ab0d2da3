// The transition row and the swatch pictures and animations.
#include "ui/controls/transition_swatch.h"
#include "tests/ui/ui_support.h"

#include <QTest>

#include <gtest/gtest.h>

namespace lumora::ui {
namespace {

TEST(PresentationTransitionRow, OffersEveryTransitionButNoneInOrder) {
    PresentationTransitionRow row(Qt::green);
    QStringList captions;
    for (int i = 0; i < static_cast<int>(row.choices().size()); ++i) {
        captions << row.button(i)->accessibleName();
        EXPECT_DOUBLE_EQ(row.swatch(i)->picture().size * 1.2, 57.6);
        EXPECT_EQ(row.swatch(i)->height(), 48);
    }
    EXPECT_EQ(captions, (QStringList{"Fósforo", "Glitch", "Desligar", "Entrelaçado", "Estática",
                                     "Terminal", "Esmaecer"}));
    row.setSelection(SlideTransition::none);
    for (int i = 0; i < 7; ++i) {
        EXPECT_FALSE(row.swatch(i)->isSelected());
    }
    row.setSelection(SlideTransition::fade);
    EXPECT_TRUE(row.swatch(6)->isSelected());
    row.show();
    std::vector<SlideTransition> chosen;
    row.onChoose = [&](SlideTransition t) { chosen.push_back(t); };
    QTest::mouseClick(row.button(6), Qt::LeftButton, {}, row.button(6)->rect().center());
    EXPECT_EQ(chosen, std::vector<SlideTransition>{SlideTransition::fade});
}

TEST(TransitionPictures, TerminalGridAndShutdown) {
    EXPECT_EQ(terminalGridState(0.05), (TerminalGridState{0, false}));
    EXPECT_EQ(terminalGridState(0.95), (TerminalGridState{72, false}));
    EXPECT_EQ(terminalGridState(1.0), (TerminalGridState{72, false}));
    EXPECT_TRUE(terminalGridState(0.5).cursor);
    for (double p = 0; p <= 1.0; p += 0.01) {
        EXPECT_LE(terminalGridState(p).filled, 72);
    }
    const ShutdownState quarter = shutdownState(0.25, 48);
    EXPECT_DOUBLE_EQ(quarter.height, 24);
    EXPECT_DOUBLE_EQ(quarter.brightness, 0.4);
    EXPECT_DOUBLE_EQ(quarter.veil, 0.2125);
    EXPECT_FALSE(quarter.newSlide);
    const ShutdownState half = shutdownState(0.5, 48);
    EXPECT_DOUBLE_EQ(half.height, 1);
    EXPECT_DOUBLE_EQ(half.brightness, 1.6);
    EXPECT_TRUE(half.newSlide);
    const ShutdownState end = shutdownState(1, 48);
    EXPECT_DOUBLE_EQ(end.height, 48);
    EXPECT_DOUBLE_EQ(end.veil, 0);
}

TEST(TransitionSwatch, HoverPlaysAndReturnsOrJumpsUnderReducedMotion) {
    {
        testing::MotionSetting motion(false);
        TransitionSwatch fade(SlideTransition::fade, Qt::green, false, 48);
        EXPECT_EQ(fade.progress(), 0.5);
        fade.hover(true);
        EXPECT_LT(fade.progress(), 0.2);
        testing::spin(800);
        EXPECT_EQ(fade.progress(), 1);
        fade.hover(false);
        testing::spin(350);
        EXPECT_EQ(fade.progress(), 0.5);
    }
    {
        testing::MotionSetting motion(true);
        TransitionSwatch snow(SlideTransition::snow, Qt::green, false, 48);
        snow.hover(true);
        EXPECT_EQ(snow.progress(), 1);
        snow.hover(false);
        EXPECT_EQ(snow.progress(), 0);
    }
    TransitionSwatch none(SlideTransition::none, Qt::green, false, 48);
    EXPECT_EQ(none.progress(), 0);
    none.hover(true);
    EXPECT_EQ(none.progress(), 1);
}

TEST(TransitionSwatch, GlitchSequenceRunsAndStopsOnLeaving) {
    testing::MotionSetting motion(true);
    TransitionSwatch glitch(SlideTransition::glitch, Qt::green, false, 48);
    glitch.hover(true);
    EXPECT_TRUE(glitch.isGlitching());
    testing::spin(60);
    EXPECT_NE(glitch.picture().glitchOffset, 0);
    glitch.hover(false);
    EXPECT_FALSE(glitch.isGlitching());
    testing::spin(250);
    EXPECT_DOUBLE_EQ(glitch.picture().glitchOffset, 0);
    EXPECT_DOUBLE_EQ(glitch.picture().glitchSaturation, 1);
    glitch.hover(true);
    testing::spin(450);
    EXPECT_FALSE(glitch.isGlitching());
    EXPECT_DOUBLE_EQ(glitch.picture().glitchHue, 0);
}

}  // namespace
}  // namespace lumora::ui
