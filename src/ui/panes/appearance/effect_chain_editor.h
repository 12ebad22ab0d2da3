// The stack of pass cards of the screen-effect chain: per pass a lamp that switches it off
// without removing it, up, down and remove buttons, the intensity and the effect's dials,
// and the raster-mode keys where the effect has them. Every edit changes the session's
// effect setting in place; a knob's drag is one step.
#pragma once

#include <QUuid>
#include <QWidget>

#include <vector>

class QAbstractButton;
class QVBoxLayout;

namespace lumora {

class DocumentSession;

namespace ui {

class LampSelector;
class LampToggle;
class ParameterKnob;

class PassCard : public QWidget {
  public:
    PassCard(DocumentSession& session, int index, QWidget* parent);
    void refresh(int count);

    LampToggle* lamp() const { return lamp_; }
    QAbstractButton* upButton() const { return up_; }
    QAbstractButton* downButton() const { return down_; }
    QAbstractButton* removeButton() const { return remove_; }
    // Intensity first, then the effect's dials.
    const std::vector<ParameterKnob*>& knobs() const { return knobs_; }
    LampSelector* rasterSelector() const { return raster_; }
    QWidget* body() const { return body_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    DocumentSession& session_;
    int index_;
    LampToggle* lamp_ = nullptr;
    QAbstractButton* up_ = nullptr;
    QAbstractButton* down_ = nullptr;
    QAbstractButton* remove_ = nullptr;
    QWidget* body_ = nullptr;
    std::vector<ParameterKnob*> knobs_;
    LampSelector* raster_ = nullptr;
};

class EffectChainEditor : public QWidget {
  public:
    explicit EffectChainEditor(DocumentSession& session, QWidget* parent = nullptr);
    void refresh();
    const std::vector<PassCard*>& cards() const { return cards_; }

  private:
    DocumentSession& session_;
    QVBoxLayout* stack_;
    std::vector<PassCard*> cards_;
    std::vector<QUuid> shownIDs_;
    bool built_ = false;
};

}  // namespace ui
}  // namespace lumora
