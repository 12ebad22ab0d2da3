// Parking a generation as a draft and taking one up again. A generation always has at least
// one copy on disk: parking writes the draft before it removes the work file, resuming
// writes the work file before it removes the draft.
#include "ai/creation/ai_workspace.h"
#include "platform/error_text.h"

namespace lumora {

namespace {

std::vector<AIDraftSummary> listedDrafts(const AIWorkArchive& archive) {
    try {
        return archive.listDrafts();
    } catch (...) {
        return {};
    }
}

}  // namespace

void AIWorkspace::saveAsDraft() {
    if (!work.get() || running.get()) {
        return;
    }
    try {
        archive.saveDraft(*work.get());
        archive.clear();
    } catch (...) {
        notice.set(errorText(std::current_exception()));
        return;
    }
    discardAttempt();
    sources.set({});
    brief.set(AIBrief{});
    wantsOutlineReview.set(false);
    step.set(0);
    drafts.set(listedDrafts(archive));
}

bool AIWorkspace::canResumeDraft() const {
    return !work.get() && !running.get() && sources.get().empty() && brief.get() == AIBrief{};
}

void AIWorkspace::resumeDraft(const QString& id) {
    if (!canResumeDraft()) {
        return;
    }
    try {
        const std::optional<AIWorkDraft> draft = archive.draft(id);
        if (!draft) {
            return;
        }
        archive.write(draft->work);
        archive.deleteDraft(id);
        apply(draft->work);
    } catch (...) {
        notice.set(errorText(std::current_exception()));
        return;
    }
    notice.set(std::nullopt);
    drafts.set(listedDrafts(archive));
}

}  // namespace lumora
