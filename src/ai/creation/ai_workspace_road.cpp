// The generation job road: the clarifying question, the creation of the job under an
// idempotency key stored before the request leaves, and the tracking of the job with every
// state received written to the work file.
#include "ai/creation/ai_workspace.h"

#include "platform/error_text.h"
#include "platform/qstring_text.h"

#include <QUuid>

#include <utility>

namespace lumora {

namespace {

const QString kResumeHint =
    QStringLiteral(" Você pode retomar o acompanhamento sem reenviar uma nova geração.");

std::exception_ptr cancellation() {
    return std::make_exception_ptr(CancellationError());
}

// A reply counts as a question when the service filled both fields with a question that is
// not blank and short enough to show.
bool isQuestion(const AIBriefQuestion& reply) {
    return reply.kind && reply.question && !reply.question->trimmed().isEmpty() &&
           characterCount(*reply.question) <= AIWorkspace::maximumQuestionLength;
}

}  // namespace

void AIWorkspace::checkBriefAndGenerate(AIConnection& connection) {
    if (!canGenerate()) {
        return;
    }
    if (const auto& pending = pendingBriefQuestion.peek(); pending && pending->question) {
        const QString answer = clarificationAnswer.peek().trimmed();
        if (answer.isEmpty()) {
            return;
        }
        AIBrief answered = brief.peek();
        answered.clarification = AIBriefClarification{*pending->question, answer};
        brief.set(std::move(answered));
        pendingBriefQuestion.set(std::nullopt);
        generate(connection);
        return;
    }
    checkingBrief.set(true);
    const auto checking = beginTask();
    std::shared_ptr<const AIService> service;
    try {
        service = std::make_shared<AIServiceClient>(connection.client());
    } catch (...) {
        // generate() reports the connection's problem itself.
        generate(connection);
        checkingBrief.set(false);
        checking->finish();
        return;
    }
    AIConnection* const source = &connection;
    checking->run<AIBriefQuestion>(
        [service, asked = brief.peek()](const CancellationToken& token) {
            return service->briefingQuestion(asked, token);
        },
        [this, checking, source](PoolOutcome<AIBriefQuestion> outcome) {
            if (checking->isCancelled() || isCancellation(outcome.error)) {
                // Stopped by the user: nothing is generated.
            } else if (outcome.value && isQuestion(*outcome.value)) {
                pendingBriefQuestion.set(*outcome.value);
                clarificationAnswer.set(QString());
            } else {
                // No question, or it could not be asked: that never blocks the generation.
                generate(*source);
            }
            checkingBrief.set(false);
            checking->finish();
        });
}

void AIWorkspace::generate(AIConnection& connection) {
    if (work.peek()) {
        resume(connection);
        return;
    }
    AIGenerationRequest request;
    request.schemaVersion = 1;
    request.brief = brief.peek();
    request.sources = sources.peek();
    request.confirmOutline = wantsOutlineReview.peek();

    AIWork created;
    std::shared_ptr<const AIService> service;
    try {
        request.validate();
        const QUrl endpoint = connection.endpoint();
        service = std::make_shared<AIServiceClient>(connection.client());
        created.request = std::move(request);
        created.endpoint = endpoint.toString();
        created.key = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        // The key is on disk before the service hears of the job, so a quit or crash in
        // between resumes the same creation rather than starting a second job.
        archive.write(created);
    } catch (...) {
        notice.set(errorText(std::current_exception()));
        return;
    }
    work.set(std::move(created));
    step.set(2);
    track(std::move(service));
}

void AIWorkspace::resume(AIConnection& connection) {
    if (!work.peek() || running.peek()) {
        return;
    }
    std::shared_ptr<const AIService> service;
    try {
        if (connection.endpoint().toString() != work.peek()->endpoint) {
            throw AIError(
                QStringLiteral("Reconecte ao mesmo serviço usado nesta geração para retomá-la."));
        }
        service = std::make_shared<AIServiceClient>(connection.client());
    } catch (...) {
        notice.set(errorText(std::current_exception()));
        return;
    }
    track(std::move(service));
}

void AIWorkspace::track(std::shared_ptr<const AIService> service) {
    if (running.peek() || !work.peek()) {
        return;
    }
    running.set(true);
    notice.set(std::nullopt);
    const auto tracking = beginTask();
    const AIWork tracked = *work.peek();

    auto finished = [this, tracking](std::exception_ptr error) {
        if (error && !isCancellation(error)) {
            notice.set(errorText(error) + kResumeHint);
        }
        running.set(false);
        tracking->finish();
    };
    tracking->run<AIServiceLimits>(
        [service](const CancellationToken& token) { return service->checkAccess(token); },
        [this, tracking, service, tracked, finished](PoolOutcome<AIServiceLimits> access) {
            // A failed access check leaves the limits as they were; the road goes on.
            if (access.value) {
                limits.set(*access.value);
            }
            if (tracking->isCancelled()) {
                finished(cancellation());
                return;
            }
            tracking->run<AIJob>(
                [service, tracked](const CancellationToken& token) {
                    // Without a recorded reply the creation is repeated under the same key.
                    return tracked.job ? service->job(tracked.job->id, token)
                                       : service->create(tracked.request, tracked.key, token);
                },
                [this, tracking, service, finished](PoolOutcome<AIJob> reply) {
                    if (reply.error) {
                        finished(reply.error);
                        return;
                    }
                    poll(service, *reply.value, tracking, finished);
                });
        });
}

void AIWorkspace::poll(std::shared_ptr<const AIService> service, const AIJob& job,
                       std::shared_ptr<AIWorkspaceTask> tracking, Completion done) {
    if (tracking->isCancelled()) {
        done(cancellation());
        return;
    }
    try {
        record(job);
    } catch (...) {
        done(std::current_exception());
        return;
    }
    if (!isTerminal(job.status) && job.status != AIJob::Status::awaitingOutline) {
        tracking->wait(pollingInterval_, [this, service, id = job.id, tracking,
                                          done](bool cancelled) {
            if (cancelled) {
                done(cancellation());
                return;
            }
            tracking->run<AIJob>(
                [service, id](const CancellationToken& token) { return service->job(id, token); },
                [this, service, tracking, done](PoolOutcome<AIJob> reply) {
                    if (reply.error) {
                        done(reply.error);
                        return;
                    }
                    poll(service, *reply.value, tracking, done);
                });
        });
        return;
    }
    if (job.status == AIJob::Status::completed) {
        // Both reports are ready before the road ends, while `running` still holds.
        verifyResearch(job, [this, tracking, done] {
            inspectFit(tracking->token(), [done] { done(nullptr); });
        });
        return;
    }
    done(nullptr);
}

void AIWorkspace::record(const AIJob& job) {
    if (!work.peek()) {
        return;
    }
    AIWork updated = *work.peek();
    updated.job = job;
    archive.write(updated);
    work.set(std::move(updated));
    if (job.status == AIJob::Status::awaitingOutline && !outlineReview.peek()) {
        outlineReview.set(job.outline);
    }
}

}  // namespace lumora
