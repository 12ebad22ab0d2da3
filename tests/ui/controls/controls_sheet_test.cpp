// A sheet of every control in its states: each state is checked on the widget that draws
// it (its own state and the pixels it drew), and the sheet is saved for review.
#include "look/theme.h"
#include "platform/defaults.h"
#include "tests/ui/ui_support.h"
#include "ui/controls/lamp_key.h"
#include "ui/controls/lit_selection.h"
#include "ui/controls/parameter_knob.h"
#include "ui/controls/theme_swatch.h"
#include "ui/controls/transition_swatch.h"
#include "ui/panes/appearance/screen_controls.h"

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

// Pixels of `widget`'s area of the sheet picture within a small distance of `colour`.
int pixelsNear(const QImage& sheet, const QWidget* widget, const QColor& colour) {
    const QRect area(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = sheet.pixelColor(x, y);
            if (std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
                    std::abs(pixel.blue() - colour.blue()) <=
                48) {
                ++count;
            }
        }
    }
    return count;
}

// The brightest green of `widget`'s area: the accent's strongest channel.
int brightestGreen(const QImage& sheet, const QWidget* widget) {
    const QRect area(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    int brightest = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            brightest = std::max(brightest, sheet.pixelColor(x, y).green());
        }
    }
    return brightest;
}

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
    // Dimmed as the panes dim a control that does not apply: disabled and at 0.4 opacity.
    auto* dimmedLit = new LampToggle(
        {.title = QStringLiteral("e"), .keyText = QStringLiteral("№"), .accent = accent}, &sheet);
    dimmedLit->setOn(true);
    setDimmed(dimmedLit, true);
    auto* dimmedKnob = new ParameterKnob({.title = QStringLiteral("Brilho"),
                                          .lower = 0,
                                          .upper = 1,
                                          .step = 0.01,
                                          .defaultValue = 0.5,
                                          .accent = accent},
                                         &sheet);
    dimmedKnob->setValue(1);
    setDimmed(dimmedKnob, true);
    grid->addWidget(dimmedLit, row, 0, Qt::AlignCenter);
    grid->addWidget(dimmedKnob, row, 1);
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
    std::vector<LitSample*> samples = {
        new LitSample(
            {.accent = accent, .cornerRadius = 8, .isOn = true, .restingForeground = secondary},
            &sheet),
        new LitSample({.accent = accent,
                       .cornerRadius = 8,
                       .isOn = true,
                       .restingForeground = secondary,
                       .overlaid = true},
                      &sheet),
        new LitSample({.accent = accent,
                       .cornerRadius = 8,
                       .isOn = false,
                       .restingFill = QColor(40, 42, 43),
                       .restingForeground = secondary},
                      &sheet),
        new LitSample({.accent = accent,
                       .cornerRadius = 0,
                       .isOn = false,
                       .restingForeground = secondary,
                       .overlaid = true},
                      &sheet)};
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(samples[static_cast<std::size_t>(i)], row, i);
    }
    ++row;

    auto* themes = new QWidget(&sheet);
    auto* themeRow = new QHBoxLayout(themes);
    std::vector<ThemeSwatch*> swatches;
    for (const Theme::Preset& preset : Theme::presets()) {
        swatches.push_back(new ThemeSwatch(preset.foreground, preset.background, 52,
                                           preset.name == QStringLiteral("Mint"), themes));
        themeRow->addWidget(swatches.back());
    }
    grid->addWidget(themes, row, 0, 1, 4);
    ++row;

    std::vector<TransitionSwatch*> transitionSwatches;
    for (const double p : {0.0, 0.5, 1.0}) {
        auto* strip = new QWidget(&sheet);
        auto* stripRow = new QHBoxLayout(strip);
        stripRow->addWidget(new QLabel(QStringLiteral("p %1").arg(p), strip));
        for (SlideTransition t : RawEnum<SlideTransition>::cases) {
            auto* swatch = new TransitionSwatch(t, accent, t == SlideTransition::fade, 48, strip);
            swatch->setProgress(p);
            transitionSwatches.push_back(swatch);
            stripRow->addWidget(swatch);
        }
        grid->addWidget(strip, row++, 0, 1, 4);
    }
    sheet.show();
    // The lights fade in over 0.12 s; a loaded machine may take longer to run the fade.
    ASSERT_TRUE(testing::spinUntil(
        [&] {
            return lit->litAmount() == 1 && compact->litAmount() == 1 &&
                   dimmedLit->litAmount() == 1 && selector->key(1)->litAmount() == 1;
        },
        5000));
    QTest::qWait(50);
    testing::savePNG(sheet, "controls_sheet");
    const QImage picture = sheet.grab().toImage();

    // Knobs: the pointer at the value's angle, the number shown for a developer.
    for (int i = 0; i < 3; ++i) {
        const auto* knob = static_cast<ParameterKnob*>(grid->itemAtPosition(0, i)->widget());
        EXPECT_DOUBLE_EQ(knob->shownAngle(), -135.0 + 270.0 * knobValues[i]);
        EXPECT_TRUE(knob->showsNumber());
    }
    EXPECT_EQ(inlineKnob->valueText(), QStringLiteral("50%"));

    // Lamps: the fade has finished; only the lit keys glow in the accent.
    EXPECT_EQ(lit->litAmount(), 1.0);
    EXPECT_EQ(compact->litAmount(), 1.0);
    EXPECT_EQ(unlit->litAmount(), 0.0);
    EXPECT_EQ(pressed->litAmount(), 0.0);
    EXPECT_TRUE(pressed->isDown());
    EXPECT_GT(pixelsNear(picture, lit, accent), 0);
    EXPECT_GT(pixelsNear(picture, compact, accent), 0);
    EXPECT_EQ(pixelsNear(picture, unlit, accent), 0);
    EXPECT_EQ(pixelsNear(picture, pressed, accent), 0);
    for (int i = 0; i < selector->count(); ++i) {
        EXPECT_EQ(selector->key(i)->isLit(), i == 1) << i;
        EXPECT_EQ(pixelsNear(picture, selector->key(i), accent) > 0, i == 1) << i;
    }

    // Dimmed: disabled, and the lit light drawn at a fraction of its strength.
    EXPECT_FALSE(dimmedLit->isEnabled());
    EXPECT_FALSE(dimmedKnob->isEnabled());
    EXPECT_TRUE(dimmedLit->isOn());
    EXPECT_EQ(pixelsNear(picture, dimmedLit, accent), 0);
    EXPECT_LT(brightestGreen(picture, dimmedLit), brightestGreen(picture, lit) * 3 / 4);
    EXPECT_LT(brightestGreen(picture, dimmedKnob),
              brightestGreen(picture, grid->itemAtPosition(0, 2)->widget()) * 3 / 4);

    // Lit selections: the content in the accent and a glow around it; at rest neither.
    for (std::size_t i = 0; i < samples.size(); ++i) {
        EXPECT_EQ(pixelsNear(picture, samples[i], accent) > 0, i < 2) << i;
    }

    // Theme swatches: exactly the chosen one selected; transition swatches likewise.
    for (std::size_t i = 0; i < swatches.size(); ++i) {
        EXPECT_EQ(swatches[i]->isSelected(), Theme::presets()[i].name == QStringLiteral("Mint"));
    }
    for (const TransitionSwatch* swatch : transitionSwatches) {
        EXPECT_EQ(swatch->isSelected(), swatch->transition() == SlideTransition::fade);
    }
}

}  // namespace
}  // namespace lumora::ui
