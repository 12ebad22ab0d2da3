// The panel that places and styles one content image: position (X, Y of its lower-left
// corner on the 1280 × 720 canvas), scale and opacity as knobs and number fields sharing one
// value, "Ajustar"/"Preencher" lamp keys and the automatic-position button. It never edits
// the block: each change produces the whole new alternative text, reported with its undo
// name. A knob drag is bracketed by `onGestureBegan`/`onGestureEnded` so the owner can make
// one undo step of it.
#pragma once

#include <QColor>
#include <QLineEdit>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QPushButton;

namespace lumora {

class Block;

namespace ui {
class LampToggle;
class ModelWatcher;
class ParameterKnob;
}  // namespace ui

namespace ImageAdjustment {

inline const QString adjustAction = QStringLiteral("Ajustar imagem na prévia nativa");
inline const QString restoreAction = QStringLiteral("Restaurar posição automática da imagem");

struct Ranges {
    double xLower = 0, xUpper = 1280, yLower = 0, yUpper = 720;
    bool operator==(const Ranges&) const = default;
};

// The ranges of X and Y for an image drawn in `renderedFrame` (zero size when none).
Ranges ranges(const std::optional<QRectF>& renderedFrame);
// The shown position: the text's placement clamped into the ranges, else the frame's lower
// left corner (unclamped), else (0, 0).
QPointF placement(const QString& alt, const std::optional<QRectF>& renderedFrame);
// The new text for each control.
QString withX(const QString& alt, const std::optional<QRectF>& renderedFrame, double x);
QString withY(const QString& alt, const std::optional<QRectF>& renderedFrame, double y);
QString withScale(const QString& alt, double percent);
QString withOpacity(const QString& alt, double percent);
QString withFit(const QString& alt, bool on);
QString withFill(const QString& alt, bool on);
QString withoutPlacement(const QString& alt);

}  // namespace ImageAdjustment

// A number field: shows `formatted(value)`, applies typed text on Return or focus loss
// ("," read as "."), clamped into the range; text that is no finite number is dropped.
class ImageNumberField final : public QLineEdit {
  public:
    ImageNumberField(QString title, double lower, double upper, QWidget* parent = nullptr);

    // Whole numbers without decimals; otherwise three decimals without trailing zeros.
    static QString formatted(double value);
    void setValue(double value);
    double value() const { return value_; }
    // Reads the text; reports a changed value through `onValueEdited`.
    void applyInput();

    std::function<void(double)> onValueEdited;

  protected:
    void focusOutEvent(QFocusEvent* event) override;

  private:
    QString title_;
    double lower_;
    double upper_;
    double value_ = 0;
};

class ImageAdjustmentControls final : public QWidget {
  public:
    using Change = std::function<void(const QString& alt, const QString& action)>;

    ImageAdjustmentControls(std::shared_ptr<Block> block, std::optional<QRectF> renderedFrame,
                            QColor accent, Change onChange, QWidget* parent = nullptr);
    ~ImageAdjustmentControls() override;

    void setRenderedFrame(std::optional<QRectF> frame);

    std::function<void()> onGestureBegan;
    std::function<void()> onGestureEnded;

    ui::ParameterKnob* knob(int index) const { return knobs_[size_t(index)]; }
    ImageNumberField* field(int index) const { return fields_[size_t(index)]; }
    ui::LampToggle* fitKey() const { return fit_; }
    ui::LampToggle* fillKey() const { return fill_; }
    QPushButton* automaticButton() const { return automatic_; }

  private:
    void refresh();
    void write(int quantity, double value);

    std::shared_ptr<Block> block_;
    std::optional<QRectF> frame_;
    QColor accent_;
    Change onChange_;
    std::array<ui::ParameterKnob*, 4> knobs_{};
    std::array<ImageNumberField*, 4> fields_{};
    ui::LampToggle* fit_ = nullptr;
    ui::LampToggle* fill_ = nullptr;
    QPushButton* automatic_ = nullptr;
    std::unique_ptr<ui::ModelWatcher> watcher_;
};

}  // namespace lumora
