#include "ai/creation/ai_fit_inspector.h"
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "document/file/deck_document.h"
#include "render/slide/renderer.h"
#include "tests/support/event_wait.h"
#include "workspace_fixture.h"

#include <QDir>

namespace lumora::testing {
namespace {

using WorkspaceFitTest = WorkspaceTest;

const QString kStillCrowded = QStringLiteral(
    "Alguns slides continuam apertados depois da divisão. Ajuste o conteúdo no editor.");

void inspect(AIWorkspace& workspace) {
    bool done = false;
    workspace.inspectFit({}, [&done] { done = true; });
    ASSERT_TRUE(waitUntil([&done] { return done; }));
}

void relieve(AIWorkspace& workspace) {
    workspace.relieveCrowdedSlides();
    ASSERT_TRUE(waitUntil([&workspace] { return !workspace.checkingFit.get(); }));
}

int slideCount(const QString& markdown) {
    return int(DeckParser::parse(markdown)->slides.peek().size());
}

void savePNG(const QString& markdown, int index, const QString& name) {
    QDir().mkpath(QStringLiteral(LUMORA_TEST_OUTPUT));
    const auto deck = DeckParser::parse(markdown);
    const auto result = NativeSlideRenderer().render(*deck, index, {}, {}, nullptr, nullptr, 1280,
                                                     NativeSlideRenderer::Layer::composite, {});
    EXPECT_TRUE(result.image.save(QStringLiteral(LUMORA_TEST_OUTPUT "/") + name));
}

TEST_F(WorkspaceFitTest, InspectionReportsTheCrowdedSlidesOfTheFinishedDeck) {
    AIWorkspace blank(archive());
    bool done = false;
    blank.inspectFit({}, [&done] { done = true; });
    EXPECT_TRUE(done);  // nothing to measure yet
    EXPECT_FALSE(blank.checkingFit.get());

    auto workspace = workspaceWith(
        finishedWork({roomySlide(QStringLiteral("Abertura")),
                      crowdedSlide(QStringLiteral("Números")), roomySlide(QStringLiteral("Fim"))}));
    workspace->inspectFit();
    EXPECT_TRUE(workspace->checkingFit.get());
    // A second request while one runs is not started.
    bool second = false;
    workspace->inspectFit({}, [&second] { second = true; });
    EXPECT_TRUE(second);
    ASSERT_TRUE(waitUntil([&] { return !workspace->checkingFit.get(); }));
    ASSERT_EQ(workspace->crowdedSlides().size(), 1u);
    EXPECT_EQ(workspace->crowdedSlides()[0].slideIndex, 1);
    EXPECT_EQ(workspace->crowdedSlides()[0].title, QStringLiteral("Números"));

    // A cancelled inspection leaves no findings.
    CancellationSource cancelled;
    cancelled.cancel();
    done = false;
    workspace->inspectFit(cancelled.token(), [&done] { done = true; });
    ASSERT_TRUE(waitUntil([&done] { return done; }));
    EXPECT_TRUE(workspace->fitFindings.get().empty());
}

TEST_F(WorkspaceFitTest, ReliefSplitsCrowdedSlidesAfterStoringTheChecklist) {
    const AIWork finished =
        finishedWork({roomySlide(QStringLiteral("Abertura")),
                      crowdedSlide(QStringLiteral("Números")), roomySlide(QStringLiteral("Fim"))},
                     {2});
    auto workspace = workspaceWith(finished);
    inspect(*workspace);
    ASSERT_FALSE(workspace->crowdedSlides().empty());
    const QString composed = workspace->makeEditorialDocument()->text();
    const auto anchor = storedWork()->editorialState->items.at(0).address;
    savePNG(composed, 1, QStringLiteral("generated-crowded-before.png"));

    relieve(*workspace);
    ASSERT_TRUE(workspace->relieved.get().has_value());
    const QString split = *workspace->relieved.get();
    EXPECT_GT(slideCount(split), 3);
    EXPECT_EQ(storedWork()->correctedMarkdown, split);
    // The checklist keeps pointing at the slides the review described.
    EXPECT_EQ(storedWork()->editorialState->items.at(0).address, anchor);
    // The findings now describe the split deck.
    for (const AIFitFinding& finding : workspace->fitFindings.get()) {
        EXPECT_LT(finding.slideIndex, slideCount(split));
    }
    EXPECT_EQ(workspace->notice.get().has_value(), !workspace->crowdedSlides().empty());
    if (workspace->notice.get()) {
        EXPECT_EQ(*workspace->notice.get(), kStillCrowded);
    }
    EXPECT_EQ(workspace->makeEditorialDocument()->text(), split);
    for (int index = 1; index < slideCount(split) - 1; ++index) {
        savePNG(split, index, QStringLiteral("generated-crowded-after-%1.png").arg(index));
    }
}

TEST_F(WorkspaceFitTest, AnUnsplittableCrowdedSlideIsLeftAsItIsWithANotice) {
    AIWorkspace workspace(archive());
    QStringList code;
    for (int i = 0; i < 60; ++i) {
        code << QStringLiteral("linha_%1 = %1").arg(i);
    }
    const QString crowded =
        QStringLiteral("# Código\n\n```python\n") + code.join(u'\n') + QStringLiteral("\n```\n");
    workspace.relieved.set(crowded);
    inspect(workspace);
    ASSERT_EQ(workspace.crowdedSlides().size(), 1u);

    relieve(workspace);
    EXPECT_EQ(workspace.relieved.get(), crowded);
    EXPECT_EQ(workspace.notice.get(), kStillCrowded);
    EXPECT_FALSE(workspace.checkingFit.get());
    EXPECT_TRUE(workspace.task && workspace.task->isFinished());
}

}  // namespace
}  // namespace lumora::testing
