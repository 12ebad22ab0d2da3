// The editing column and the preview: what each control shows and writes, and how the
// preview decodes and plays what it is given.
#include "ui/image/bitmap_editing_controls.h"
#include "bitmap/bitmap_editing_processor.h"
#include "tests/support/gif_builder.h"
#include "tests/ui/ui_support.h"
#include "ui/controls/lamp_key.h"
#include "ui/controls/parameter_knob.h"
#include "ui/image/bitmap_editing_preview.h"

#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace lumora::ui {
namespace {

using lumora::testing::spinUntil;

struct Column {
    BitmapEditingControls controls;
    std::vector<BitmapEditingSettings> edits;
    Column() {
        controls.onSettingsEdited = [this](const BitmapEditingSettings& s) { edits.push_back(s); };
        controls.show();
    }
    void choosePalette(const QString& id) {
        QComboBox* picker = controls.palettePicker();
        picker->setCurrentIndex(picker->findData(id));
        Q_EMIT picker->activated(picker->currentIndex());
    }
};

struct PortugueseLocale {
    QLocale previous;
    PortugueseLocale() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    ~PortugueseLocale() { QLocale::setDefault(previous); }
};

TEST(BitmapEditingControls, PaletteChoiceShowsCustomFieldAndStrip) {
    Column c;
    // The original palette: no strip, no field, dither off but keeping its mode.
    BitmapEditingSettings start;
    start.dither = BitmapDitherMode::floydSteinberg;
    c.controls.setSettings(start);
    EXPECT_FALSE(c.controls.swatch()->isVisible());
    EXPECT_FALSE(c.controls.customColorsField()->isVisible());
    EXPECT_FALSE(c.controls.ditherSelector()->isEnabled());
    EXPECT_EQ(c.controls.ditherSelector()->selection().toInt(),
              int(BitmapDitherMode::floydSteinberg));

    c.choosePalette(BitmapPalette::customID);
    ASSERT_EQ(c.edits.size(), 1u);
    EXPECT_EQ(c.edits.back().paletteID, QStringLiteral("custom"));
    EXPECT_TRUE(c.controls.customColorsField()->isVisible());
    EXPECT_TRUE(c.controls.customColorsHelp()->isVisible());
    EXPECT_TRUE(c.controls.swatch()->isVisible());
    EXPECT_TRUE(c.controls.ditherSelector()->isEnabled());

    // Typing: every keystroke is an edit; an unparseable text only hides the strip.
    c.controls.customColorsField()->setPlainText(QStringLiteral("#101820"));
    EXPECT_EQ(c.edits.back().customColorsText, QStringLiteral("#101820"));
    EXPECT_FALSE(c.controls.swatch()->isVisible());
    c.controls.customColorsField()->setPlainText(QStringLiteral("#101820, #335c67"));
    EXPECT_TRUE(c.controls.swatch()->isVisible());
    EXPECT_EQ(c.controls.swatch()->colors().size(), 2u);

    // Another palette hides the field and keeps the text; a large palette shows 16 colours.
    c.choosePalette(QStringLiteral("nes"));
    EXPECT_FALSE(c.controls.customColorsField()->isVisible());
    EXPECT_EQ(c.edits.back().customColorsText, QStringLiteral("#101820, #335c67"));
    ASSERT_GT(BitmapPalette::nes().colors.size(), 16u);
    EXPECT_EQ(c.controls.swatch()->colors(),
              std::vector<BitmapRGBColor>(BitmapPalette::nes().colors.begin(),
                                          BitmapPalette::nes().colors.begin() + 16));
}

TEST(BitmapEditingControls, TonesKnobsAndResets) {
    PortugueseLocale portuguese;
    Column c;
    c.controls.setSettings({});
    EXPECT_EQ(c.controls.toneText(0)->text(), QStringLiteral("0,00"));
    EXPECT_EQ(c.controls.toneText(1)->text(), QStringLiteral("1,00"));
    EXPECT_FALSE(c.controls.restoreAdjustmentsButton()->isEnabled());

    // One knob step is an edit at once; the reset button follows exact neutrality.
    c.controls.toneKnob(2)->adjust(true);
    ASSERT_FALSE(c.edits.empty());
    EXPECT_FLOAT_EQ(c.edits.back().adjustments.gamma, 1.01f);
    EXPECT_EQ(c.controls.toneText(2)->text(), QStringLiteral("1,01"));
    EXPECT_TRUE(c.controls.restoreAdjustmentsButton()->isEnabled());
    c.controls.restoreAdjustmentsButton()->click();
    EXPECT_EQ(c.edits.back().adjustments, BitmapAdjustments{});
    EXPECT_FALSE(c.controls.restoreAdjustmentsButton()->isEnabled());

    // Pixel size: whole numbers 1…40 with " px".
    c.controls.pixelSizeKnob()->adjust(true);
    EXPECT_EQ(c.edits.back().pixelSize, 2);
    EXPECT_EQ(c.controls.pixelSizeText()->text(), QStringLiteral("2 px"));
    BitmapEditingSettings big;
    big.pixelSize = 40;
    c.controls.setSettings(big);
    EXPECT_EQ(c.controls.pixelSizeText()->text(), QStringLiteral("40 px"));

    // Dither and working size are lamp rows; "Restaurar tudo" writes one whole value.
    BitmapEditingSettings edited;
    edited.paletteID = QStringLiteral("pico8");
    edited.customColorsText = QStringLiteral("#000000, #FFFFFF");
    edited.pixelSize = 9;
    edited.adjustments.exposure = 1.5f;
    edited.maxDimension = 4096;
    c.controls.setSettings(edited);
    c.controls.ditherSelector()->key(1)->click();
    EXPECT_EQ(c.edits.back().dither, BitmapDitherMode::bayer4x4);
    c.controls.workingSizeSelector()->key(0)->click();
    EXPECT_EQ(c.edits.back().maxDimension, 1024);
    const std::size_t before = c.edits.size();
    c.controls.restoreAllButton()->click();
    ASSERT_EQ(c.edits.size(), before + 1);
    EXPECT_EQ(c.edits.back(), BitmapEditingSettings{});
    EXPECT_EQ(c.controls.pixelSizeText()->text(), QStringLiteral("1 px"));
    EXPECT_FALSE(c.controls.ditherSelector()->isEnabled());
    EXPECT_EQ(c.controls.ditherSelector()->selection().toInt(), int(BitmapDitherMode::none));
    c.choosePalette(BitmapPalette::customID);
    EXPECT_EQ(c.controls.customColorsField()->toPlainText(),
              BitmapPalette::customColorsText(BitmapPalette::defaultCustomColors()));
}

QByteArray pngOf(int width, int height, QColor color) {
    QImage image(width, height, QImage::Format_RGBA8888_Premultiplied);
    image.fill(color);
    return BitmapEditingProcessor::png(image);
}

TEST(BitmapEditingPreview, DecodesStillsAndGIFsOffTheMainThread) {
    BitmapEditingPreview preview;
    preview.resize(480, 360);
    preview.show();
    EXPECT_EQ(preview.emptyStateText(), QStringLiteral("Carregando…"));

    preview.setData(pngOf(200, 100, Qt::red));
    ASSERT_TRUE(spinUntil([&] { return !preview.still().isNull(); }, 5000));
    EXPECT_EQ(preview.still().size(), QSize(200, 100));
    EXPECT_FALSE(preview.isAnimating());  // no timer for a still

    // "100%": the canvas covers one image pixel per device pixel.
    preview.setActualSize(true);
    EXPECT_EQ(preview.canvas()->size(), QSize(200, 100) / preview.devicePixelRatioF());

    // A GIF plays; a single frame still runs the clock and shows the one frame.
    preview.setData(lumora::testing::simpleAnimation(8, 6, 3, 50));
    EXPECT_TRUE(preview.still().isNull());
    ASSERT_TRUE(spinUntil([&] { return preview.animation().has_value(); }, 5000));
    EXPECT_EQ(preview.animation()->frames.size(), 3u);
    EXPECT_TRUE(preview.isAnimating());
    EXPECT_EQ(preview.frame(0.6).pixel(0, 0), preview.animation()->frames[1].pixel(0, 0));

    // Bytes that start like a GIF of another version take the still path and fail there.
    QByteArray other = lumora::testing::simpleAnimation(8, 6, 1);
    other.replace(0, 6, "GIF88a");
    preview.setData(other);
    ASSERT_TRUE(spinUntil([&] { return preview.notice().has_value(); }, 5000));
    EXPECT_FALSE(preview.isAnimating());
    EXPECT_EQ(preview.emptyStateText(), *preview.notice());

    // A newer answer is never replaced by an older one.
    preview.setData(pngOf(300, 10, Qt::blue));
    preview.setData(pngOf(20, 30, Qt::green));
    ASSERT_TRUE(spinUntil([&] { return !preview.still().isNull(); }, 5000));
    lumora::testing::spin(100);
    EXPECT_EQ(preview.still().size(), QSize(20, 30));

    // No bytes: the loading look, for as long as they stay none.
    preview.setData(std::nullopt);
    EXPECT_EQ(preview.emptyStateText(), QStringLiteral("Carregando…"));
    EXPECT_TRUE(preview.still().isNull());
}

}  // namespace
}  // namespace lumora::ui
