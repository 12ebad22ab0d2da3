// The read-only parts of the generation step, each built anew from the records it shows:
// the outline the service planned and its editorial review.
#pragma once

#include "ai/records/ai_editorial_state.h"
#include "ai/records/ai_outline.h"
#include "ui/creation/creation_style.h"

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

class QVBoxLayout;
class QWidget;

namespace lumora::creation {

// A symbol in `symbolColor` before a wrapping label of `text` in `role` and `textColor` (the
// primary text colour when invalid). The symbol's label is named "symbol" (its property
// "symbol" holds the symbol name) and the text's "text".
QWidget* makeSymbolLabel(const QString& symbol, const QString& text, ui::CreationText role,
                         const QColor& symbolColor, const QColor& textColor = QColor(),
                         QWidget* parent = nullptr);

// A section of the step below what came before: a column named `name` (no margins, rows
// `spacing` apart) opened by a divider and `heading` in the headline style.
QWidget* makeSection(const QString& name, const QString& heading, int spacing, QVBoxLayout** layout,
                     QWidget* parent);

// "Roteiro" over one numbered row per entry: its title over its purpose.
QWidget* makeReadOnlyOutline(const AIOutline& outline, QWidget* parent = nullptr);

struct ReviewSectionState {
    // The job has completed: only then is the checklist offered.
    bool completed = false;
    // The work's checklist, once the review sheet stored one.
    std::optional<AIEditorialState> editorialState;
    // "Conferir apontamentos e propor ajustes…" is off while the fit check or the job road
    // runs.
    bool canReview = true;
};

// A divider, "Revisão editorial original", the summary and one row per issue; for a
// completed job with issues, the checklist note, the pending count and the button that runs
// `onReview`. The button is named "reviewButton".
QWidget* makeReviewSection(const AIReview& review, const ReviewSectionState& state,
                           std::function<void()> onReview, QWidget* parent = nullptr);

}  // namespace lumora::creation
