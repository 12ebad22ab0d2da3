// The rotary knob: the drag computed from its start value, snapping, restoring the
// default, assistive steps, the value text and the developer number.
#include "ui/controls/parameter_knob.h"
#include "platform/defaults.h"
#include "tests/ui/ui_support.h"

#include <QAccessible>
#include <QTest>

#include <gtest/gtest.h>

namespace lumora::ui {
namespace {

using testing::MotionSetting;

ParameterKnob::Options unitRange(double start = 0.41) {
    (void)start;
    return {.title = QStringLiteral("Curvatura CRT"),
            .lower = 0,
            .upper = 1,
            .step = 0.01,
            .defaultValue = 0.41,
            .accent = Qt::green};
}

QWidget* dialOf(ParameterKnob& knob) {
    return knob.findChild<QWidget*>(QStringLiteral("dial"));
}

// Presses in the dial's centre, moves by `by` and releases.
void drag(ParameterKnob& knob, QPoint by) {
    QWidget* dial = dialOf(knob);
    const QPoint centre = dial->rect().center();
    QTest::mousePress(dial, Qt::LeftButton, {}, centre);
    QTest::mouseMove(dial, centre + by / 2);
    QTest::mouseMove(dial, centre + by);
    QTest::mouseRelease(dial, Qt::LeftButton, {}, centre + by);
}

TEST(ParameterKnob, DragIsMeasuredFromTheStartValue) {
    struct Case {
        QPoint by;
        double expected;
    };
    for (const Case& c : {Case{{18, 0}, 0.51}, Case{{0, -18}, 0.51}, Case{{9, 9}, 0.41},
                          Case{{-400, 0}, 0.0}, Case{{400, 0}, 1.0}}) {
        ParameterKnob knob(unitRange());
        knob.setValue(0.41);
        knob.show();
        int started = 0;
        int ended = 0;
        knob.onDragStarted = [&] { ++started; };
        knob.onDragEnded = [&] { ++ended; };
        drag(knob, c.by);
        EXPECT_NEAR(knob.value(), c.expected, 1e-9) << c.by.x() << "," << c.by.y();
        EXPECT_EQ(started, 1);
        EXPECT_EQ(ended, 1);
    }
}

TEST(ParameterKnob, ClickWithoutMovementSnapsAndClamps) {
    ParameterKnob knob({.title = QStringLiteral("x"), .lower = 0.05, .upper = 10, .step = 0.05});
    knob.show();
    knob.setValue(1.23);
    QTest::mouseClick(dialOf(knob), Qt::LeftButton, {}, dialOf(knob)->rect().center());
    EXPECT_NEAR(knob.value(), 1.25, 1e-9);
    knob.setValue(12);
    QTest::mouseClick(dialOf(knob), Qt::LeftButton, {}, dialOf(knob)->rect().center());
    EXPECT_EQ(knob.value(), 10);
    EXPECT_NEAR(ParameterKnob::snapped(1.23, 0.05, 10, 0.05), 1.25, 1e-12);
    EXPECT_EQ(ParameterKnob::snapped(5, 3, 3, 0.1), 3);
}

TEST(ParameterKnob, PointerAngleCoversTheRangeAndRestsAtTheEnds) {
    EXPECT_EQ(ParameterKnob::pointerAngle(0, 0, 1), -135);
    EXPECT_EQ(ParameterKnob::pointerAngle(0.5, 0, 1), 0);
    EXPECT_EQ(ParameterKnob::pointerAngle(1, 0, 1), 135);
    EXPECT_EQ(ParameterKnob::pointerAngle(7, 0, 1), 135);
    EXPECT_EQ(ParameterKnob::pointerAngle(-3, 0, 1), -135);
    EXPECT_EQ(ParameterKnob::pointerAngle(4, 4, 4), -135);
}

TEST(ParameterKnob, DoubleClickRestoresTheClampedDefaultAsOneWrite) {
    for (const bool reduced : {false, true}) {
        MotionSetting motion(reduced);
        ParameterKnob knob({.title = QStringLiteral("Duração"),
                            .lower = 0.1,
                            .upper = 10,
                            .step = 0.1,
                            .defaultValue = 12});
        knob.setValue(1);
        knob.show();
        std::vector<double> edits;
        knob.onValueEdited = [&](double v) { edits.push_back(v); };
        QTest::mouseDClick(dialOf(knob), Qt::LeftButton, {}, dialOf(knob)->rect().center());
        EXPECT_EQ(knob.value(), 10);
        ASSERT_FALSE(edits.empty());
        EXPECT_EQ(edits.back(), 10);
        if (reduced) {
            EXPECT_EQ(knob.shownAngle(), 135);
        } else {
            EXPECT_LT(knob.shownAngle(), 135);
            testing::spin(400);
            EXPECT_EQ(knob.shownAngle(), 135);
        }
    }
}

TEST(ParameterKnob, AssistiveStepsAndDisabledKnob) {
    ParameterKnob knob(unitRange());
    knob.setValue(0.41);
    knob.adjust(true);
    EXPECT_NEAR(knob.value(), 0.42, 1e-9);
    knob.adjust(false);
    knob.adjust(false);
    EXPECT_NEAR(knob.value(), 0.40, 1e-9);

    knob.show();
    knob.setEnabled(false);
    int edits = 0;
    knob.onValueEdited = [&](double) { ++edits; };
    drag(knob, {50, 0});
    knob.adjust(true);
    knob.restoreDefault();
    EXPECT_EQ(edits, 0);
    EXPECT_NEAR(knob.value(), 0.40, 1e-9);
}

TEST(ParameterKnob, OneAccessibleElementWithItsActions) {
    ParameterKnob knob(unitRange());
    knob.setValue(0.2);
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(&knob);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->text(QAccessible::Name), QStringLiteral("Curvatura CRT"));
    EXPECT_EQ(element->text(QAccessible::Value), QStringLiteral("0.20"));
    EXPECT_EQ(element->childCount(), 0);
    QAccessibleActionInterface* actions = element->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_TRUE(actions->actionNames().contains(QStringLiteral("Restaurar padrão")));
    actions->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_NEAR(knob.value(), 0.21, 1e-9);
    testing::MotionSetting motion(true);
    actions->doAction(QStringLiteral("Restaurar padrão"));
    EXPECT_EQ(knob.value(), 0.41);
}

TEST(ParameterKnob, ValueText) {
    struct Case {
        ParameterKnob::Options options;
        double value;
        QString expected;
    };
    const std::vector<Case> cases = {
        {{.lower = 0, .upper = 100, .unit = QStringLiteral("%")}, 50, QStringLiteral("50%")},
        {{.lower = 0, .upper = 1}, 0.41, QStringLiteral("0.41")},
        {{.lower = 0.05, .upper = 10}, 7, QStringLiteral("7.0")},
        {{.lower = 0, .upper = 1, .fractionDigits = 0}, 0.5, QStringLiteral("0")},
        {{.lower = 0, .upper = 96, .zeroValueLabel = QStringLiteral("Auto")},
         0,
         QStringLiteral("Auto")},
        {{.lower = 0,
          .upper = 1,
          .unit = QStringLiteral("s"),
          .zeroValueLabel = QStringLiteral("Auto")},
         0.001,
         QStringLiteral("0.00s")},
    };
    for (const Case& c : cases) {
        ParameterKnob knob(c.options);
        knob.setValue(c.value);
        EXPECT_EQ(knob.valueText(), c.expected);
    }
}

TEST(ParameterKnob, DeveloperNumberNeedsBothSettingsAndIsReadLive) {
    MemoryDefaults defaults;
    ParameterKnob knob(unitRange());
    knob.setValue(0.41);
    knob.setDeveloperSettings(&defaults);
    const QString sentence =
        QStringLiteral(". Arraste para ajustar; clique duas vezes para voltar ao padrão");
    defaults.setValue(QStringLiteral("developerTools"), true);
    EXPECT_FALSE(knob.showsNumber());
    EXPECT_EQ(knob.helpText(), QStringLiteral("Curvatura CRT") + sentence);
    defaults.setValue(QStringLiteral("developerShowKnobValues"), true);
    EXPECT_TRUE(knob.showsNumber());
    EXPECT_EQ(knob.helpText(), QStringLiteral("Curvatura CRT: 0.41") + sentence);
}

}  // namespace
}  // namespace lumora::ui
