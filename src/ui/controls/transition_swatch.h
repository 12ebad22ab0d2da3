// A small moving picture of a slide transition: a card for the old slide giving way to a
// card in the accent for the new one. At rest it shows the transition half-way (the none
// swatch the old slide); under the pointer it plays the transition, and eases back when the
// pointer leaves. The glitch swatch plays a short fixed jitter instead. The row offers one
// such swatch per transition, with its Portuguese caption, and reports the one chosen.
#pragma once

#include "deck/slide_transition.h"

#include <QAbstractButton>
#include <QColor>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QVariantAnimation;

namespace lumora::ui {

// "Nenhuma", "Fósforo", "Glitch", "Desligar", "Entrelaçado", "Estática", "Terminal",
// "Esmaecer".
QString transitionCaption(SlideTransition transition);

// What a preview draws, besides the progress.
struct SwatchPicture {
    SlideTransition transition = SlideTransition::none;
    double size = 48;  // the frame is 1.2 × size wide and size high
    QColor accent;
    QColor oldColor;  // the secondary colour at 35 %
    double progress = 0.5;
    double glitchOffset = 0;
    double glitchHue = 0;
    double glitchSaturation = 1;
};

// The terminal grid at a progress: how many of its 72 cells are filled and whether the
// cursor cell shows.
struct TerminalGridState {
    int filled = 0;
    bool cursor = false;
    bool operator==(const TerminalGridState&) const = default;
};
TerminalGridState terminalGridState(double progress);

// The shutdown picture at a progress: the bar's height, its brightening and white veil, and
// whether it is already the new slide.
struct ShutdownState {
    double height = 0;
    double brightness = 0;
    double veil = 0;
    bool newSlide = false;
};
ShutdownState shutdownState(double progress, double size);

// Draws the picture into the swatch frame `frame` (1.2 × size by size).
void paintSwatchPicture(QPainter& painter, const QRectF& frame, const SwatchPicture& picture);

class TransitionSwatch : public QWidget {
  public:
    TransitionSwatch(SlideTransition transition, QColor accent, bool selected, double size,
                     QWidget* parent = nullptr);
    ~TransitionSwatch() override;

    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    void setAccent(const QColor& accent);
    SlideTransition transition() const { return picture_.transition; }
    double progress() const { return picture_.progress; }
    const SwatchPicture& picture() const { return picture_; }
    // The pointer entered (true) or left (false).
    void hover(bool entering);
    // The glitch sequence is running.
    bool isGlitching() const { return glitchStep_ >= 0; }
    // A picture at a given progress, for still views and sheets.
    void setProgress(double progress);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    void animateProgress(double to, int milliseconds);
    void runGlitchStep();
    void cancelGlitch();
    void animateGlitch(double offset, double hue, double saturation, int milliseconds,
                       const QEasingCurve& curve);

    SwatchPicture picture_;
    bool selected_ = false;
    std::unique_ptr<QVariantAnimation> progressAnimation_;
    std::unique_ptr<QVariantAnimation> glitchAnimation_;
    QTimer glitchTimer_;
    int glitchStep_ = -1;
};

// A button made of a swatch above its caption (which names it for assistive technologies).
class TransitionChoice final : public QAbstractButton {
  public:
    TransitionChoice(TransitionSwatch* swatch, const QString& caption, QWidget* parent);
    QLabel* caption() const { return caption_; }

  protected:
    void paintEvent(QPaintEvent*) override {}

  private:
    QLabel* caption_ = nullptr;
};

// A button per transition: the swatch above its caption.
class PresentationTransitionRow : public QWidget {
  public:
    // Every transition except none, in order; swatches of size 48.
    explicit PresentationTransitionRow(QColor accent, QWidget* parent = nullptr);

    void setSelection(SlideTransition transition);
    SlideTransition selection() const { return selection_; }
    void setAccent(const QColor& accent);
    const std::vector<SlideTransition>& choices() const { return choices_; }
    QAbstractButton* button(int index) const {
        return buttons_.at(static_cast<std::size_t>(index));
    }
    TransitionSwatch* swatch(int index) const {
        return swatches_.at(static_cast<std::size_t>(index));
    }

    std::function<void(SlideTransition)> onChoose;

  private:
    std::vector<SlideTransition> choices_;
    std::vector<QAbstractButton*> buttons_;
    std::vector<TransitionSwatch*> swatches_;
    SlideTransition selection_ = SlideTransition::none;
};

}  // namespace lumora::ui
