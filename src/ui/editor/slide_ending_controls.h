// How the presentation ends on a slide that ends it: the closing transition (chosen in a
// small popover of two), its duration, the fade-out and what it dims, and the lamp that
// clears the screen's detail texts and chrome. Lamps and the transition commit at once;
// knobs write the slide and leave the step to the session, one per drag.
#pragma once

#include "deck/slide_transition.h"

#include <QColor>
#include <QDialog>
#include <QWidget>

#include <functional>
#include <memory>

class QAbstractButton;
class QLabel;

namespace lumora {

class DocumentSession;
class Slide;

namespace ui {

class LampToggle;
class ModelWatcher;
class ParameterKnob;
class TransitionSwatch;

// The popover: a title and one swatch button per choice, the selected one lit.
class EndingTransitionPopover : public QDialog {
  public:
    EndingTransitionPopover(SlideTransition selection, const QColor& accent,
                            const std::vector<SlideTransition>& choices, QWidget* parent);
    QAbstractButton* button(int index) const { return buttons_.at(std::size_t(index)); }
    TransitionSwatch* swatch(int index) const { return swatches_.at(std::size_t(index)); }

    std::function<void(SlideTransition)> onChoose;

  private:
    std::vector<QAbstractButton*> buttons_;
    std::vector<TransitionSwatch*> swatches_;
};

class SlideEndingControls : public QWidget {
  public:
    struct Options {
        std::shared_ptr<Slide> slide;
        QColor accent;
        std::function<double(SlideTransition)> transitionDuration;
        std::function<void(const QString& action)> onCommit;
        double knobSize = 38;
        // For holding commits while a knob is dragged; may be null.
        DocumentSession* session = nullptr;
    };
    explicit SlideEndingControls(Options options, QWidget* parent = nullptr);
    ~SlideEndingControls() override;

    void refresh();
    // Stored absent for shutdown, then committed; closes the popover.
    void chooseTransition(SlideTransition transition);
    SlideTransition effectiveTransition() const;

    QAbstractButton* transitionButton() const { return transitionButton_; }
    QLabel* transitionLabel() const { return transitionLabel_; }
    // Open while the popover shows.
    EndingTransitionPopover* popover() const { return popover_; }
    bool showingTransitionPicker() const { return popover_ != nullptr; }
    ParameterKnob* durationKnob() const { return duration_; }
    ParameterKnob* dimmingKnob() const { return dimming_; }
    LampToggle* clearScreenLamp() const { return clearScreen_; }
    LampToggle* dimsBackgroundLamp() const { return dimsBackground_; }
    LampToggle* dimsContentLamp() const { return dimsContent_; }

  private:
    void openPicker();
    ParameterKnob* makeDurationKnob(SlideTransition transition);

    Options options_;
    QAbstractButton* transitionButton_ = nullptr;
    TransitionSwatch* swatch_ = nullptr;
    QLabel* transitionLabel_ = nullptr;
    EndingTransitionPopover* popover_ = nullptr;
    ParameterKnob* duration_ = nullptr;
    ParameterKnob* dimming_ = nullptr;
    LampToggle* clearScreen_ = nullptr;
    LampToggle* dimsBackground_ = nullptr;
    LampToggle* dimsContent_ = nullptr;
    std::unique_ptr<ModelWatcher> watcher_;
};

}  // namespace ui
}  // namespace lumora
