// The rotary knob that sets one numeric parameter: a dark bevelled dial with an accent
// pointer sweeping 270 degrees over the range, a ring of 23 ticks and the title (and, in
// developer mode, the number). Dragging anywhere on the dial changes the value, 180 points
// of travel right or up covering the whole range; a double click puts the default back.
// The knob holds no model value: the owner sets `setValue` from its model and applies
// `onValueEdited`; `onDragStarted`/`onDragEnded` bracket a drag so the owner can make the whole
// drag one undo step.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QVariantAnimation;

namespace lumora {

class Defaults;

namespace ui {

class ParameterKnob : public QWidget {
  public:
    struct Options {
        QString title;
        double lower = 0;  // lower ≤ upper
        double upper = 1;
        double step = 0.01;  // > 0; the grid counts from `lower`
        double defaultValue = 0;
        QColor accent;
        double size = 38;  // diameter of the knob body
        QString unit;
        std::optional<int> fractionDigits;
        bool inlineLabel = false;
        std::optional<QString> zeroValueLabel;
    };

    explicit ParameterKnob(Options options, QWidget* parent = nullptr);
    ~ParameterKnob() override;

    const Options& options() const { return options_; }
    double value() const { return value_; }
    // The model's value; shown as it is (off-grid and out-of-range values included).
    void setValue(double value);
    // The store holding "developerTools" and "developerShowKnobValues", read at every
    // redraw; without one no number is shown.
    void setDeveloperSettings(const Defaults* defaults);
    void setAccent(const QColor& accent);

    bool showsNumber() const;
    // The formatted value ("%.0f", "%.1f" or "%.2f" by span, or fixed digits) with the unit.
    QString valueText() const;
    // The hover text.
    QString helpText() const;
    // Degrees clockwise from 12 o'clock: −135 at the lower bound, +135 at the upper.
    static double pointerAngle(double value, double lower, double upper);
    // The clamped proposal put on the step grid counted from `lower`, clamped again.
    static double snapped(double proposal, double lower, double upper, double step);
    // The angle the pointer is drawn at now (it turns over 0.28 s after a restore).
    double shownAngle() const;

    // The default, clamped to the range, animated unless motion is reduced.
    void restoreDefault();
    // One step up or down (the assistive adjustment).
    void adjust(bool increment);

    // Every value the user sets (drag, double click, assistive step).
    std::function<void(double)> onValueEdited;
    std::function<void()> onDragStarted;
    std::function<void()> onDragEnded;

  protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    friend class KnobDial;
    void dragChanged(QPointF translation);
    void dragFinished();
    void write(double value);
    void updateLabels();
    void paintDial(QPainter& painter, const QRectF& square) const;

    Options options_;
    double value_ = 0;
    std::optional<double> dragStartValue_;
    std::optional<double> animatedValue_;
    const Defaults* developerSettings_ = nullptr;
    QWidget* dial_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* number_ = nullptr;
    std::unique_ptr<QVariantAnimation> turn_;
};

}  // namespace ui
}  // namespace lumora
