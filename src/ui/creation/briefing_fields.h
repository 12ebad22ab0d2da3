// The briefing step's rules that are not layout: the must-cover editor's text over the
// brief's list of points, the guidance line chosen from the brief and the material, and the
// steppers' labels.
#pragma once

#include "ai/records/ai_brief.h"

#include <QString>
#include <QStringList>

namespace lumora::ui {

// The points joined by line feeds, none after the last.
QString requiredPointsText(const QStringList& points);
// The edited text split at every newline character (LF, CR, CR LF, VT, FF, NEL, LS, PS),
// each piece trimmed of white space and line breaks, the empty ones dropped. No limit on
// the count: more than ten makes the brief invalid, not shorter.
QStringList requiredPointsFrom(const QString& text);

struct BriefGuidance {
    QString text;
    QString symbol;
    bool warning = false;

    bool operator==(const BriefGuidance&) const = default;
};

// Research first, then included material, then the warning of a deck made from the brief.
BriefGuidance briefGuidance(const AIBrief& brief, bool hasSources);

// "Duração: 15 minutos", "Slides: 8".
QString durationLabel(std::int64_t minutes);
QString slideCountLabel(std::int64_t slides);
// The explanation under the outline-review toggle.
QString outlineReviewExplanation(bool wantsOutlineReview);

}  // namespace lumora::ui
