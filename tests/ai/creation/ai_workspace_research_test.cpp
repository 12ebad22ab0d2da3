#include "tests/support/event_wait.h"
#include "workspace_fixture.h"

namespace lumora::testing {
namespace {

using ResearchTest = WorkspaceTest;
using Outcome = AIResearchCheck::Outcome;

AISource researched(const QString& id, std::optional<QString> origin) {
    AISource source;
    source.id = id;
    source.title = QStringLiteral("Fonte ") + id;
    source.kind = AISource::Kind::url;
    source.origin = std::move(origin);
    source.parts = {{id + QStringLiteral("-1"), QStringLiteral("Trecho"),
                     QStringLiteral("Um trecho citado pelo serviço.")}};
    return source;
}

void verify(AIWorkspace& workspace, const AIJob& job) {
    bool done = false;
    workspace.verifyResearch(job, [&done] { done = true; });
    ASSERT_TRUE(waitUntil([&done] { return done; }));
}

TEST_F(ResearchTest, EverySourceIsCheckedInOrderOncePerWork) {
    AIWorkspace workspace(archive());
    AIJob job;
    job.status = AIJob::Status::completed;
    verify(workspace, job);
    job.research = AIJob::Research{};
    verify(workspace, job);
    EXPECT_TRUE(workspace.researchChecks.get().empty());
    EXPECT_TRUE(workspace.verified.empty());

    // No address, and an address of this computer that is never opened.
    job.research->sources = {researched(QStringLiteral("a"), std::nullopt),
                             researched(QStringLiteral("b"), QStringLiteral("http://localhost/x"))};
    verify(workspace, job);
    const auto& checks = workspace.researchChecks.get();
    ASSERT_EQ(checks.size(), 2u);
    EXPECT_EQ(checks[0].sourceId, QStringLiteral("a"));
    EXPECT_EQ(checks[1].sourceId, QStringLiteral("b"));
    EXPECT_EQ(checks[1].outcome, Outcome::withoutAddress);
    EXPECT_EQ(checks[0].message(), QStringLiteral("Fonte a: sem endereço para conferir."));
    ASSERT_EQ(workspace.verified.size(), 2u);
    EXPECT_EQ(workspace.verified[1].warnings.last(),
              QStringLiteral("Trechos não conferidos na página de origem."));
    EXPECT_EQ(workspace.unverifiedResearch(), checks);

    // A later poll of the same completed job verifies nothing again.
    job.research->sources.push_back(researched(QStringLiteral("c"), std::nullopt));
    verify(workspace, job);
    EXPECT_EQ(workspace.researchChecks.get().size(), 2u);
}

TEST_F(ResearchTest, ConfirmedChecksNeedNoAttention) {
    AIWorkspace workspace(archive());
    const AIResearchCheck confirmed{
        QStringLiteral("a"), QStringLiteral("A"), {}, Outcome::confirmed, 3, 3};
    const AIResearchCheck partial{
        QStringLiteral("b"), QStringLiteral("B"), {}, Outcome::partial, 2, 3};
    workspace.researchChecks.set({confirmed, partial, confirmed});
    EXPECT_EQ(workspace.unverifiedResearch(), std::vector<AIResearchCheck>{partial});
}

}  // namespace
}  // namespace lumora::testing
