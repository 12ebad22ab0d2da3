#include "ui/creation/generation_texts.h"

#include "ai/creation/ai_work.h"

#include <algorithm>

namespace lumora::GenerationTexts {

QString title(const std::optional<AIJob>& job, bool running) {
    if (job) {
        return draftStatusLabel(job);
    }
    return running ? QStringLiteral("Enviando o material") : QStringLiteral("Retomar geração");
}

std::optional<double> progress(AIJob::Status status) {
    switch (status) {
        case AIJob::Status::queued:
            return 0.08;
        case AIJob::Status::researching:
            return 0.15;
        case AIJob::Status::planning:
            return 0.25;
        case AIJob::Status::awaitingOutline:
            return 0.4;
        case AIJob::Status::composing:
            return 0.55;
        case AIJob::Status::reviewing:
            return 0.85;
        case AIJob::Status::completed:
        case AIJob::Status::failed:
        case AIJob::Status::cancelled:
            return std::nullopt;
    }
    return std::nullopt;
}

QString entryNumber(qsizetype index) {
    return QStringLiteral("%1").arg(index + 1, 2, 10, QLatin1Char('0'));
}

QString reviewSummary(const QString& summary) {
    QString result = summary;
    return result.replace(QStringLiteral("must_cover"), QStringLiteral("Pontos obrigatórios"),
                          Qt::CaseInsensitive);
}

QString issueText(const AIReview::Issue& issue) {
    return QStringLiteral("Slide ") + QString::number(issue.slideIndex + 1) + QStringLiteral(": ") +
           issue.message;
}

QString pendingText(const AIEditorialState& state) {
    const auto pending =
        std::count_if(state.items.begin(), state.items.end(), [](const AIEditorialItem& item) {
            return item.status == AIEditorialItem::Status::pending;
        });
    return QString::number(pending) + QStringLiteral(" pendente(s) no checklist");
}

QString limitsText(const AIServiceLimits& limits) {
    return QStringLiteral("De ") + QString::number(limits.slideCountMin) + QStringLiteral(" a ") +
           QString::number(limits.slideCountMax) + QStringLiteral(" slides, com até ") +
           QString::number(limits.line) + QStringLiteral(" caracteres por título e objetivo.");
}

}  // namespace lumora::GenerationTexts
