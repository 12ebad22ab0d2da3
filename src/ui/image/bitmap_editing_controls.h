// The column of controls that sets every value of one pixel-art edit: palette and custom
// colours, pixel size, tones, dither and working size, and the two reset buttons. It keeps
// no value of its own: the owner shows its settings with `setSettings` and applies every
// edit that `onSettingsEdited` reports, at once (each knob step, keystroke and press), so
// the owner decides when to render. Nothing here validates: a custom text that does not
// parse only hides the colour strip.
#pragma once

#include "bitmap/bitmap_editing_settings.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace lumora::ui {

class LampSelector;
class PaletteSwatch;
class ParameterKnob;

class BitmapEditingControls : public QWidget {
  public:
    explicit BitmapEditingControls(QWidget* parent = nullptr);

    const BitmapEditingSettings& settings() const { return settings_; }
    // Shows `settings`; reports nothing.
    void setSettings(const BitmapEditingSettings& settings);

    // Every edit, as the whole new value.
    std::function<void(const BitmapEditingSettings&)> onSettingsEdited;

    // The widgets, for the sheet's tests.
    QComboBox* palettePicker() const { return palette_; }
    PaletteSwatch* swatch() const { return swatch_; }
    QPlainTextEdit* customColorsField() const { return customText_; }
    QLabel* customColorsHelp() const { return customHelp_; }
    ParameterKnob* pixelSizeKnob() const { return pixelSize_; }
    QLabel* pixelSizeText() const { return pixelSizeText_; }
    ParameterKnob* toneKnob(int index) const { return tones_[index]; }
    QLabel* toneText(int index) const { return toneTexts_[index]; }
    QPushButton* restoreAdjustmentsButton() const { return restoreAdjustments_; }
    LampSelector* ditherSelector() const { return dither_; }
    LampSelector* workingSizeSelector() const { return workingSize_; }
    QPushButton* restoreAllButton() const { return restoreAll_; }

    // What "Restaurar tudo" writes.
    static BitmapEditingSettings restoredSettings();

  private:
    void edit(const std::function<void(BitmapEditingSettings&)>& change);
    void refresh();
    QWidget* adjustmentRow(int index, const QString& title, double lower, double upper,
                           double neutral);

    BitmapEditingSettings settings_;
    QComboBox* palette_ = nullptr;
    PaletteSwatch* swatch_ = nullptr;
    QPlainTextEdit* customText_ = nullptr;
    QLabel* customHelp_ = nullptr;
    ParameterKnob* pixelSize_ = nullptr;
    QLabel* pixelSizeText_ = nullptr;
    ParameterKnob* tones_[3] = {};
    QLabel* toneTexts_[3] = {};
    QPushButton* restoreAdjustments_ = nullptr;
    LampSelector* dither_ = nullptr;
    LampSelector* workingSize_ = nullptr;
    QPushButton* restoreAll_ = nullptr;
    bool refreshing_ = false;
};

// A palette's colours in order, at most the first sixteen, sharing a 14-point row with
// rounded ends. Decorative: it carries no accessible name or text.
class PaletteSwatch : public QWidget {
  public:
    explicit PaletteSwatch(QWidget* parent = nullptr);
    void setColors(std::vector<BitmapRGBColor> colors);
    const std::vector<BitmapRGBColor>& colors() const { return colors_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<BitmapRGBColor> colors_;
};

}  // namespace lumora::ui
