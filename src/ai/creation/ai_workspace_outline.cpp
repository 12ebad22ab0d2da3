// Outline review, cancelling the job and starting another attempt.
#include "ai/creation/ai_workspace.h"

#include "platform/error_text.h"
#include "platform/qstring_text.h"

#include <algorithm>
#include <utility>

namespace lumora {

namespace {

const QString kConfirmAgainHint =
    QStringLiteral(" O roteiro continua no aplicativo; você pode confirmar de novo.");
const QString kCancelFailure =
    QStringLiteral("Não foi possível confirmar o cancelamento. Retome a conexão. ");

qsizetype entryCount(const std::optional<AIOutline>& outline) {
    return outline ? qsizetype(outline->slides.size()) : 0;
}

// A client for the address the work was created at, or the AIError `elsewhere`.
std::shared_ptr<const AIService> originalService(const AIConnection& connection,
                                                 const std::optional<AIWork>& work,
                                                 const QString& elsewhere) {
    if (!work || connection.endpoint().toString() != work->endpoint) {
        throw AIError(elsewhere);
    }
    return std::make_shared<AIServiceClient>(connection.client());
}

}  // namespace

bool AIWorkspace::isAwaitingOutline() const {
    const auto& current = work.get();
    return current && current->job && current->job->status == AIJob::Status::awaitingOutline;
}

bool AIWorkspace::canAddOutlineEntry() const {
    return entryCount(outlineReview.get()) < limits.get().slideCountMax;
}

bool AIWorkspace::canRemoveOutlineEntry() const {
    return limits.get().slideCountMin < entryCount(outlineReview.get());
}

void AIWorkspace::moveOutlineEntry(int index, int offset) {
    if (!outlineReview.peek()) {
        return;
    }
    AIOutline outline = *outlineReview.peek();
    const int count = int(outline.slides.size());
    const int target = index + offset;
    if (index < 0 || index >= count || target < 0 || target >= count) {
        return;
    }
    std::swap(outline.slides[size_t(index)], outline.slides[size_t(target)]);
    outlineReview.set(std::move(outline));
}

void AIWorkspace::addOutlineEntry(int index) {
    if (!outlineReview.peek() || !canAddOutlineEntry()) {
        return;
    }
    AIOutline outline = *outlineReview.peek();
    const int count = int(outline.slides.size());
    AIOutline::Entry entry;
    if (index >= 0 && index < count) {
        entry.sourceIds = outline.slides[size_t(index)].sourceIds;
    }
    const int position = std::clamp(index + 1, 0, count);
    outline.slides.insert(outline.slides.begin() + position, std::move(entry));
    outlineReview.set(std::move(outline));
}

void AIWorkspace::removeOutlineEntry(int index) {
    if (!outlineReview.peek() || !canRemoveOutlineEntry()) {
        return;
    }
    AIOutline outline = *outlineReview.peek();
    if (index < 0 || index >= int(outline.slides.size())) {
        return;
    }
    outline.slides.erase(outline.slides.begin() + index);
    outlineReview.set(std::move(outline));
}

void AIWorkspace::confirmOutline(AIConnection& connection) {
    if (running.peek() || !isAwaitingOutline() || !outlineReview.peek()) {
        return;
    }
    const std::vector<AIOutline::Entry> entries = outlineReview.peek()->slides;
    const AIServiceLimits bounds = limits.peek();
    for (const auto& entry : entries) {
        if (entry.title.trimmed().isEmpty() || entry.purpose.trimmed().isEmpty()) {
            notice.set(
                QStringLiteral("Preencha o título e o objetivo de cada slide antes de continuar."));
            return;
        }
    }
    for (const auto& entry : entries) {
        if (lumora::characterCount(entry.title) > bounds.line ||
            lumora::characterCount(entry.purpose) > bounds.line) {
            notice.set(QStringLiteral("Deixe cada título e objetivo com até %1 caracteres.")
                           .arg(bounds.line));
            return;
        }
    }
    const auto count = std::int64_t(entries.size());
    if (count < bounds.slideCountMin || count > bounds.slideCountMax) {
        notice.set(QStringLiteral("O roteiro precisa ter de %1 a %2 slides.")
                       .arg(bounds.slideCountMin)
                       .arg(bounds.slideCountMax));
        return;
    }
    running.set(true);
    notice.set(std::nullopt);
    const auto confirming = beginTask();
    const QString id = work.peek()->job->id;

    auto finished = [this, confirming](std::exception_ptr error) {
        if (error && !isCancellation(error)) {
            notice.set(errorText(error) + kConfirmAgainHint);
        }
        running.set(false);
        confirming->finish();
    };
    std::shared_ptr<const AIService> service;
    try {
        service = originalService(
            connection, work.peek(),
            QStringLiteral("Conecte ao serviço original para confirmar este roteiro."));
    } catch (...) {
        finished(std::current_exception());
        return;
    }
    confirming->run<AIJob>(
        [service, id, outline = AIOutline{entries}](const CancellationToken& token) {
            return service->confirmOutline(id, outline, token);
        },
        [this, service, confirming, count, finished](PoolOutcome<AIJob> reply) {
            if (reply.error) {
                finished(reply.error);
                return;
            }
            try {
                // The confirmed outline decides how many slides the deck gets.
                if (work.peek() && work.peek()->request.brief.slideCount != count) {
                    AIWork resized = *work.peek();
                    resized.request.brief.slideCount = count;
                    archive.write(resized);
                    work.set(std::move(resized));
                    AIBrief adjusted = brief.peek();
                    adjusted.slideCount = count;
                    brief.set(std::move(adjusted));
                }
            } catch (...) {
                finished(std::current_exception());
                return;
            }
            outlineReview.set(std::nullopt);
            poll(service, *reply.value, confirming, finished);
        });
}

void AIWorkspace::cancel(AIConnection& connection) {
    if (cancelling.peek()) {
        return;
    }
    if (!work.peek() || !work.peek()->job) {
        notice.set(
            QStringLiteral("Retome a conexão para confirmar o recebimento do trabalho antes "
                           "de cancelá-lo."));
        return;
    }
    cancelling.set(true);
    const std::shared_ptr<AIWorkspaceTask> previous = task;
    if (previous) {
        previous->cancel();
    }
    const auto cancelTask = beginTask();
    const QString id = work.peek()->job->id;

    auto finished = [this, cancelTask](std::exception_ptr error) {
        if (error) {
            notice.set(kCancelFailure + errorText(error));
        }
        running.set(false);
        cancelling.set(false);
        cancelTask->finish();
    };
    // Runs once the previous task has ended, so its own end (running false) comes first.
    auto body = [this, cancelTask, source = &connection, id, finished] {
        running.set(true);
        std::shared_ptr<const AIService> service;
        try {
            service = originalService(
                *source, work.peek(),
                QStringLiteral("Conecte ao serviço original para cancelar este trabalho."));
        } catch (...) {
            finished(std::current_exception());
            return;
        }
        cancelTask->run<AIJob>(
            [service, id](const CancellationToken& token) { return service->cancel(id, token); },
            [this, finished](PoolOutcome<AIJob> reply) {
                if (reply.error) {
                    finished(reply.error);
                    return;
                }
                try {
                    record(*reply.value);
                } catch (...) {
                    finished(std::current_exception());
                    return;
                }
                notice.set(std::nullopt);
                finished(nullptr);
            });
    };
    if (previous) {
        previous->whenFinished(std::move(body));
    } else {
        body();
    }
}

void AIWorkspace::startAnother() {
    const auto& current = work.peek();
    if (running.peek() || !current || !current->job || !isTerminal(current->job->status)) {
        return;
    }
    try {
        archive.clear();
    } catch (...) {
        notice.set(errorText(std::current_exception()));
        return;
    }
    discardAttempt();
    step.set(0);
}

}  // namespace lumora
