// Re-reading the web pages a completed job cites. The pages are read one after another, each
// on its own turn of the main thread's event loop (the page reader needs the main thread),
// and the results are stored once every source has been examined.
#include "ai/creation/ai_workspace.h"

#include <QMetaObject>

namespace lumora {

namespace {

struct Verification {
    std::vector<AISource> sources;
    std::size_t next = 0;
    std::vector<AISource> verified;
    std::vector<AIResearchCheck> checks;
    std::function<void(std::vector<AISource>, std::vector<AIResearchCheck>)> done;
};

void verifyNext(QObject* context, const std::shared_ptr<Verification>& verification) {
    if (verification->next >= verification->sources.size()) {
        verification->done(std::move(verification->verified), std::move(verification->checks));
        return;
    }
    auto [sources, checks] =
        AIResearchVerifier::verify({verification->sources[verification->next++]});
    verification->verified.insert(verification->verified.end(), sources.begin(), sources.end());
    verification->checks.insert(verification->checks.end(), checks.begin(), checks.end());
    QMetaObject::invokeMethod(
        context, [context, verification] { verifyNext(context, verification); },
        Qt::QueuedConnection);
}

}  // namespace

void AIWorkspace::verifyResearch(const AIJob& job, std::function<void()> done) {
    const auto finish = [done] {
        if (done) {
            done();
        }
    };
    // Verified once per work: a later poll reporting the same completed job changes nothing.
    if (!job.research || job.research->sources.empty() || !researchChecks.get().empty()) {
        finish();
        return;
    }
    auto verification = std::make_shared<Verification>();
    verification->sources = job.research->sources;
    verification->done = [this, finish](std::vector<AISource> sources,
                                        std::vector<AIResearchCheck> checks) {
        verified = std::move(sources);
        researchChecks.set(std::move(checks));
        finish();
    };
    QObject* context = context_.get();
    QMetaObject::invokeMethod(
        context, [context, verification] { verifyNext(context, verification); },
        Qt::QueuedConnection);
}

std::vector<AIResearchCheck> AIWorkspace::unverifiedResearch() const {
    std::vector<AIResearchCheck> unverified;
    for (const AIResearchCheck& check : researchChecks.get()) {
        if (check.outcome != AIResearchCheck::Outcome::confirmed) {
            unverified.push_back(check);
        }
    }
    return unverified;
}

}  // namespace lumora
