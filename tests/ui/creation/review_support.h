// Shared by the generation-step tests: a workspace over a private work file, the records of a
// generation at each stage, and reading what a widget shows.
#pragma once

#include "ai/creation/ai_workspace.h"
#include "tests/ai/creation/workspace_fixture.h"
#include "tests/ui/ui_support.h"

#include <QAbstractButton>
#include <QLabel>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace lumora::testing {

inline AIDraft sampleDraft(int slides = 3) {
    AIDraft draft;
    draft.title = QStringLiteral("Energia solar no campus");
    for (int index = 0; index < slides; ++index) {
        AIDraft::ContentSlide slide;
        slide.title = QStringLiteral("Ponto %1").arg(index + 1);
        slide.layout = QStringLiteral("content");
        AIDraft::ContentBlock block;
        block.kind = AIDraft::ContentBlock::Kind::paragraph;
        block.text = QStringLiteral("Texto do ponto %1.").arg(index + 1);
        slide.blocks.push_back(block);
        draft.slides.push_back(slide);
    }
    return draft;
}

inline AIOutline sampleOutline(int entries) {
    AIOutline outline;
    for (int index = 0; index < entries; ++index) {
        outline.slides.push_back(AIOutline::Entry{QStringLiteral("Título %1").arg(index + 1),
                                                  QStringLiteral("Objetivo %1").arg(index + 1),
                                                  {}});
    }
    return outline;
}

inline AIJob jobIn(AIJob::Status status) {
    AIJob job;
    job.id = QStringLiteral("6F1C3A52-8B0D-4F7A-9C2E-1D5B7A3E9F10");
    job.status = status;
    return job;
}

// A completed job with a composed draft and a review of `issues` remarks.
inline AIJob completedJob(int issues, int slides = 3) {
    AIJob job = jobIn(AIJob::Status::completed);
    job.outline = sampleOutline(slides);
    job.draft = sampleDraft(slides);
    AIReview review;
    review.summary = QStringLiteral("Cobre must_cover e MUST_COVER.");
    for (int index = 0; index < issues; ++index) {
        review.issues.push_back(
            AIReview::Issue{index, QStringLiteral("alta"), QStringLiteral("Encurte o texto.")});
    }
    job.review = review;
    return job;
}

inline AIWork workWith(std::optional<AIJob> job) {
    AIWork work;
    work.request = generationRequest(job && job->draft ? int(job->draft->slides.size()) : 3);
    work.endpoint = QStringLiteral("https://servico.example/");
    work.key = QStringLiteral("0B6E2C8A-1F3D-4E5B-8A7C-9D0E1F2A3B4C");
    work.job = std::move(job);
    return work;
}

struct WorkspaceFixture {
    QTemporaryDir folder;
    std::unique_ptr<AIWorkspace> workspace;

    WorkspaceFixture() {
        useAppStyle();
        workspace = std::make_unique<AIWorkspace>(
            AIWorkArchive(folder.filePath(QStringLiteral("Assistance/current-work.json"))));
    }
};

// The texts of the labels of `root` that would be shown, in creation order.
inline QStringList shownTexts(const QWidget& root) {
    QStringList texts;
    for (const QLabel* label : root.findChildren<QLabel*>()) {
        if (label->isVisibleTo(&root) && !label->text().isEmpty()) {
            texts << label->text();
        }
    }
    return texts;
}

// The shown widget of that object name, or null.
template <typename Widget = QWidget>
Widget* shownChild(const QWidget& root, const QString& name) {
    for (Widget* child : root.findChildren<Widget*>(name)) {
        if (child->isVisibleTo(&root)) {
            return child;
        }
    }
    return nullptr;
}

// The shown button with that text, or null.
inline QAbstractButton* shownButton(const QWidget& root, const QString& text) {
    for (QAbstractButton* button : root.findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(&root) && button->text() == text) {
            return button;
        }
    }
    return nullptr;
}

// `widget` laid out `width` points wide at the height its wrapped texts need, drawn into
// "<test output>/<name>.png".
inline void savePNGAtWidth(QWidget& widget, int width, const std::string& name) {
    widget.ensurePolished();
    const int height =
        widget.hasHeightForWidth() ? widget.heightForWidth(width) : widget.sizeHint().height();
    widget.resize(width, std::max(height, widget.minimumSizeHint().height()));
    QApplication::processEvents();
    const QString path = QString::fromStdString(outputPath(name + ".png"));
    EXPECT_TRUE(widget.grab().save(path)) << path.toStdString();
}

}  // namespace lumora::testing
