#include "workspace_fixture.h"

#include <QDir>

namespace lumora::testing {
namespace {

using DraftsTest = WorkspaceTest;

AIWork unsentWork() {
    AIWork work = finishedWork({roomySlide(QStringLiteral("Um"))});
    work.job.reset();
    return work;
}

TEST_F(DraftsTest, ParkingLeavesABlankWorkspaceAndResumingTakesTheWorkBack) {
    AIWork awaiting = finishedWork({roomySlide(QStringLiteral("Um"))});
    awaiting.job->status = AIJob::Status::awaitingOutline;
    awaiting.job->outline = AIOutline{{{QStringLiteral("Um"), QStringLiteral("Abrir"), {}}}};
    awaiting.request.confirmOutline = true;
    auto workspace = workspaceWith(awaiting);
    workspace->fitFindings.set({{0, QStringLiteral("Um"), 0.5, false}});
    workspace->relieved.set(QStringLiteral("# x"));
    workspace->researchChecks.set({{}});
    workspace->notice.set(QStringLiteral("antes"));
    workspace->pastedText.set(QStringLiteral("fica"));

    workspace->saveAsDraft();
    EXPECT_FALSE(workspace->work.get().has_value());
    EXPECT_FALSE(workspace->outlineReview.get().has_value());
    EXPECT_TRUE(workspace->fitFindings.get().empty());
    EXPECT_FALSE(workspace->relieved.get().has_value());
    EXPECT_TRUE(workspace->researchChecks.get().empty());
    EXPECT_FALSE(workspace->notice.get().has_value());
    EXPECT_TRUE(workspace->sources.get().empty());
    EXPECT_EQ(workspace->brief.get(), AIBrief{});
    EXPECT_FALSE(workspace->wantsOutlineReview.get());
    EXPECT_EQ(workspace->step.get(), 0);
    EXPECT_EQ(workspace->pastedText.get(), QStringLiteral("fica"));
    EXPECT_FALSE(QFile::exists(workFile()));
    ASSERT_EQ(workspace->drafts.get().size(), 1u);
    EXPECT_EQ(workspace->drafts.get()[0].statusLabel,
              QStringLiteral("Confira o roteiro para continuar"));
    EXPECT_TRUE(workspace->canResumeDraft());

    // Touching the brief makes the workspace no longer blank.
    workspace->brief.set([] {
        AIBrief changed;
        changed.topic = QStringLiteral("Outro");
        return changed;
    }());
    EXPECT_FALSE(workspace->canResumeDraft());
    workspace->resumeDraft(workspace->drafts.get()[0].id);
    EXPECT_FALSE(workspace->work.get().has_value());
    workspace->brief.set(AIBrief{});

    workspace->resumeDraft(workspace->drafts.get()[0].id);
    EXPECT_EQ(workspace->work.get(), awaiting);
    EXPECT_EQ(storedWork(), awaiting);
    EXPECT_EQ(workspace->step.get(), 2);
    EXPECT_EQ(workspace->outlineReview.get(), awaiting.job->outline);
    EXPECT_TRUE(workspace->drafts.get().empty());
    EXPECT_TRUE(QDir(archive().draftsFolder()).isEmpty());
}

TEST_F(DraftsTest, NothingToParkOrResumeChangesNothing) {
    AIWorkspace blank(archive());
    blank.notice.set(QStringLiteral("fica"));
    blank.saveAsDraft();
    EXPECT_EQ(blank.notice.get(), QStringLiteral("fica"));
    EXPECT_TRUE(blank.drafts.get().empty());
    // Ids that name no draft file, or that are not draft ids at all, do nothing.
    blank.resumeDraft(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    blank.resumeDraft(QStringLiteral("../current-work"));
    EXPECT_FALSE(blank.work.get().has_value());
    EXPECT_EQ(blank.notice.get(), QStringLiteral("fica"));

    auto running = workspaceWith(unsentWork());
    running->running.set(true);
    running->saveAsDraft();
    EXPECT_TRUE(running->work.get().has_value());
}

TEST_F(DraftsTest, AnUnreadableDraftStaysAndSaysWhy) {
    auto workspace = workspaceWith(unsentWork());
    workspace->saveAsDraft();
    const AIDraftSummary parked = workspace->drafts.get().at(0);
    EXPECT_EQ(parked.statusLabel, QStringLiteral("Aguardando envio"));
    const QString path = archive().draftsFolder() + u'/' + parked.id + QStringLiteral(".json");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("{não é json");
    file.close();

    workspace->resumeDraft(parked.id);
    EXPECT_TRUE(workspace->notice.get().has_value());
    EXPECT_FALSE(workspace->work.get().has_value());
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_FALSE(QFile::exists(workFile()));
}

TEST_F(DraftsTest, AFailedParkingKeepsTheWork) {
    auto workspace = workspaceWith(unsentWork());
    // A file where the drafts folder should be: the draft cannot be saved.
    QFile blocker(archive().draftsFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    workspace->saveAsDraft();
    EXPECT_TRUE(workspace->notice.get().has_value());
    EXPECT_TRUE(workspace->work.get().has_value());
    EXPECT_TRUE(QFile::exists(workFile()));
}

}  // namespace
}  // namespace lumora::testing
