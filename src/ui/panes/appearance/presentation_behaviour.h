// How the deck behaves while presented: the slide transition of the whole deck (chosen on
// the swatch row, removed with the trash button, tuned with its duration and own knobs)
// and the list reveal switch.
#pragma once

#include "deck/slide_transition.h"

#include <QWidget>

#include <optional>
#include <vector>

class QAbstractButton;

namespace lumora {

class DocumentSession;

namespace ui {

class KnobGrid;
class LampToggle;
class ParameterKnob;
class PresentationTransitionRow;

class TransitionSection : public QWidget {
  public:
    explicit TransitionSection(DocumentSession& session, QWidget* parent = nullptr);
    void refresh();

    PresentationTransitionRow* row() const { return row_; }
    QAbstractButton* removeButton() const { return remove_; }
    // The knobs shown for the deck transition (duration first); empty for none.
    const std::vector<ParameterKnob*>& knobs() const { return knobs_; }
    QWidget* knobPanel() const { return panel_; }

  private:
    void rebuildKnobs(SlideTransition transition);

    DocumentSession& session_;
    PresentationTransitionRow* row_ = nullptr;
    QAbstractButton* remove_ = nullptr;
    QWidget* panel_ = nullptr;
    KnobGrid* grid_ = nullptr;
    std::vector<ParameterKnob*> knobs_;
    std::optional<SlideTransition> shown_;
};

class ListRevealSection : public QWidget {
  public:
    explicit ListRevealSection(DocumentSession& session, QWidget* parent = nullptr);
    void refresh();
    LampToggle* lamp() const { return lamp_; }

  private:
    DocumentSession& session_;
    LampToggle* lamp_ = nullptr;
};

}  // namespace ui
}  // namespace lumora
