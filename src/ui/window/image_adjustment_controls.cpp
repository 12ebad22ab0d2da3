#include "ui/window/image_adjustment_controls.h"

#include "deck/block.h"
#include "render/media/image_placement.h"
#include "ui/controls/lamp_key.h"
#include "ui/controls/parameter_knob.h"
#include "ui/panes/model_watcher.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <cmath>

namespace lumora {

namespace ImageAdjustment {

namespace {

using NativeImagePlacement::ModifierChange;

QString update(const QString& alt, ModifierChange<QPointF> placement,
               ModifierChange<double> scale = ModifierChange<double>::keep(),
               ModifierChange<double> alpha = ModifierChange<double>::keep(),
               ModifierChange<bool> fit = ModifierChange<bool>::keep(),
               ModifierChange<bool> fill = ModifierChange<bool>::keep()) {
    return NativeImagePlacement::updating(alt, placement, scale, alpha, fit, fill);
}

QSizeF imageSize(const std::optional<QRectF>& frame) {
    return frame ? frame->size() : QSizeF(0, 0);
}

}  // namespace

Ranges ranges(const std::optional<QRectF>& renderedFrame) {
    const auto bounds = NativeImagePlacement::bounds(imageSize(renderedFrame), QSizeF(1280, 720));
    return {bounds.x.lowerBound, bounds.x.upperBound, bounds.y.lowerBound, bounds.y.upperBound};
}

QPointF placement(const QString& alt, const std::optional<QRectF>& renderedFrame) {
    const auto parsed = NativeImagePlacement::parse(alt);
    if (parsed.placement) {
        const Ranges r = ranges(renderedFrame);
        return {std::clamp(parsed.placement->x(), r.xLower, r.xUpper),
                std::clamp(parsed.placement->y(), r.yLower, r.yUpper)};
    }
    return renderedFrame ? renderedFrame->topLeft() : QPointF(0, 0);
}

QString withX(const QString& alt, const std::optional<QRectF>& renderedFrame, double x) {
    const Ranges r = ranges(renderedFrame);
    QPointF point = placement(alt, renderedFrame);
    point.setX(std::clamp(x, r.xLower, r.xUpper));
    return update(alt, ModifierChange<QPointF>::set(point));
}

QString withY(const QString& alt, const std::optional<QRectF>& renderedFrame, double y) {
    const Ranges r = ranges(renderedFrame);
    QPointF point = placement(alt, renderedFrame);
    point.setY(std::clamp(y, r.yLower, r.yUpper));
    return update(alt, ModifierChange<QPointF>::set(point));
}

QString withScale(const QString& alt, double percent) {
    return update(alt, ModifierChange<QPointF>::keep(), ModifierChange<double>::set(percent));
}

QString withOpacity(const QString& alt, double percent) {
    return update(alt, ModifierChange<QPointF>::keep(), ModifierChange<double>::keep(),
                  ModifierChange<double>::set(percent / 100));
}

QString withFit(const QString& alt, bool on) {
    return update(alt, ModifierChange<QPointF>::keep(), ModifierChange<double>::keep(),
                  ModifierChange<double>::keep(), ModifierChange<bool>::set(on),
                  on ? ModifierChange<bool>::set(false) : ModifierChange<bool>::keep());
}

QString withFill(const QString& alt, bool on) {
    return update(alt, ModifierChange<QPointF>::keep(), ModifierChange<double>::keep(),
                  ModifierChange<double>::keep(),
                  on ? ModifierChange<bool>::set(false) : ModifierChange<bool>::keep(),
                  ModifierChange<bool>::set(on));
}

QString withoutPlacement(const QString& alt) {
    return update(alt, ModifierChange<QPointF>::remove());
}

}  // namespace ImageAdjustment

ImageNumberField::ImageNumberField(QString title, double lower, double upper, QWidget* parent)
    : QLineEdit(parent), title_(std::move(title)), lower_(lower), upper_(upper) {
    setFixedWidth(68);
    setAlignment(Qt::AlignRight);
    setPlaceholderText(title_);
    setAccessibleName(title_);
    connect(this, &QLineEdit::returnPressed, this, [this] { applyInput(); });
}

QString ImageNumberField::formatted(double value) {
    const double rounded = std::round(value);  // halves away from zero
    if (std::fabs(value - rounded) < 1e-6) {
        return QString::number(qint64(rounded));
    }
    QString text = QString::asprintf("%.3f", value);
    static const QRegularExpression trailing(QStringLiteral("\\.?0+$"));
    text.remove(trailing);
    return text;
}

void ImageNumberField::setValue(double value) {
    value_ = value;
    if (!hasFocus()) {
        setText(formatted(value));
    }
}

void ImageNumberField::applyInput() {
    QString typed = text();
    typed.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    // The whole text must be one number: no spaces around it.
    const double number = typed == typed.trimmed() ? typed.toDouble(&ok) : 0;
    if (!ok || !std::isfinite(number)) {
        setText(formatted(value_));
        return;
    }
    const double clamped = std::clamp(number, lower_, upper_);
    setText(formatted(clamped));
    value_ = clamped;
    if (onValueEdited) {
        onValueEdited(clamped);
    }
}

void ImageNumberField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    applyInput();
}

namespace {

enum Quantity { quantityX = 0, quantityY = 1, quantityScale = 2, quantityOpacity = 3 };

}  // namespace

ImageAdjustmentControls::ImageAdjustmentControls(std::shared_ptr<Block> block,
                                                 std::optional<QRectF> renderedFrame, QColor accent,
                                                 Change onChange, QWidget* parent)
    : QWidget(parent),
      block_(std::move(block)),
      frame_(renderedFrame),
      accent_(accent),
      onChange_(std::move(onChange)) {
    setObjectName(QStringLiteral("imageAdjustments"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("#imageAdjustments { background: rgba(255,255,255,20); "
                       "border-radius: 8px; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);
    const ImageAdjustment::Ranges r = ImageAdjustment::ranges(frame_);
    struct Adjustment {
        QString title;
        double lower, upper, defaultValue;
        QString knobUnit, fieldUnit;
    };
    const std::array<Adjustment, 4> adjustments{{
        {QStringLiteral("X"), r.xLower, r.xUpper, 0, QStringLiteral(" pt"), QStringLiteral("pt")},
        {QStringLiteral("Y"), r.yLower, r.yUpper, 0, QStringLiteral(" pt"), QStringLiteral("pt")},
        {QStringLiteral("Escala"), 1, 1000, 100, QStringLiteral("%"), QStringLiteral("%")},
        {QStringLiteral("Opacidade"), 0, 100, 100, QStringLiteral("%"), QStringLiteral("%")},
    }};
    auto* knobRow = new QHBoxLayout;
    knobRow->setSpacing(16);
    auto* fieldRow = new QHBoxLayout;
    fieldRow->setSpacing(8);
    for (int i = 0; i < 4; ++i) {
        const Adjustment& adjustment = adjustments[size_t(i)];
        ui::ParameterKnob::Options options;
        options.title = adjustment.title;
        options.lower = adjustment.lower;
        options.upper = adjustment.upper;
        options.step = 1;
        options.defaultValue = adjustment.defaultValue;
        options.accent = accent_;
        options.size = 42;
        options.unit = adjustment.knobUnit;
        auto* knob = new ui::ParameterKnob(options);
        knob->onValueEdited = [this, i](double value) { write(i, value); };
        knob->onDragStarted = [this] {
            if (onGestureBegan) {
                onGestureBegan();
            }
        };
        knob->onDragEnded = [this] {
            if (onGestureEnded) {
                onGestureEnded();
            }
        };
        knobs_[size_t(i)] = knob;
        knobRow->addWidget(knob, 0, Qt::AlignTop);

        auto* group = new QHBoxLayout;
        group->setSpacing(4);
        auto* title = new QLabel(adjustment.title);
        title->setForegroundRole(QPalette::PlaceholderText);
        auto* field = new ImageNumberField(adjustment.title, adjustment.lower, adjustment.upper);
        field->onValueEdited = [this, i](double value) { write(i, value); };
        fields_[size_t(i)] = field;
        auto* unit = new QLabel(adjustment.fieldUnit);
        unit->setForegroundRole(QPalette::PlaceholderText);
        group->addWidget(title);
        group->addWidget(field);
        group->addWidget(unit);
        fieldRow->addLayout(group);
    }
    knobRow->addStretch(1);
    fieldRow->addStretch(1);
    layout->addLayout(knobRow);
    layout->addLayout(fieldRow);

    auto* keys = new QHBoxLayout;
    keys->setSpacing(12);
    fit_ = new ui::LampToggle({QStringLiteral("Ajustar"), QStringLiteral("FIT"), accent_,
                               QStringLiteral("Ajusta a imagem inteira dentro da área disponível."),
                               true});
    fit_->onToggle = [this](bool on) {
        onChange_(ImageAdjustment::withFit(block_->imageAlt.peek(), on),
                  ImageAdjustment::adjustAction);
    };
    fill_ = new ui::LampToggle(
        {QStringLiteral("Preencher"), QStringLiteral("FILL"), accent_,
         QStringLiteral("Preenche a área disponível, podendo recortar a imagem."), true});
    fill_->onToggle = [this](bool on) {
        onChange_(ImageAdjustment::withFill(block_->imageAlt.peek(), on),
                  ImageAdjustment::adjustAction);
    };
    automatic_ = new QPushButton(QStringLiteral("Posição automática"));
    automatic_->setFlat(true);
    automatic_->setToolTip(QStringLiteral("Remove somente a posição nativa desta imagem"));
    connect(automatic_, &QPushButton::clicked, this, [this] {
        onChange_(ImageAdjustment::withoutPlacement(block_->imageAlt.peek()),
                  ImageAdjustment::restoreAction);
    });
    keys->addWidget(fit_);
    keys->addWidget(fill_);
    keys->addStretch(1);
    keys->addWidget(automatic_);
    layout->addLayout(keys);

    auto* note = new QLabel(QStringLiteral(
        "X/Y usam o canto inferior esquerdo da imagem no canvas lógico de 1280 × 720 pt; X cresce "
        "para a direita e Y para cima. Esses ajustes valem hoje apenas na prévia nativa."));
    note->setWordWrap(true);
    note->setForegroundRole(QPalette::PlaceholderText);
    QFont small = note->font();
    small.setPointSizeF(small.pointSizeF() - 2);
    note->setFont(small);
    layout->addWidget(note);

    watcher_ = std::make_unique<ui::ModelWatcher>(this, [this] { refresh(); });
    watcher_->refreshNow();
}

ImageAdjustmentControls::~ImageAdjustmentControls() = default;

void ImageAdjustmentControls::setRenderedFrame(std::optional<QRectF> frame) {
    if (frame == frame_) {
        return;
    }
    frame_ = frame;
    watcher_->refreshNow();
}

void ImageAdjustmentControls::write(int quantity, double value) {
    const QString alt = block_->imageAlt.peek();
    QString next;
    switch (quantity) {
        case quantityX:
            next = ImageAdjustment::withX(alt, frame_, value);
            break;
        case quantityY:
            next = ImageAdjustment::withY(alt, frame_, value);
            break;
        case quantityScale:
            next = ImageAdjustment::withScale(alt, value);
            break;
        default:
            next = ImageAdjustment::withOpacity(alt, value);
            break;
    }
    onChange_(next, ImageAdjustment::adjustAction);
}

void ImageAdjustmentControls::refresh() {
    const QString alt = block_->imageAlt.get();
    const auto parsed = NativeImagePlacement::parse(alt);
    const QPointF point = ImageAdjustment::placement(alt, frame_);
    const std::array<double, 4> values{point.x(), point.y(), parsed.scale, parsed.alpha * 100};
    for (size_t i = 0; i < 4; ++i) {
        knobs_[i]->setValue(values[i]);
        fields_[i]->setValue(values[i]);
    }
    fit_->setOn(parsed.fit);
    fill_->setOn(parsed.fill);
    automatic_->setEnabled(parsed.placement.has_value());
}

}  // namespace lumora
