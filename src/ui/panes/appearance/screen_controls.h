// The physical screen: the bezel section (switch, depth, reflection softness, glass
// reflection and material) and, under the pass cards, the screen curvature and the motion
// switch with the reduced-motion warning.
#pragma once

#include <QWidget>

#include <vector>

class QAbstractButton;
class QLabel;

namespace lumora {

class DocumentSession;

namespace ui {

class ColorWell;
class LampToggle;
class ParameterKnob;

class BezelSection : public QWidget {
  public:
    explicit BezelSection(DocumentSession& session, QWidget* parent = nullptr);
    void refresh();

    LampToggle* lamp() const { return lamp_; }
    ParameterKnob* depthKnob() const { return depth_; }
    ParameterKnob* softnessKnob() const { return softness_; }
    ParameterKnob* glassKnob() const { return glass_; }
    const std::vector<QAbstractButton*>& materials() const { return materials_; }
    ColorWell* materialWell() const { return well_; }
    // The parts that dim and lock while the bezel is off.
    std::vector<QWidget*> dimmedParts() const;

  private:
    DocumentSession& session_;
    LampToggle* lamp_ = nullptr;
    ParameterKnob* depth_ = nullptr;
    ParameterKnob* softness_ = nullptr;
    ParameterKnob* glass_ = nullptr;
    QWidget* glassRow_ = nullptr;
    QWidget* materialRow_ = nullptr;
    std::vector<QAbstractButton*> materials_;
    ColorWell* well_ = nullptr;
};

class ScreenSection : public QWidget {
  public:
    explicit ScreenSection(DocumentSession& session, QWidget* parent = nullptr);
    void refresh();

    ParameterKnob* curvatureKnob() const { return curvature_; }
    LampToggle* motionLamp() const { return motion_; }
    QAbstractButton* motionCaption() const { return caption_; }
    QWidget* group() const { return group_; }
    QLabel* warning() const { return warning_; }

  private:
    DocumentSession& session_;
    QWidget* group_ = nullptr;
    QWidget* curvatureRow_ = nullptr;
    ParameterKnob* curvature_ = nullptr;
    LampToggle* motion_ = nullptr;
    QAbstractButton* caption_ = nullptr;
    QLabel* warning_ = nullptr;
};

// Dims a part to 40 % and locks it, or shows it whole.
void setDimmed(QWidget* part, bool dimmed);

}  // namespace ui
}  // namespace lumora
