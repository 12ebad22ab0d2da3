#include "ai/creation/ai_workspace.h"

#include "platform/secrets/memory_secret_store.h"
#include "tests/support/event_wait.h"
#include "tests/support/loopback_http_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>

namespace lumora {
namespace {

using testing::HTTPAnswer;
using testing::LoopbackHTTPServer;
using testing::waitUntil;
using Status = AIJob::Status;

const QString kCode = QStringLiteral("abcdefghijklmnopqrstuvwxyz012345");  // 32 characters
const QString kJobId = QStringLiteral("1b4e28ba-2fa1-11d2-883f-0016d3cca427");
const QString kJobPath = QStringLiteral("/v1/jobs/") + kJobId;
const QString kResumeHint =
    QStringLiteral(" Você pode retomar o acompanhamento sem reenviar uma nova geração.");

AIJob job(Status status, std::optional<AIOutline> outline = std::nullopt) {
    AIJob made;
    made.id = kJobId;
    made.status = status;
    made.outline = std::move(outline);
    return made;
}

HTTPAnswer jobAnswer(const AIJob& state) {
    return HTTPAnswer{200, "application/json", *AIJSON::encode(state.json())};
}

AIBrief validBrief() {
    AIBrief brief;
    brief.topic = QStringLiteral("Energia solar");
    brief.audience = QStringLiteral("Estudantes");
    brief.objective = QStringLiteral("Explicar a geração distribuída");
    return brief;
}

AIOutline outline(int entries) {
    AIOutline made;
    for (int i = 0; i < entries; ++i) {
        made.slides.push_back({QStringLiteral("Título %1").arg(i + 1),
                               QStringLiteral("Objetivo %1").arg(i + 1),
                               {QStringLiteral("fonte-%1").arg(i + 1)}});
    }
    return made;
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class AIWorkspaceTest : public ::testing::Test {
  protected:
    AIWorkspaceTest() {
        defaults.setValue(QStringLiteral("ai.serviceAddress"), endpoint());
        connection = std::make_unique<AIConnection>(defaults, store, kCode);
        server.answer(QStringLiteral("/v1/access"),
                      HTTPAnswer{200, "application/json", R"({"available":true})"});
    }

    QString endpoint() const { return server.url(QStringLiteral("/")).toString(); }
    QString workPath() const {
        return home.path() + QStringLiteral("/Lumora/Assistance/current-work.json");
    }
    AIWorkArchive archive() const { return AIWorkArchive(workPath()); }

    std::unique_ptr<AIWorkspace> open() {
        auto workspace = std::make_unique<AIWorkspace>(archive());
        workspace->setPollingIntervalForTesting(std::chrono::milliseconds(10));
        return workspace;
    }
    // A stored generation at this test's service, as the work file holds it.
    AIWork stored(std::optional<AIJob> state) const {
        AIWork work;
        work.request.brief = validBrief();
        work.request.confirmOutline = true;
        work.endpoint = endpoint();
        work.key = QStringLiteral("0B6A2C9E-6B7A-4F4B-9C55-7D0C3E2B1A90");
        work.job = std::move(state);
        return work;
    }
    AIWork storedWork() const { return AIWork::decode(contents(workPath())); }

    // Answers the job's fetches with `states` in turn (the last one repeated), noting the
    // job state the work file held when each fetch arrived.
    void playJob(std::vector<AIJob> states) {
        server.answerWith(kJobPath, [this, states](const QByteArray&) {
            QMutexLocker lock(&mutex);
            const size_t index = std::min(fetches, states.size() - 1);
            ++fetches;
            seenAtFetch.push_back(AIWork::decode(contents(workPath())).job->status);
            return jobAnswer(states[index]);
        });
    }
    void waitIdle(const AIWorkspace& workspace) {
        ASSERT_TRUE(waitUntil([&] {
            return !workspace.running.peek() && !workspace.checkingBrief.peek() &&
                   !workspace.cancelling.peek();
        }));
    }

    QTemporaryDir home;
    LoopbackHTTPServer server;
    MemoryDefaults defaults;
    std::shared_ptr<MemorySecretStore> store = std::make_shared<MemorySecretStore>();
    std::unique_ptr<AIConnection> connection;
    QMutex mutex;
    size_t fetches = 0;
    std::vector<Status> seenAtFetch;
};

TEST_F(AIWorkspaceTest, ANewWorkspaceStartsBlankAndSendsNothing) {
    const auto workspace = open();
    EXPECT_EQ(workspace->step.peek(), 0);
    EXPECT_EQ(workspace->brief.peek(), AIBrief());
    EXPECT_EQ(workspace->brief.peek().durationMinutes, 15);
    EXPECT_EQ(workspace->brief.peek().slideCount, 8);
    EXPECT_EQ(workspace->brief.peek().language, QStringLiteral("pt-BR"));
    EXPECT_EQ(workspace->brief.peek().accent, QStringLiteral("#2DD4A8"));
    EXPECT_EQ(workspace->limits.peek(), (AIServiceLimits{240, 3, 20}));
    EXPECT_FALSE(workspace->notice.peek());
    EXPECT_FALSE(workspace->locked());
    EXPECT_FALSE(QFileInfo::exists(workPath()));
    testing::runEvents(50);
    EXPECT_EQ(server.hits(QStringLiteral("/v1/access")), 0);
    EXPECT_EQ(server.hits(QStringLiteral("/v1/jobs")), 0);
}

TEST_F(AIWorkspaceTest, MaterialLimitAndLockFollowTheFields) {
    const auto workspace = open();
    workspace->brief.set(validBrief());
    AISource source{QStringLiteral("s1"), QStringLiteral("Texto"), AISource::Kind::text};
    source.parts.push_back({QStringLiteral("p1"), QStringLiteral("Texto"), QString(80'000, 'a')});
    workspace->sources.set({source});
    EXPECT_TRUE(workspace->canGenerate());
    source.parts[0].text += QStringLiteral("é");
    workspace->sources.set({source});
    EXPECT_EQ(workspace->characterCount(), 80'001);
    EXPECT_FALSE(workspace->canGenerate());

    // An equal brief notifies nobody.
    bool redrawn = false;
    const auto handle = observeOnce([&] { (void)workspace->brief.get(); }, [&] { redrawn = true; });
    workspace->brief.set(validBrief());
    EXPECT_FALSE(redrawn);

    workspace->work.set(stored(std::nullopt));
    EXPECT_TRUE(workspace->locked());
}

TEST_F(AIWorkspaceTest, RestoresTheStoredGenerationWithoutTrackingIt) {
    archive().write(stored(job(Status::awaitingOutline, outline(4))));
    {
        const auto workspace = open();
        EXPECT_EQ(workspace->step.peek(), 2);
        EXPECT_EQ(workspace->brief.peek(), validBrief());
        EXPECT_TRUE(workspace->wantsOutlineReview.peek());
        EXPECT_EQ(workspace->outlineReview.peek(), outline(4));
        EXPECT_TRUE(workspace->isAwaitingOutline());
    }
    AIWork completed = stored(job(Status::completed, outline(4)));
    completed.correctedMarkdown = QStringLiteral("# Corrigido");
    archive().write(completed);
    {
        const auto workspace = open();
        EXPECT_FALSE(workspace->outlineReview.peek());
        EXPECT_EQ(workspace->relieved.peek(), QStringLiteral("# Corrigido"));
    }
    testing::runEvents(50);
    EXPECT_EQ(server.hits(kJobPath), 0);

    QFile damaged(workPath());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("{\"endpoint\":");
    damaged.close();
    const auto workspace = open();
    EXPECT_EQ(workspace->notice.peek(),
              QStringLiteral("Não foi possível recuperar o trabalho anterior. O arquivo foi "
                             "mantido para recuperação."));
    EXPECT_EQ(workspace->step.peek(), 0);
    EXPECT_EQ(contents(workPath()), QByteArray("{\"endpoint\":"));
}

TEST_F(AIWorkspaceTest, GenerationStoresItsKeyBeforeCreatingAndWritesEveryPolledState) {
    QJsonObject fileAtCreation;
    QByteArray headAtCreation;
    server.answerWith(QStringLiteral("/v1/jobs"), [&](const QByteArray& head) {
        headAtCreation = head;
        fileAtCreation = QJsonDocument::fromJson(contents(workPath())).object();
        return jobAnswer(job(Status::queued));
    });
    playJob({job(Status::researching), job(Status::composing), job(Status::failed)});

    const auto workspace = open();
    workspace->brief.set(validBrief());
    workspace->generate(*connection);
    EXPECT_EQ(workspace->step.peek(), 2);
    EXPECT_TRUE(workspace->running.peek());
    waitIdle(*workspace);

    EXPECT_EQ(fileAtCreation.keys(), (QStringList{"endpoint", "key", "request"}));
    const QString key = workspace->work.peek()->key;
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$"))
                    .match(key)
                    .hasMatch());
    EXPECT_EQ(fileAtCreation.value(QStringLiteral("key")).toString(), key);
    EXPECT_TRUE(headAtCreation.startsWith("POST /v1/jobs "));
    EXPECT_TRUE(headAtCreation.toLower().contains("idempotency-key: " + key.toLower().toUtf8()));

    // Each fetch found the state before it on disk, and the last one is stored too.
    EXPECT_EQ(seenAtFetch, (std::vector{Status::queued, Status::researching, Status::composing}));
    EXPECT_EQ(storedWork().job->status, Status::failed);
    EXPECT_EQ(workspace->work.peek()->job->status, Status::failed);
    EXPECT_FALSE(workspace->notice.peek());
    EXPECT_EQ(server.hits(QStringLiteral("/v1/jobs")), 1);
}

TEST_F(AIWorkspaceTest, AFailedFetchCanBeResumedForTheSameJob) {
    server.answer(QStringLiteral("/v1/jobs"), jobAnswer(job(Status::queued)));
    server.answer(kJobPath, HTTPAnswer{500, "application/json", "{}"});
    const auto workspace = open();
    workspace->brief.set(validBrief());
    workspace->generate(*connection);
    waitIdle(*workspace);
    ASSERT_TRUE(workspace->notice.peek());
    EXPECT_TRUE(workspace->notice.peek()->endsWith(kResumeHint))
        << workspace->notice.peek()->toStdString();
    EXPECT_EQ(storedWork().job->status, Status::queued);

    playJob({job(Status::completed)});
    workspace->resume(*connection);
    EXPECT_FALSE(workspace->notice.peek());
    waitIdle(*workspace);
    EXPECT_EQ(server.hits(QStringLiteral("/v1/jobs")), 1);
    EXPECT_EQ(server.hits(kJobPath), 2);
    EXPECT_EQ(storedWork().job->status, Status::completed);
    EXPECT_FALSE(workspace->notice.peek());
}

TEST_F(AIWorkspaceTest, ResumingRepeatsAnUnansweredCreationUnderItsKeyAtItsOwnService) {
    AIWork unanswered = stored(std::nullopt);
    unanswered.endpoint = QStringLiteral("https://outro.example/");
    archive().write(unanswered);
    const auto elsewhere = open();
    elsewhere->resume(*connection);
    EXPECT_EQ(elsewhere->notice.peek(),
              QStringLiteral("Reconecte ao mesmo serviço usado nesta geração para retomá-la."));
    EXPECT_FALSE(elsewhere->running.peek());

    archive().write(stored(std::nullopt));
    server.answer(QStringLiteral("/v1/jobs"), jobAnswer(job(Status::cancelled)));
    const auto workspace = open();
    // A work that exists is resumed, never replaced by a second generation.
    workspace->generate(*connection);
    waitIdle(*workspace);
    EXPECT_EQ(server.hits(QStringLiteral("/v1/jobs")), 1);
    EXPECT_TRUE(server.lastRequestHead(QStringLiteral("/v1/jobs"))
                    .toLower()
                    .contains("idempotency-key: 0b6a2c9e-6b7a-4f4b-9c55-7d0c3e2b1a90"));
    EXPECT_EQ(storedWork().job->status, Status::cancelled);
}

TEST_F(AIWorkspaceTest, TheClarifyingQuestionIsShownOnlyWhenShortEnough) {
    server.answer(QStringLiteral("/v1/jobs"), jobAnswer(job(Status::failed)));
    const auto question = [](const QString& text, bool withKind = true) {
        QJsonObject reply{{"question", text}};
        if (withKind) {
            reply.insert("kind", "clarify");
        }
        return HTTPAnswer{200, "application/json", QJsonDocument(reply).toJson()};
    };
    const struct {
        HTTPAnswer reply;
        bool shown;
    } cases[] = {
        {question(QString(240, 'q')), true},
        {question(QString(241, 'q')), false},
        {question(QStringLiteral("   ")), false},
        {question(QStringLiteral("Qual o foco?"), false), false},
        {HTTPAnswer{503, "application/json", "{}"}, false},
    };
    int generated = 0;
    for (const auto& c : cases) {
        QFile::remove(workPath());
        server.answer(QStringLiteral("/v1/briefing/question"), c.reply);
        const auto workspace = open();
        workspace->brief.set(validBrief());
        workspace->checkBriefAndGenerate(*connection);
        EXPECT_TRUE(workspace->checkingBrief.peek());
        waitIdle(*workspace);
        EXPECT_EQ(workspace->pendingBriefQuestion.peek().has_value(), c.shown);
        EXPECT_EQ(workspace->work.peek().has_value(), !c.shown);
        generated += c.shown ? 0 : 1;
        EXPECT_EQ(server.hits(QStringLiteral("/v1/jobs")), generated);
    }
}

TEST_F(AIWorkspaceTest, AnAnsweredQuestionGoesInTheBriefTrimmed) {
    server.answer(
        QStringLiteral("/v1/briefing/question"),
        HTTPAnswer{200, "application/json", R"({"kind":"clarify","question":"Qual o foco?"})"});
    server.answer(QStringLiteral("/v1/jobs"), jobAnswer(job(Status::failed)));
    const auto workspace = open();
    workspace->brief.set(validBrief());
    workspace->checkBriefAndGenerate(*connection);
    waitIdle(*workspace);
    ASSERT_TRUE(workspace->pendingBriefQuestion.peek());

    workspace->clarificationAnswer.set(QStringLiteral(" \n "));
    workspace->checkBriefAndGenerate(*connection);
    EXPECT_FALSE(workspace->work.peek());

    workspace->clarificationAnswer.set(QStringLiteral(" sim \n"));
    workspace->checkBriefAndGenerate(*connection);
    waitIdle(*workspace);
    const auto clarification = storedWork().request.brief.clarification;
    EXPECT_EQ(clarification,
              (AIBriefClarification{QStringLiteral("Qual o foco?"), QStringLiteral("sim")}));
    EXPECT_FALSE(workspace->pendingBriefQuestion.peek());
    EXPECT_EQ(server.hits(QStringLiteral("/v1/briefing/question")), 1);
    EXPECT_EQ(server.hits(QStringLiteral("/v1/jobs")), 1);
}

TEST_F(AIWorkspaceTest, TheOutlineIsEditedWithinTheServiceLimits) {
    archive().write(stored(job(Status::awaitingOutline, outline(3))));
    const auto workspace = open();
    EXPECT_FALSE(workspace->canRemoveOutlineEntry());
    workspace->removeOutlineEntry(0);
    EXPECT_EQ(workspace->outlineReview.peek(), outline(3));

    workspace->moveOutlineEntry(0, -1);
    workspace->moveOutlineEntry(2, +1);
    EXPECT_EQ(workspace->outlineReview.peek(), outline(3));
    workspace->moveOutlineEntry(0, +1);
    EXPECT_EQ(workspace->outlineReview.peek()->slides[0].title, QStringLiteral("Título 2"));

    workspace->addOutlineEntry(2);
    workspace->addOutlineEntry(-1);
    const auto& slides = workspace->outlineReview.peek()->slides;
    ASSERT_EQ(slides.size(), 5u);
    EXPECT_EQ(slides[0], AIOutline::Entry());
    EXPECT_EQ(slides[4].title, QString());
    EXPECT_EQ(slides[4].sourceIds, QStringList{QStringLiteral("fonte-3")});

    workspace->outlineReview.set(outline(20));
    EXPECT_FALSE(workspace->canAddOutlineEntry());
    workspace->addOutlineEntry(0);
    EXPECT_EQ(workspace->outlineReview.peek()->slides.size(), 20u);
}

TEST_F(AIWorkspaceTest, ConfirmingChecksTheOutlineThenFollowsTheJob) {
    const QString confirmPath = kJobPath + QStringLiteral("/outline");
    const QString unfilled =
        QStringLiteral("Preencha o título e o objetivo de cada slide antes de continuar.");
    archive().write(stored(job(Status::awaitingOutline, outline(8))));
    const auto workspace = open();

    AIOutline blank = outline(4);
    blank.slides[1].purpose = QStringLiteral("   ");
    AIOutline longTitle = outline(4);
    longTitle.slides[2].title = QString(241, 't');
    const struct {
        AIOutline edited;
        QString address;
        QString notice;
    } refused[] = {
        {blank, endpoint(), unfilled},
        {longTitle, endpoint(),
         QStringLiteral("Deixe cada título e objetivo com até 240 caracteres.")},
        {outline(2), endpoint(), QStringLiteral("O roteiro precisa ter de 3 a 20 slides.")},
        {outline(6), QStringLiteral("https://outro.example"),
         QStringLiteral("Conecte ao serviço original para confirmar este roteiro. O roteiro "
                        "continua no aplicativo; você pode confirmar de novo.")},
    };
    for (const auto& c : refused) {
        connection->address.set(c.address);
        workspace->outlineReview.set(c.edited);
        workspace->confirmOutline(*connection);
        EXPECT_EQ(workspace->notice.peek(), c.notice);
        EXPECT_EQ(workspace->outlineReview.peek(), c.edited);
        EXPECT_FALSE(workspace->running.peek());
    }
    EXPECT_EQ(server.hits(confirmPath), 0);

    connection->address.set(endpoint());
    AIOutline exact = outline(6);
    exact.slides[0].title = QString(240, 't');
    server.answer(confirmPath, jobAnswer(job(Status::composing)));
    playJob({job(Status::failed)});
    workspace->outlineReview.set(exact);
    workspace->confirmOutline(*connection);
    EXPECT_FALSE(workspace->notice.peek());
    waitIdle(*workspace);

    EXPECT_EQ(storedWork().request.brief.slideCount, 6);
    EXPECT_EQ(workspace->brief.peek().slideCount, 6);
    EXPECT_FALSE(workspace->outlineReview.peek());
    EXPECT_EQ(seenAtFetch, std::vector{Status::composing});
    EXPECT_EQ(storedWork().job->status, Status::failed);
    EXPECT_EQ(server.hits(confirmPath), 1);
}

TEST_F(AIWorkspaceTest, CancellingStopsThePollingAndRecordsTheReply) {
    archive().write(stored(std::nullopt));
    {
        const auto unacknowledged = open();
        unacknowledged->cancel(*connection);
        EXPECT_EQ(unacknowledged->notice.peek(),
                  QStringLiteral("Retome a conexão para confirmar o recebimento do trabalho antes "
                                 "de cancelá-lo."));
        EXPECT_FALSE(unacknowledged->cancelling.peek());
    }

    archive().write(stored(job(Status::queued)));
    playJob({job(Status::composing)});
    server.answer(kJobPath + QStringLiteral("/cancel"), jobAnswer(job(Status::cancelled)));
    const auto workspace = open();
    workspace->resume(*connection);
    ASSERT_TRUE(waitUntil([&] { return server.hits(kJobPath) >= 2; }));
    workspace->startAnother();  // not terminal yet: nothing happens
    EXPECT_TRUE(QFileInfo::exists(workPath()));

    workspace->cancel(*connection);
    EXPECT_TRUE(workspace->cancelling.peek());
    waitIdle(*workspace);
    const int fetchesAfterCancel = server.hits(kJobPath);
    testing::runEvents(60);
    EXPECT_EQ(server.hits(kJobPath), fetchesAfterCancel);
    EXPECT_EQ(server.hits(kJobPath + QStringLiteral("/cancel")), 1);
    EXPECT_EQ(storedWork().job->status, Status::cancelled);
    EXPECT_FALSE(workspace->notice.peek());

    AISource source{QStringLiteral("s1"), QStringLiteral("Texto"), AISource::Kind::text};
    workspace->sources.set({source});
    workspace->relieved.set(QStringLiteral("# x"));
    workspace->startAnother();
    EXPECT_FALSE(QFileInfo::exists(workPath()));
    EXPECT_EQ(workspace->step.peek(), 0);
    EXPECT_FALSE(workspace->work.peek());
    EXPECT_FALSE(workspace->relieved.peek());
    EXPECT_EQ(workspace->sources.peek().size(), 1u);
    EXPECT_EQ(workspace->brief.peek(), validBrief());
}

}  // namespace
}  // namespace lumora
