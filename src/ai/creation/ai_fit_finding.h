// One slide of a generated deck that the renderer had to reduce noticeably, or whose title
// it had to set smaller, when the deck was measured at presentation width.
#pragma once

#include <QString>

namespace lumora {

struct AIFitFinding {
    // Below this ratio a finding is crowded: the relief splits it.
    static constexpr double crowdedRatio = 0.72;

    // 0-based index of the slide in the measured deck; also the finding's identity.
    int slideIndex = 0;
    // The slide's display title when it was measured.
    QString title;
    // The renderer's fit factor: 1.0 at natural size, lower when the content was reduced.
    double ratio = 1.0;
    // The title was set smaller to fit its line.
    bool shrunkTitle = false;

    bool operator==(const AIFitFinding&) const = default;

    int id() const { return slideIndex; }
    bool isCrowded() const { return ratio < crowdedRatio; }
    // One Portuguese line for the fit report, e.g. "Slide 3: muito conteúdo, reduzido a 65%
    // para caber.".
    QString message() const;
};

}  // namespace lumora
