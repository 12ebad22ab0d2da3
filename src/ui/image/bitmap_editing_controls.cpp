#include "ui/image/bitmap_editing_controls.h"

#include "ui/controls/control_style.h"
#include "ui/controls/lamp_key.h"
#include "ui/controls/parameter_knob.h"
#include "ui/image/editor_colors.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace lumora::ui {
namespace {

constexpr int kWorkingSizes[] = {1024, 2048, 4096};

QGroupBox* group(const QString& title, QLayout* content, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    content->setContentsMargins(4, 4, 4, 4);
    box->setLayout(content);
    return box;
}

QLabel* helpText(const QString& text, QWidget* parent) {
    return makeCaption(text, TextStyle::caption, secondaryText(parent), parent);
}

QLabel* valueLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    QFont font = monospacedFont(11);
    label->setFont(font);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

float& tone(BitmapAdjustments& adjustments, int index) {
    return index == 0 ? adjustments.exposure
                      : (index == 1 ? adjustments.contrast : adjustments.gamma);
}

float toneValue(const BitmapAdjustments& adjustments, int index) {
    return index == 0 ? adjustments.exposure
                      : (index == 1 ? adjustments.contrast : adjustments.gamma);
}

}  // namespace

BitmapEditingControls::BitmapEditingControls(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(18);

    // Palette.
    auto* paletteRows = new QVBoxLayout;
    paletteRows->setSpacing(8);
    palette_ = new QComboBox(this);
    palette_->setAccessibleName(QStringLiteral("Cores"));
    for (const BitmapPalette& palette : BitmapPalette::all()) {
        palette_->addItem(palette.name, palette.id);
    }
    palette_->addItem(QStringLiteral("Personalizada"), BitmapPalette::customID);
    connect(palette_, &QComboBox::activated, this, [this](int index) {
        const QString id = palette_->itemData(index).toString();
        edit([&](BitmapEditingSettings& s) { s.paletteID = id; });
    });
    swatch_ = new PaletteSwatch(this);
    customText_ = new QPlainTextEdit(this);
    customText_->setPlaceholderText(QStringLiteral("#RRGGBB, #RRGGBB"));
    customText_->setAccessibleName(QStringLiteral("Cores da paleta personalizada"));
    customText_->setFont(monospacedFont(10));
    customText_->setFixedHeight(54);
    connect(customText_, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = customText_->toPlainText();
        edit([&](BitmapEditingSettings& s) { s.customColorsText = text; });
    });
    customHelp_ = helpText(
        QStringLiteral("2 a 16 cores hexadecimais distintas, separadas por vírgula."), this);
    paletteRows->addWidget(palette_);
    paletteRows->addWidget(swatch_);
    paletteRows->addWidget(customText_);
    paletteRows->addWidget(customHelp_);
    column->addWidget(group(QStringLiteral("Paleta"), paletteRows, this));

    // Pixel size.
    auto* pixelRows = new QVBoxLayout;
    pixelRows->setSpacing(6);
    pixelSize_ = new ParameterKnob({.title = QStringLiteral("Tamanho do pixel"),
                                    .lower = 1,
                                    .upper = 40,
                                    .step = 1,
                                    .defaultValue = 1,
                                    .accent = imageEditorAccent(),
                                    .size = 26,
                                    .inlineLabel = true},
                                   this);
    pixelSize_->onValueEdited = [this](double value) {
        // Truncated toward zero, as a whole number of pixels.
        const int size = int(std::trunc(value));
        edit([&](BitmapEditingSettings& s) { s.pixelSize = size; });
    };
    pixelSizeText_ = valueLabel(this);
    auto* pixelHeader = new QHBoxLayout;
    pixelHeader->addWidget(pixelSize_);
    pixelHeader->addStretch();
    pixelHeader->addWidget(pixelSizeText_);
    pixelRows->addLayout(pixelHeader);
    pixelRows->addWidget(helpText(QStringLiteral("1 px conserva os detalhes originais."), this));
    column->addWidget(group(QStringLiteral("Pixel"), pixelRows, this));

    // Tones.
    auto* toneRows = new QVBoxLayout;
    toneRows->setSpacing(10);
    toneRows->addWidget(adjustmentRow(0, QStringLiteral("Exposição"), -2, 2, 0));
    toneRows->addWidget(adjustmentRow(1, QStringLiteral("Contraste"), 0.5, 1.5, 1));
    toneRows->addWidget(adjustmentRow(2, QStringLiteral("Gamma"), 0.5, 2, 1));
    restoreAdjustments_ = new QPushButton(QStringLiteral("Restaurar ajustes"), this);
    restoreAdjustments_->setAutoDefault(false);
    connect(restoreAdjustments_, &QPushButton::clicked, this,
            [this] { edit([](BitmapEditingSettings& s) { s.adjustments = {}; }); });
    toneRows->addWidget(restoreAdjustments_, 0, Qt::AlignLeft);
    column->addWidget(group(QStringLiteral("Imagem"), toneRows, this));

    // Dither.
    auto* ditherRows = new QVBoxLayout;
    ditherRows->setSpacing(6);
    dither_ = new LampSelector(
        {.title = QStringLiteral("Dither"),
         .options = {{int(BitmapDitherMode::none), QStringLiteral("Nenhum")},
                     {int(BitmapDitherMode::bayer4x4), QStringLiteral("Bayer 4×4")},
                     {int(BitmapDitherMode::floydSteinberg), QStringLiteral("Floyd–Steinberg")}},
         .accent = imageEditorAccent(),
         .keyLabels = {{2, QStringLiteral("Floyd–St.")}},
         .compact = true},
        this);
    dither_->onChoose = [this](const QVariant& value) {
        const auto mode = BitmapDitherMode(value.toInt());
        edit([&](BitmapEditingSettings& s) { s.dither = mode; });
    };
    ditherRows->addWidget(dither_);
    ditherRows->addWidget(helpText(QStringLiteral("Cores originais não usa dither."), this));
    column->addWidget(group(QStringLiteral("Dither"), ditherRows, this));

    // Working size.
    auto* sizeRows = new QVBoxLayout;
    LampSelector::Options sizeOptions{
        .title = QStringLiteral("Lado máximo"), .accent = imageEditorAccent(), .compact = true};
    for (const int size : kWorkingSizes) {
        sizeOptions.options.push_back({size, QStringLiteral("%1 px").arg(size)});
    }
    workingSize_ = new LampSelector(std::move(sizeOptions), this);
    workingSize_->onChoose = [this](const QVariant& value) {
        const int size = value.toInt();
        edit([&](BitmapEditingSettings& s) { s.maxDimension = size; });
    };
    sizeRows->addWidget(workingSize_);
    column->addWidget(group(QStringLiteral("Tamanho de trabalho"), sizeRows, this));

    restoreAll_ = new QPushButton(QStringLiteral("Restaurar tudo"), this);
    // Inside the sheet no button answers the Return key.
    restoreAll_->setAutoDefault(false);
    connect(restoreAll_, &QPushButton::clicked, this,
            [this] { edit([](BitmapEditingSettings& s) { s = restoredSettings(); }); });
    column->addWidget(restoreAll_, 0, Qt::AlignLeft);
    column->addStretch();

    refresh();
}

QWidget* BitmapEditingControls::adjustmentRow(int index, const QString& title, double lower,
                                              double upper, double neutral) {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    // The knob moves on a fine grid: two fraction digits are what the value shows.
    tones_[index] = new ParameterKnob({.title = title,
                                       .lower = lower,
                                       .upper = upper,
                                       .step = 0.01,
                                       .defaultValue = neutral,
                                       .accent = imageEditorAccent(),
                                       .size = 26,
                                       .inlineLabel = true},
                                      row);
    tones_[index]->onValueEdited = [this, index](double value) {
        edit([&](BitmapEditingSettings& s) { tone(s.adjustments, index) = float(value); });
    };
    toneTexts_[index] = valueLabel(row);
    layout->addWidget(tones_[index]);
    layout->addStretch();
    layout->addWidget(toneTexts_[index]);
    return row;
}

BitmapEditingSettings BitmapEditingControls::restoredSettings() {
    BitmapEditingSettings settings;
    settings.paletteID = BitmapPalette::original().id;
    settings.customColorsText =
        BitmapPalette::customColorsText(BitmapPalette::defaultCustomColors());
    settings.pixelSize = 1;
    settings.dither = BitmapDitherMode::none;
    settings.adjustments = {};
    settings.maxDimension = 2048;
    return settings;
}

void BitmapEditingControls::setSettings(const BitmapEditingSettings& settings) {
    settings_ = settings;
    refresh();
}

void BitmapEditingControls::edit(const std::function<void(BitmapEditingSettings&)>& change) {
    if (refreshing_) {
        return;
    }
    BitmapEditingSettings next = settings_;
    change(next);
    settings_ = next;
    refresh();
    if (onSettingsEdited) {
        onSettingsEdited(next);
    }
}

void BitmapEditingControls::refresh() {
    refreshing_ = true;
    const bool custom = settings_.paletteID == BitmapPalette::customID;
    palette_->setCurrentIndex(palette_->findData(settings_.paletteID));

    const std::optional<BitmapPalette> palette = settings_.palette();
    const bool hasColors = palette && !palette->colors.empty();
    swatch_->setVisible(hasColors);
    if (hasColors) {
        swatch_->setColors(palette->colors);
    }
    customText_->setVisible(custom);
    customHelp_->setVisible(custom);
    if (customText_->toPlainText() != settings_.customColorsText) {
        customText_->setPlainText(settings_.customColorsText);
    }

    pixelSize_->setValue(settings_.pixelSize);
    pixelSizeText_->setText(QStringLiteral("%1 px").arg(settings_.pixelSize));
    const QLocale locale;
    for (int i = 0; i < 3; ++i) {
        const double value = toneValue(settings_.adjustments, i);
        tones_[i]->setValue(value);
        toneTexts_[i]->setText(locale.toString(value, 'f', 2));
    }
    restoreAdjustments_->setEnabled(!settings_.adjustments.isNeutral());
    dither_->setSelection(int(settings_.dither));
    dither_->setEnabled(settings_.paletteID != BitmapPalette::original().id);
    workingSize_->setSelection(settings_.maxDimension);
    refreshing_ = false;
}

PaletteSwatch::PaletteSwatch(QWidget* parent) : QWidget(parent) {
    setFixedHeight(14);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PaletteSwatch::setColors(std::vector<BitmapRGBColor> colors) {
    if (colors.size() > 16) {
        colors.resize(16);
    }
    if (colors != colors_) {
        colors_ = std::move(colors);
        update();
    }
}

void PaletteSwatch::paintEvent(QPaintEvent*) {
    if (colors_.empty()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 3, 3);
    painter.setClipPath(clip);
    const double step = double(width()) / double(colors_.size());
    for (std::size_t i = 0; i < colors_.size(); ++i) {
        const BitmapRGBColor c = colors_[i];
        const QRectF cell(step * double(i), 0, step + 0.5, height());
        painter.fillRect(cell, QColor(c.red, c.green, c.blue));
    }
}

}  // namespace lumora::ui
