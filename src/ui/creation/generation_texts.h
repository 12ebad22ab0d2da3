// The texts of the generation step: the job's title and progress, the numbering of outline
// entries, the review's wording and the outline's limits. Pure; no widget.
#pragma once

#include "ai/records/ai_editorial_state.h"
#include "ai/records/ai_job.h"
#include "ai/records/ai_outline.h"
#include "ai/records/ai_service_limits.h"

#include <QString>

#include <optional>

namespace lumora::GenerationTexts {

// The step's title: the job's stage when a job exists, else "Enviando o material" while the
// first request is under way and "Retomar geração" once it stopped.
QString title(const std::optional<AIJob>& job, bool running);
// The share of the road a stage stands for; none for the terminal stages.
std::optional<double> progress(AIJob::Status status);
// An entry's number from its index: at least two digits ("01", "10", "100").
QString entryNumber(qsizetype index);
// The service's summary with "must_cover", in any case, said in the user's words.
QString reviewSummary(const QString& summary);
// "Slide <n>: <message>", n counted from 1.
QString issueText(const AIReview::Issue& issue);
// "<n> pendente(s) no checklist" for the remarks still pending.
QString pendingText(const AIEditorialState& state);
// The line under the outline editor naming its limits.
QString limitsText(const AIServiceLimits& limits);

}  // namespace lumora::GenerationTexts
