#include "ai/creation/ai_draft_converter.h"
#include "document/file/deck_document.h"
#include "platform/ai_error.h"
#include "workspace_fixture.h"

#include <QDir>

namespace lumora::testing {
namespace {

using FinishingTest = WorkspaceTest;

QString failureOf(const std::function<void()>& run) {
    try {
        run();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

AISource webSource(const QString& id) {
    AISource source;
    source.id = id;
    source.title = QStringLiteral("Página ") + id;
    source.kind = AISource::Kind::url;
    source.origin = QStringLiteral("https://exemplo.invalid/") + id;
    source.parts = {{id + QStringLiteral("-1"), QStringLiteral("Trecho 1"),
                     QStringLiteral("Um trecho citado.")}};
    return source;
}

TEST_F(FinishingTest, OnlyAFinishedGenerationHasADocument) {
    const QString waiting = QStringLiteral("Aguarde a conclusão da geração.");
    AIWorkspace blank(archive());
    blank.relieved.set(QStringLiteral("# Texto corrigido\n"));
    EXPECT_EQ(failureOf([&] { blank.makeEditorialDocument(); }), waiting);

    AIWork withoutDraft = finishedWork({roomySlide(QStringLiteral("Um"))});
    withoutDraft.job->draft.reset();
    auto workspace = workspaceWith(withoutDraft);
    EXPECT_EQ(failureOf([&] { workspace->editorialState(); }), waiting);

    AIWork running = finishedWork({roomySlide(QStringLiteral("Um"))});
    running.job->status = AIJob::Status::composing;
    workspace = workspaceWith(running);
    EXPECT_EQ(failureOf([&] { workspace->makeEditorialDocument(); }), waiting);
    EXPECT_FALSE(storedWork()->editorialState.has_value());
}

TEST_F(FinishingTest, TheDocumentCarriesTheChecklistStoredInTheWork) {
    AIWork finished =
        finishedWork({roomySlide(QStringLiteral("Um")), roomySlide(QStringLiteral("Dois")),
                      roomySlide(QStringLiteral("Três"))},
                     {1, 7});
    finished.request.sources = {webSource(QStringLiteral("a"))};
    // With material every slide cites some.
    for (AIDraft::ContentSlide& slide : finished.job->draft->slides) {
        slide.sourceIds = {QStringLiteral("a-1")};
    }
    finished.job->research =
        AIJob::Research{{webSource(QStringLiteral("a")), webSource(QStringLiteral("b"))}};
    auto workspace = workspaceWith(finished);

    const auto document = workspace->makeEditorialDocument();
    const AIEditorialState& state = document->editorial().state();
    ASSERT_EQ(state.items.size(), 2u);
    EXPECT_FALSE(state.items[0].address.anchor.isEmpty());
    // An issue beyond the deck keeps its message but has nothing to anchor to.
    EXPECT_TRUE(state.items[1].address.anchor.isEmpty());
    EXPECT_EQ(state.summary, QStringLiteral("Boa base."));
    // The researched source already among the request's is not added twice.
    ASSERT_TRUE(state.origin.has_value());
    ASSERT_EQ(state.origin->sources.size(), 2u);
    EXPECT_EQ(state.origin->sources[1].id, QStringLiteral("b"));

    EXPECT_EQ(document->text(), AIDraftConverter::markdown(*finished.job->draft, finished.request,
                                                           finished.job->research->sources,
                                                           document->importedAssetDirectory()));
    EXPECT_EQ(
        document->importedAssetDirectory(),
        QDir(home.path()).filePath(QStringLiteral("Lumora/Assistance/visuals/") + finished.key));
    EXPECT_EQ(storedWork()->editorialState, state);
    EXPECT_EQ(workspace->work.get()->editorialState, state);

    // A second document is a new one that starts from the same stored checklist.
    const auto again = workspace->makeEditorialDocument();
    EXPECT_NE(again, document);
    EXPECT_EQ(again->text(), document->text());
    EXPECT_EQ(again->editorial().state(), state);
}

TEST_F(FinishingTest, CorrectionsOpenInTheNextDocumentAndSurviveARestart) {
    auto workspace = workspaceWith(
        finishedWork({roomySlide(QStringLiteral("Um")), roomySlide(QStringLiteral("Dois")),
                      roomySlide(QStringLiteral("Três"))},
                     {0}));
    const AIEditorialState checklist = workspace->makeEditorialDocument()->editorial().state();
    const QString corrected = QStringLiteral("# Corrigido\n\nTexto.\n");
    workspace->persistEditorial(corrected);
    EXPECT_FALSE(workspace->notice.get().has_value());
    EXPECT_EQ(workspace->relieved.get(), corrected);
    EXPECT_EQ(storedWork()->correctedMarkdown, corrected);
    EXPECT_EQ(storedWork()->editorialState, checklist);
    EXPECT_EQ(workspace->makeEditorialDocument()->text(), corrected);

    AIWorkspace restarted(archive());
    EXPECT_EQ(restarted.makeEditorialDocument()->text(), corrected);
}

TEST_F(FinishingTest, FailedWritesKeepTheWorkInMemoryAndSaySo) {
    auto workspace = workspaceWith(
        finishedWork({roomySlide(QStringLiteral("Um")), roomySlide(QStringLiteral("Dois")),
                      roomySlide(QStringLiteral("Três"))}));
    // A folder where the work file should be: every write of it fails.
    ASSERT_TRUE(QFile::remove(workFile()));
    ASSERT_TRUE(QDir().mkpath(workFile()));

    EXPECT_FALSE(failureOf([&] { workspace->makeEditorialDocument(); }).isEmpty());
    EXPECT_FALSE(workspace->work.get()->editorialState.has_value());

    const QString corrected = QStringLiteral("# Corrigido\n");
    workspace->persistEditorial(corrected);
    const QString prefix = QStringLiteral(
        "Não foi possível guardar os ajustes desta geração. Mantenha a janela aberta e salve a "
        "apresentação no editor. ");
    ASSERT_TRUE(workspace->notice.get().has_value());
    EXPECT_TRUE(workspace->notice.get()->startsWith(prefix));
    EXPECT_GT(workspace->notice.get()->size(), prefix.size());
    EXPECT_EQ(workspace->relieved.get(), corrected);
    EXPECT_EQ(workspace->work.get()->correctedMarkdown, corrected);
}

}  // namespace
}  // namespace lumora::testing
