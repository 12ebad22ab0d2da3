// Measuring a generated deck on the real slide renderer, and splitting its crowded slides.
// A slide is reported when the renderer had to shrink its content noticeably (fit below
// 0.92) or set its title smaller; it is crowded when the fit is below 0.72. Splitting keeps
// every block: the larger half of a slide's content stays, the rest moves to a new slide
// right after it, titled as a continuation.
#pragma once

#include "ai/creation/ai_fit_finding.h"
#include "platform/cancellation.h"
#include "render/slide/renderer.h"

#include <QString>

#include <memory>
#include <set>
#include <vector>

namespace lumora {

class Deck;

namespace AIFitInspector {

inline constexpr int kMeasuringWidth = 1280;
inline constexpr double kReportThreshold = 0.92;
inline constexpr double kCrowdedThreshold = AIFitFinding::crowdedRatio;
inline constexpr int kReliefRounds = 3;
inline constexpr char16_t kContinuationSuffix[] = u" — continuação";

// One inspection of one deck text, measured a slide at a time so that a caller on the main
// thread can let the event loop run between slides. It owns the one renderer it uses;
// nothing is kept between inspections.
class Inspection {
  public:
    // `directory` is the folder relative media paths resolve in (empty: none).
    Inspection(const QString& markdown, QString directory);
    ~Inspection();
    Inspection(const Inspection&) = delete;
    Inspection& operator=(const Inspection&) = delete;

    int slideCount() const;
    bool finished() const { return next_ >= slideCount(); }
    // Draws the next slide (every build step shown, no effects, 1280 pixels wide) and notes
    // it when it qualifies. Throws NativeSlideRenderError when the slide cannot be drawn.
    void measureNext();
    // In slide order, at most one per slide.
    const std::vector<AIFitFinding>& findings() const { return findings_; }

  private:
    std::shared_ptr<Deck> deck_;
    NativeSlideRenderer renderer_;
    QString directory_;
    int next_ = 0;
    std::vector<AIFitFinding> findings_;
};

// The whole inspection at once, checking `cancel` before every slide (CancellationError).
std::vector<AIFitFinding> inspect(const QString& markdown, const QString& directory,
                                  const CancellationToken& cancel = {});

// Splits each slide of `indices` (indices into the slides of `markdown`; those beyond the
// deck are ignored) that holds at least two content blocks, that is blocks other than
// titles. Untouched slides keep their text as it was.
QString relieve(const QString& markdown, const std::set<int>& indices);

// The slide indices of the crowded findings, in order.
std::set<int> crowdedIndices(const std::vector<AIFitFinding>& findings);

}  // namespace AIFitInspector

}  // namespace lumora
