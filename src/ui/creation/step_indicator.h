// The creation window's left column: the three steps, the current one marked (only the
// current one: earlier and later steps look alike), and the two reassurances at the foot.
// The rows show where the user is; they are not buttons.
#pragma once

#include <QWidget>

#include <array>

class QLabel;

namespace lumora::ui {

class StepIndicator : public QWidget {
  public:
    explicit StepIndicator(QWidget* parent = nullptr);

    // Marks the row of `step` (0, 1 or 2); any other value marks none.
    void setStep(int step);
    int step() const { return step_; }
    QLabel* title(int index) const { return titles_.at(static_cast<std::size_t>(index)); }

  private:
    class Badge;

    int step_ = -1;
    std::array<Badge*, 3> badges_{};
    std::array<QLabel*, 3> titles_{};
};

}  // namespace lumora::ui
