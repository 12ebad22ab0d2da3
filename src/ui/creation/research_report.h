// The report on the cited web pages re-read on this computer: one row per page with what
// the re-reading found, and the warning about the notes of slides citing unconfirmed pages.
#pragma once

#include "ai/import/research_verifier.h"

#include <vector>

class QWidget;

namespace lumora::creation {

// None when no page was re-read (the report is then absent altogether). The warning shows
// when `anyUnverified` (some page's outcome is not confirmed).
QWidget* makeResearchReport(const std::vector<AIResearchCheck>& checks, bool anyUnverified,
                            QWidget* parent = nullptr);

}  // namespace lumora::creation
