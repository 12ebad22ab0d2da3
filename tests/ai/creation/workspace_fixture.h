// What the workspace tests share: a workspace over a temporary work file, and generations
// that are finished or still running, with drafts of roomy or crowded slides.
#pragma once

#include "ai/creation/ai_workspace.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>

namespace lumora::testing {

using DraftKind = AIDraft::ContentBlock::Kind;

inline AIGenerationRequest generationRequest(int slides) {
    AIGenerationRequest request;
    request.brief.topic = QStringLiteral("Energia solar");
    request.brief.audience = QStringLiteral("Estudantes");
    request.brief.objective = QStringLiteral("Explicar o básico");
    request.brief.slideCount = slides;
    return request;
}

// A slide at the composition limits: a long paragraph, five long entries and forty lines of
// code, which the renderer can only show much reduced.
inline AIDraft::ContentSlide crowdedSlide(const QString& title) {
    QStringList entries;
    for (int i = 0; i < 5; ++i) {
        entries << QStringLiteral("Ponto %1: ").arg(i + 1) +
                       QString(200, u'x').replace(QStringLiteral("xxxxx"), QStringLiteral("item "));
    }
    QStringList code;
    for (int i = 0; i < 40; ++i) {
        code << QStringLiteral("potencia_%1 = area * irradiacao * eficiencia").arg(i);
    }
    QString paragraph;
    while (paragraph.size() < 480) {
        paragraph += QStringLiteral("A energia solar cresce a cada ano. ");
    }
    return {title,
            QStringLiteral("content"),
            {{DraftKind::paragraph, paragraph.left(480), {}, {}},
             {DraftKind::bullets, {}, entries, {}},
             {DraftKind::code, code.join(u'\n'), {}, QStringLiteral("python")}},
            QStringLiteral("Nota do slide."),
            {}};
}

inline AIDraft::ContentSlide roomySlide(const QString& title) {
    return {title,
            QStringLiteral("content"),
            {{DraftKind::paragraph, QStringLiteral("Um parágrafo curto."), {}, {}}},
            QStringLiteral("Nota."),
            {}};
}

// A work whose job completed with a draft of `slides` (and a review of one issue per slide
// index given).
inline AIWork finishedWork(std::vector<AIDraft::ContentSlide> slides,
                           const std::vector<int>& reviewed = {}) {
    AIWork work;
    work.request = generationRequest(int(slides.size()));
    work.endpoint = QStringLiteral("https://servico.example/");
    work.key = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    AIJob job;
    job.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    job.status = AIJob::Status::completed;
    AIDraft draft;
    draft.title = QStringLiteral("Energia solar");
    draft.slides = std::move(slides);
    job.draft = draft;
    AIReview review;
    review.summary = QStringLiteral("Boa base.");
    for (const int index : reviewed) {
        review.issues.push_back({index, QStringLiteral("media"), QStringLiteral("Revise.")});
    }
    job.review = review;
    work.job = job;
    return work;
}

class WorkspaceTest : public ::testing::Test {
  protected:
    QTemporaryDir home;
    QString workFile() const {
        return home.path() + QStringLiteral("/Lumora/Assistance/current-work.json");
    }
    AIWorkArchive archive() const { return AIWorkArchive(workFile()); }
    // A workspace that restores `stored` from its work file.
    std::unique_ptr<AIWorkspace> workspaceWith(const AIWork& stored) {
        archive().write(stored);
        return std::make_unique<AIWorkspace>(archive());
    }
    std::optional<AIWork> storedWork() const {
        QFile file(workFile());
        if (!file.open(QIODevice::ReadOnly)) {
            return std::nullopt;
        }
        return AIWork::decode(file.readAll());
    }
};

}  // namespace lumora::testing
