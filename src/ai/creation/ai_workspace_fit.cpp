// Measuring the finished deck and relieving its crowded slides. The slides are drawn on the
// main thread, one per turn of the event loop, so the window stays responsive while a deck
// is measured; cancellation is checked before every slide.
#include "ai/creation/ai_fit_inspector.h"
#include "ai/creation/ai_workspace.h"
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "platform/error_text.h"

#include <QMetaObject>

#include <set>

namespace lumora {

namespace {

using Findings = std::optional<std::vector<AIFitFinding>>;

struct Measuring {
    Measuring(const QString& markdown, const QString& directory, CancellationToken token,
              std::function<void(Findings)> then)
        : inspection(markdown, directory), cancel(std::move(token)), done(std::move(then)) {}

    AIFitInspector::Inspection inspection;
    CancellationToken cancel;
    // Called once: the findings, or none when a slide could not be drawn or the
    // measuring was cancelled.
    std::function<void(Findings)> done;
};

// Measures one slide and schedules the next on `context`, which drops the rest when it goes.
void measureStep(QObject* context, const std::shared_ptr<Measuring>& measuring) {
    try {
        if (measuring->inspection.finished()) {
            measuring->done(measuring->inspection.findings());
            return;
        }
        measuring->cancel.check();
        measuring->inspection.measureNext();
    } catch (...) {
        measuring->done(std::nullopt);
        return;
    }
    QMetaObject::invokeMethod(
        context, [context, measuring] { measureStep(context, measuring); }, Qt::QueuedConnection);
}

void measure(QObject* context, const QString& markdown, const QString& directory,
             CancellationToken cancel, std::function<void(Findings)> done) {
    auto measuring =
        std::make_shared<Measuring>(markdown, directory, std::move(cancel), std::move(done));
    QMetaObject::invokeMethod(
        context, [context, measuring] { measureStep(context, measuring); }, Qt::QueuedConnection);
}

qsizetype slideCount(const QString& markdown) {
    return qsizetype(DeckParser::parse(markdown)->slides.peek().size());
}

const QString& stillCrowdedNotice() {
    static const QString text = QStringLiteral(
        "Alguns slides continuam apertados depois da divisão. Ajuste o conteúdo no editor.");
    return text;
}

// One request to split the crowded slides: the text split so far and the slides of it that
// are still crowded.
struct Relief {
    std::shared_ptr<AIWorkspaceTask> task;
    QObject* context;
    QString directory;
    QString current;
    std::set<int> pending;
    int rounds = 0;
};

void endRelief(AIWorkspace& workspace, const Relief& relief) {
    if (!relief.pending.empty()) {
        workspace.notice.set(stillCrowdedNotice());
    }
    workspace.checkingFit.set(false);
    relief.task->finish();
}

// Splits the pending slides, keeps the text, measures it again and goes on while slides
// stay crowded, at most three times.
void reliefRound(AIWorkspace& workspace, const std::shared_ptr<Relief>& relief) {
    if (relief->pending.empty() || relief->rounds >= AIFitInspector::kReliefRounds) {
        endRelief(workspace, *relief);
        return;
    }
    ++relief->rounds;
    const QString split = AIFitInspector::relieve(relief->current, relief->pending);
    if (slideCount(split) <= slideCount(relief->current)) {
        endRelief(workspace, *relief);
        return;
    }
    relief->current = split;
    workspace.relieved.set(split);
    const std::optional<AIWork>& work = workspace.work.get();
    workspace.persistEditorial(split, work ? work->editorialState : std::nullopt);
    measure(relief->context, split, relief->directory, relief->task->token(),
            [&workspace, relief](Findings findings) {
                if (!findings) {
                    endRelief(workspace, *relief);
                    return;
                }
                workspace.fitFindings.set(*findings);
                relief->pending = AIFitInspector::crowdedIndices(*findings);
                reliefRound(workspace, relief);
            });
}

}  // namespace

void AIWorkspace::inspectFit(CancellationToken cancel, std::function<void()> done) {
    const auto finish = [done] {
        if (done) {
            done();
        }
    };
    if (checkingFit.get()) {
        finish();
        return;
    }
    QString markdown;
    try {
        markdown = composedMarkdown();
    } catch (...) {
        finish();
        return;
    }
    checkingFit.set(true);
    measure(context_.get(), markdown, visualDirectory(), std::move(cancel),
            [this, finish](Findings findings) {
                fitFindings.set(findings.value_or(std::vector<AIFitFinding>{}));
                checkingFit.set(false);
                finish();
            });
}

std::vector<AIFitFinding> AIWorkspace::crowdedSlides() const {
    std::vector<AIFitFinding> crowded;
    for (const AIFitFinding& finding : fitFindings.get()) {
        if (finding.isCrowded()) {
            crowded.push_back(finding);
        }
    }
    return crowded;
}

void AIWorkspace::relieveCrowdedSlides() {
    if (checkingFit.get() || crowdedSlides().empty()) {
        return;
    }
    QString markdown;
    try {
        markdown = composedMarkdown();
    } catch (...) {
        return;
    }
    // The checklist goes into the work file before the text changes, anchored to the slides
    // the service's review described.
    if (work.get()) {
        try {
            makeEditorialDocument();
        } catch (...) {
            notice.set(errorText(std::current_exception()));
            return;
        }
    }
    checkingFit.set(true);
    auto relief =
        std::make_shared<Relief>(Relief{beginTask(), context_.get(), visualDirectory(), markdown,
                                        AIFitInspector::crowdedIndices(fitFindings.get())});
    reliefRound(*this, relief);
}

}  // namespace lumora
