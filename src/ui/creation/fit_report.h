// The report on how every generated slide fitted when drawn by the slide renderer: the
// measuring row while the inspection runs, else the reduced slides (crowded ones in orange)
// with the one action that splits the crowded ones, or the line saying all fitted.
#pragma once

#include "ai/creation/ai_fit_finding.h"

#include <functional>
#include <vector>

class QWidget;

namespace lumora::creation {

// The split button is named "splitButton" and runs `onSplit`.
QWidget* makeFitReport(const std::vector<AIFitFinding>& findings, bool checking,
                       std::function<void()> onSplit, QWidget* parent = nullptr);

}  // namespace lumora::creation
