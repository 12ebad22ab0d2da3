#include "ai/creation/ai_workspace.h"

#include <QFile>
#include <QFileInfo>

#include <utility>

namespace lumora {

namespace {

using P = AIWorkspace::Property;

}  // namespace

AIWorkspace::AIWorkspace(AIWorkArchive archive)
    : sources(registrar_, int(P::sources)),
      brief(registrar_, int(P::brief)),
      pastedText(registrar_, int(P::pastedText)),
      pageAddress(registrar_, int(P::pageAddress)),
      importing(registrar_, int(P::importing), false),
      running(registrar_, int(P::running), false),
      cancelling(registrar_, int(P::cancelling), false),
      notice(registrar_, int(P::notice)),
      work(registrar_, int(P::work)),
      step(registrar_, int(P::step), 0),
      drafts(registrar_, int(P::drafts)),
      wantsOutlineReview(registrar_, int(P::wantsOutlineReview), false),
      checkingBrief(registrar_, int(P::checkingBrief), false),
      pendingBriefQuestion(registrar_, int(P::pendingBriefQuestion)),
      clarificationAnswer(registrar_, int(P::clarificationAnswer)),
      outlineReview(registrar_, int(P::outlineReview)),
      limits(registrar_, int(P::limits)),
      fitFindings(registrar_, int(P::fitFindings)),
      checkingFit(registrar_, int(P::checkingFit), false),
      relieved(registrar_, int(P::relieved)),
      researchChecks(registrar_, int(P::researchChecks)),
      archive(std::move(archive)) {
    if (QFileInfo::exists(this->archive.url())) {
        // The file stays as it is when it cannot be used: the next write keeps its bytes
        // beside it before replacing it.
        try {
            QFile file(this->archive.url());
            if (!file.open(QIODevice::ReadOnly)) {
                throw AIError(file.errorString());
            }
            apply(AIWork::decode(file.readAll()));
        } catch (...) {
            notice.set(
                QStringLiteral("Não foi possível recuperar o trabalho anterior. O arquivo "
                               "foi mantido para recuperação."));
        }
    }
    try {
        drafts.set(this->archive.listDrafts());
    } catch (...) {
        drafts.set({});
    }
}

AIWorkspace::~AIWorkspace() {
    if (task) {
        task->cancel();
    }
    if (importTask) {
        importTask->cancel();
    }
}

std::int64_t AIWorkspace::characterCount() const {
    std::int64_t count = 0;
    for (const AISource& source : sources.get()) {
        count += source.characterCount();
    }
    return count;
}

bool AIWorkspace::locked() const {
    return work.get().has_value() || running.get() || importing.get() || checkingBrief.get();
}

bool AIWorkspace::canGenerate() const {
    return brief.get().isValid() && characterCount() <= maximumCharacters && !running.get() &&
           !importing.get() && !checkingBrief.get();
}

void AIWorkspace::apply(const AIWork& stored) {
    work.set(stored);
    sources.set(stored.request.sources);
    brief.set(stored.request.brief);
    step.set(2);
    wantsOutlineReview.set(stored.request.confirmOutline);
    relieved.set(stored.correctedMarkdown);
    if (stored.job && stored.job->status == AIJob::Status::awaitingOutline) {
        outlineReview.set(stored.job->outline);
    } else {
        outlineReview.set(std::nullopt);
    }
}

void AIWorkspace::discardAttempt() {
    work.set(std::nullopt);
    outlineReview.set(std::nullopt);
    fitFindings.set({});
    relieved.set(std::nullopt);
    researchChecks.set({});
    verified.clear();
    notice.set(std::nullopt);
}

std::shared_ptr<AIWorkspaceTask> AIWorkspace::beginTask() {
    task = std::make_shared<AIWorkspaceTask>(context_.get());
    return task;
}

}  // namespace lumora
