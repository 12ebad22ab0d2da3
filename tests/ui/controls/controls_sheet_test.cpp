// A sheet of every control in its states, saved for review.
#include "look/theme.h"
#include "platform/defaults.h"
#include "tests/ui/ui_support.h"
#include "ui/controls/lamp_key.h"
#include "ui/controls/lit_selection.h"
#include "ui/controls/parameter_knob.h"
#include "ui/controls/theme_swatch.h"
#include "ui/controls/transition_swatch.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace lumora::ui {
namespace {

// Draws a lit-selection variant around a short label.
class LitSample final : public QWidget {
  public:
    LitSample(LitSelection look, QWidget* parent) : QWidget(parent), look_(std::move(look)) {
        setFixedSize(96, 44);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF frame = QRectF(rect()).adjusted(14, 10, -14, -10);
        look_.paint(painter, frame, [&](QPainter& p, const QColor& color) {
            p.setPen(color);
            p.drawText(frame, Qt::AlignCenter, QStringLiteral("Layout"));
        });
    }

  private:
    LitSelection look_;
};

TEST(ControlsSheet, EveryControlInItsStates) {
    testing::useAppStyle();
    const QColor accent = Theme::color(QStringLiteral("#2DD4A8"));
    MemoryDefaults developer;
    developer.setValue(QStringLiteral("developerTools"), true);
    developer.setValue(QStringLiteral("developerShowKnobValues"), true);

    QWidget sheet;
    auto* grid = new QGridLayout(&sheet);
    grid->setContentsMargins(24, 24, 24, 24);
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(18);
    int row = 0;

    const double knobValues[] = {0, 0.5, 1};
    for (int i = 0; i < 3; ++i) {
        auto* knob = new ParameterKnob({.title = QStringLiteral("Curvatura CRT"),
                                        .lower = 0,
                                        .upper = 1,
                                        .step = 0.01,
                                        .defaultValue = 0.41,
                                        .accent = accent},
                                       &sheet);
        knob->setDeveloperSettings(&developer);
        knob->setValue(knobValues[i]);
        grid->addWidget(knob, row, i);
    }
    auto* inlineKnob = new ParameterKnob({.title = QStringLiteral("Profundidade"),
                                          .lower = 0,
                                          .upper = 100,
                                          .step = 1,
                                          .defaultValue = 50,
                                          .accent = accent,
                                          .size = 24,
                                          .unit = QStringLiteral("%"),
                                          .inlineLabel = true},
                                         &sheet);
    inlineKnob->setDeveloperSettings(&developer);
    inlineKnob->setValue(50);
    grid->addWidget(inlineKnob, row, 3);
    ++row;

    auto* lit = new LampToggle(
        {.title = QStringLiteral("a"), .keyText = QStringLiteral("№"), .accent = accent}, &sheet);
    lit->setOn(true);
    auto* unlit = new LampToggle(
        {.title = QStringLiteral("b"), .keyText = QStringLiteral("•••"), .accent = accent}, &sheet);
    auto* compact =
        new LampToggle({.title = QStringLiteral("c"), .accent = accent, .compact = true}, &sheet);
    compact->setOn(true);
    auto* pressed = new LampToggle(
        {.title = QStringLiteral("d"), .keyText = QStringLiteral("═"), .accent = accent}, &sheet);
    pressed->setDown(true);
    grid->addWidget(lit, row, 0, Qt::AlignCenter);
    grid->addWidget(unlit, row, 1, Qt::AlignCenter);
    grid->addWidget(compact, row, 2, Qt::AlignCenter);
    grid->addWidget(pressed, row, 3, Qt::AlignCenter);
    ++row;
    auto* selector = new LampSelector({.title = QStringLiteral("Raster"),
                                       .options = {{0, QStringLiteral("Suave")},
                                                   {1, QStringLiteral("Varredura")},
                                                   {2, QStringLiteral("Pontos")},
                                                   {3, QStringLiteral("RGB")}},
                                       .accent = accent},
                                      &sheet);
    selector->setSelection(1);
    grid->addWidget(selector, row, 0, 1, 4);
    ++row;

    const QColor secondary = QColor(228, 230, 229, 140);
    grid->addWidget(
        new LitSample(
            {.accent = accent, .cornerRadius = 8, .isOn = true, .restingForeground = secondary},
            &sheet),
        row, 0);
    grid->addWidget(new LitSample({.accent = accent,
                                   .cornerRadius = 8,
                                   .isOn = true,
                                   .restingForeground = secondary,
                                   .overlaid = true},
                                  &sheet),
                    row, 1);
    grid->addWidget(new LitSample({.accent = accent,
                                   .cornerRadius = 8,
                                   .isOn = false,
                                   .restingFill = QColor(40, 42, 43),
                                   .restingForeground = secondary},
                                  &sheet),
                    row, 2);
    grid->addWidget(new LitSample({.accent = accent,
                                   .cornerRadius = 0,
                                   .isOn = false,
                                   .restingForeground = secondary,
                                   .overlaid = true},
                                  &sheet),
                    row, 3);
    ++row;

    auto* themes = new QWidget(&sheet);
    auto* themeRow = new QHBoxLayout(themes);
    for (const Theme::Preset& preset : Theme::presets()) {
        themeRow->addWidget(new ThemeSwatch(preset.foreground, preset.background, 52,
                                            preset.name == QStringLiteral("Mint"), themes));
    }
    grid->addWidget(themes, row, 0, 1, 4);
    ++row;

    for (const double p : {0.0, 0.5, 1.0}) {
        auto* strip = new QWidget(&sheet);
        auto* stripRow = new QHBoxLayout(strip);
        stripRow->addWidget(new QLabel(QStringLiteral("p %1").arg(p), strip));
        for (SlideTransition t : RawEnum<SlideTransition>::cases) {
            auto* swatch = new TransitionSwatch(t, accent, t == SlideTransition::fade, 48, strip);
            swatch->setProgress(p);
            stripRow->addWidget(swatch);
        }
        grid->addWidget(strip, row++, 0, 1, 4);
    }
    sheet.show();
    QTest::qWait(200);
    testing::savePNG(sheet, "controls_sheet");
}

}  // namespace
}  // namespace lumora::ui
