// Lamp keys: small hardware-style push keys, a dark key cap with a coloured light above a
// short monospaced label, lit when their option is on. `LampKey` is one key with its own
// label (the style cards of the slide editor use it directly); `LampToggle` is a key bound
// to a switch and `LampSelector` a row of keys of which exactly the selected one is lit.
// None keeps model state: owners set the lit state from their model and apply the signals.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QString>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QVariantAnimation;

namespace lumora::ui {

// How a key is drawn.
struct LampKeyStyle {
    bool isLit = false;
    QColor accent;
    bool compact = false;
};

// Draws the key light (12 × 3 points) into `rect`, lit by `litAmount` (0 off … 1 on).
void paintLampLED(QPainter& painter, const QRectF& rect, const QColor& accent, double litAmount);
// Draws the key cap filling `rect`, pressed or not.
void paintLampKeyCap(QPainter& painter, const QRectF& rect, bool pressed);

class LampKey : public QAbstractButton {
  public:
    explicit LampKey(const QString& label, QWidget* parent = nullptr);
    ~LampKey() override;

    bool isLit() const { return lit_; }
    // A change of the lit state fades the light and the label over 0.12 s.
    void setLit(bool lit);
    void setAccent(const QColor& accent);
    const QColor& accent() const { return accent_; }
    void setCompact(bool compact);
    bool isCompact() const { return compact_; }
    // How far the light is on now (0…1), for drawing.
    double litAmount() const { return litAmount_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

  private:
    QRectF keyRect() const;
    bool lit_ = false;
    QColor accent_;
    bool compact_ = false;
    double litAmount_ = 0;
    std::unique_ptr<QVariantAnimation> fade_;
};

// One key bound to a switch. Pressing it calls `onToggle` with the negation of `isOn`.
class LampToggle : public LampKey {
  public:
    struct Options {
        QString title;                   // accessible name; tooltip without `help`
        std::optional<QString> keyText;  // printed unchanged; none: the light alone
        QColor accent;
        std::optional<QString> help;
        bool compact = false;
    };
    explicit LampToggle(Options options, QWidget* parent = nullptr);

    bool isOn() const { return isLit(); }
    void setOn(bool on);
    const QString& title() const { return title_; }
    // "Ligado" or "Desligado".
    QString stateText() const;

    std::function<void(bool)> onToggle;

  private:
    QString title_;
};

// A row of keys, one per option; exactly the keys whose value equals the selection are lit.
// Pressing a key calls `onChoose` with its value, also when it is already selected.
class LampSelector : public QWidget {
  public:
    struct Option {
        QVariant value;
        QString label;
    };
    struct Options {
        QString title;
        std::vector<Option> options;
        QColor accent;
        // Shorter texts printed instead of an option's label, by option index.
        std::map<int, QString> keyLabels;
        bool compact = false;
    };
    explicit LampSelector(Options options, QWidget* parent = nullptr);

    void setSelection(const QVariant& value);
    const QVariant& selection() const { return selection_; }
    void setAccent(const QColor& accent);
    LampKey* key(int index) const { return keys_.at(static_cast<std::size_t>(index)); }
    int count() const { return static_cast<int>(keys_.size()); }

    std::function<void(const QVariant&)> onChoose;

  private:
    Options options_;
    QVariant selection_;
    std::vector<LampKey*> keys_;
};

}  // namespace lumora::ui
