#include "ai/ai_service_client.h"

#include "tests/support/loopback_http_server.h"
#include "tests/support/resident_memory.h"

#include <gtest/gtest.h>

#include <functional>

namespace lumora {
namespace {

using testing::HTTPAnswer;
using testing::LoopbackHTTPServer;

const QString kJobId = QStringLiteral("1b4e28ba-2fa1-11d2-883f-0016d3cca427");
const QByteArray kJob =
    R"({"id":"1b4e28ba-2fa1-11d2-883f-0016d3cca427","status":"queued","created_at":1,)"
    R"("usage":{"input_tokens":0,"output_tokens":0,"requests":0}})";

class AIServiceCallsTest : public ::testing::Test {
  protected:
    AIServiceClient client() const {
        return AIServiceClient(server.url(QStringLiteral("/")), QStringLiteral("segredo-123"));
    }
    void answer(const QString& path, const QByteArray& body, int status = 200) {
        server.answer(path, HTTPAnswer{status, "application/json", body});
    }
    // The sentence a call fails with; empty when it succeeds.
    static QString failure(const std::function<void()>& call) {
        try {
            call();
        } catch (const AIError& error) {
            return error.localizedDescription();
        }
        return {};
    }
    QByteArray head(const QString& path) const { return server.lastRequestHead(path).toLower(); }

    LoopbackHTTPServer server;
};

AIGenerationRequest validRequest() {
    AIGenerationRequest request;
    request.brief.topic = QStringLiteral("Tema");
    request.brief.audience = QStringLiteral("Público");
    request.brief.objective = QStringLiteral("Objetivo");
    return request;
}

TEST_F(AIServiceCallsTest, AccessGivesTheGrantedLimitsOrTheirDefaults) {
    const QString incompatible = AIServiceClient::incompatibleReplySentence();
    const QString inactive = QStringLiteral("O acesso à assistência não está ativo.");
    const struct {
        QByteArray body;
        AIServiceLimits limits;
        QString sentence;
    } cases[] = {
        {R"({"available":true})", {240, 3, 20}, {}},
        {R"({"available":true,"limits":{}})", {240, 3, 20}, {}},
        {R"({"available":true,"limits":null})", {240, 3, 20}, {}},
        {R"({"available":true,"limits":{"line":80,"slideCountMin":5,"slide_count_max":5}})",
         {80, 5, 5},
         {}},
        {R"({"available":false,"limits":{"line":80}})", {}, inactive},
        {R"({"limits":{}})", {}, incompatible},
        {R"({"available":true,"limits":{"line":0}})", {}, incompatible},
        {R"({"available":true,"limits":{"slide_count_min":0}})", {}, incompatible},
        {R"({"available":true,"limits":{"slide_count_min":21}})", {}, incompatible},
        {R"({"available":true,"limits":{"line":"240"}})", {}, incompatible},
    };
    for (const auto& c : cases) {
        answer(QStringLiteral("/v1/access"), c.body);
        AIServiceLimits limits;
        EXPECT_EQ(failure([&] { limits = client().checkAccess(); }), c.sentence) << c.body.data();
        if (c.sentence.isEmpty()) {
            EXPECT_EQ(limits, c.limits) << c.body.data();
        }
    }
    EXPECT_TRUE(head(QStringLiteral("/v1/access")).startsWith("get /v1/access "));
}

TEST_F(AIServiceCallsTest, JobCallsSendNothingForAnInvalidId) {
    const QString invalid = QStringLiteral("Identificador de trabalho inválido.");
    const AIServiceClient service = client();
    for (const QString& id :
         {QString(), QStringLiteral("{1b4e28ba-2fa1-11d2-883f-0016d3cca427}"),
          QStringLiteral("1b4e28ba2fa111d2883f0016d3cca427"), QStringLiteral("../v1/access")}) {
        EXPECT_EQ(failure([&] { service.job(id); }), invalid) << id.toStdString();
        EXPECT_EQ(failure([&] { service.confirmOutline(id, AIOutline()); }), invalid);
        EXPECT_EQ(failure([&] { service.cancel(id); }), invalid);
    }
    EXPECT_EQ(server.hits(QStringLiteral("/v1/access")), 0);

    // A valid id goes into the path as it was given, lower case included.
    const QString path = QStringLiteral("/v1/jobs/") + kJobId;
    answer(path, kJob);
    answer(path + QStringLiteral("/outline"), kJob);
    answer(path + QStringLiteral("/cancel"), kJob);
    EXPECT_EQ(service.job(kJobId).id, kJobId);
    EXPECT_TRUE(head(path).startsWith("get "));

    const AIOutline outline{{{QStringLiteral("B"), QStringLiteral("b"), {}}}};
    service.confirmOutline(kJobId, outline);
    EXPECT_TRUE(head(path + QStringLiteral("/outline")).startsWith("post "));

    service.cancel(kJobId);
    const QByteArray cancel = head(path + QStringLiteral("/cancel"));
    EXPECT_TRUE(cancel.startsWith("post "));
    EXPECT_TRUE(cancel.contains("\r\ncontent-type: application/json"));
    EXPECT_FALSE(cancel.contains("idempotency-key"));
}

TEST_F(AIServiceCallsTest, OnlyAValidCreationIsSentAndOnlyItCarriesTheKey) {
    answer(QStringLiteral("/v1/jobs"), kJob);
    AIGenerationRequest invalid = validRequest();
    invalid.schemaVersion = 2;
    EXPECT_EQ(failure([&] { client().create(invalid, QStringLiteral("k-1")); }),
              QStringLiteral("Confira o briefing e inclua até 10 fontes, com no máximo 80.000 "
                             "caracteres de material."));
    EXPECT_EQ(server.hits(QStringLiteral("/v1/jobs")), 0);

    EXPECT_EQ(client().create(validRequest(), QStringLiteral("k-1")).status, AIJob::Status::queued);
    const QByteArray created = head(QStringLiteral("/v1/jobs"));
    EXPECT_TRUE(created.startsWith("post /v1/jobs "));
    EXPECT_TRUE(created.contains("\r\nidempotency-key: k-1"));

    answer(QStringLiteral("/v1/briefing/question"), R"({"question":"Para quem?"})");
    EXPECT_EQ(client().briefingQuestion(validRequest().brief).question,
              QStringLiteral("Para quem?"));
    EXPECT_FALSE(head(QStringLiteral("/v1/briefing/question")).contains("idempotency-key"));
}

TEST_F(AIServiceCallsTest, AssistantRepliesWithBadVisualsAreIncompatible) {
    const QByteArray visual = R"({"id":"v%1","slide_index":0,"format":"ascii",)"
                              R"("source":"+--+","prompt":"caixa"})";
    const auto reply = [&](const QList<int>& ids) {
        QByteArray visuals;
        for (const int id : ids) {
            visuals +=
                (visuals.isEmpty() ? "" : ",") + QString::fromLatin1(visual).arg(id).toUtf8();
        }
        return R"({"answer":"ok","visuals":[)" + visuals + "]}";
    };
    const AIAssistRequest request;
    answer(QStringLiteral("/v1/assist"), reply({1, 2, 3}));
    EXPECT_EQ(client().assist(request).visuals.size(), 3u);
    for (const QList<int>& ids : {QList<int>{1, 2, 3, 4}, QList<int>{1, 2, 2}}) {
        answer(QStringLiteral("/v1/assist"), reply(ids));
        EXPECT_EQ(failure([&] { client().assist(request); }),
                  AIServiceClient::incompatibleReplySentence());
    }
}

TEST_F(AIServiceCallsTest, EachCallHasItsOwnReplyCap) {
    const auto declared = [&](const QString& path, qint64 length) {
        server.answer(
            path,
            HTTPAnswer{.contentType = "application/json", .body = "{}", .declaredLength = length});
    };
    const QString tooLarge = AIServiceClient::tooLargeSentence();
    const AIDiagramRequest diagram{QStringLiteral("p"), QStringLiteral("s"),
                                   AIDiagramRequest::Format::ascii};
    const AIArtRequest art{QStringLiteral("p"), QStringLiteral("s"),
                           AIArtRequest::Style::illustration, std::nullopt};
    declared(QStringLiteral("/v1/diagram"), 2'000'001);
    EXPECT_EQ(failure([&] { client().diagram(diagram); }), tooLarge);
    declared(QStringLiteral("/v1/art"), 2'000'001);
    EXPECT_NE(failure([&] { client().art(art); }), tooLarge);
    declared(QStringLiteral("/v1/art"), 16'100'001);
    EXPECT_EQ(failure([&] { client().art(art); }), tooLarge);
    declared(QStringLiteral("/v1/assist"), 52'000'001);
    EXPECT_EQ(failure([&] { client().assist(AIAssistRequest()); }), tooLarge);

    answer(QStringLiteral("/v1/diagram"),
           R"({"operation":"1b4e28ba-2fa1-11d2-883f-0016d3cca427","format":"ascii","source":"+"})");
    EXPECT_EQ(client().diagram(diagram).source, QStringLiteral("+"));
    EXPECT_TRUE(head(QStringLiteral("/v1/diagram")).startsWith("post /v1/diagram "));
}

// A service that sends without end, at loopback speed: every call stops at its cap with the
// too-large sentence, whatever the status, and the process holds no more than the cap and a
// small margin meanwhile (before, Qt's network thread read gigabytes ahead of the client).
TEST_F(AIServiceCallsTest, AnEndlessReplyHoldsNoMoreThanItsCap) {
    constexpr qint64 megabyte = 1'000'000;
    const AIArtRequest art{QStringLiteral("p"), QStringLiteral("s"),
                           AIArtRequest::Style::illustration, std::nullopt};
    const struct {
        QString path;
        int status;
        QByteArray start;
        qint64 cap;
        std::function<void(const AIServiceClient&)> call;
    } cases[] = {
        {QStringLiteral("/v1/access"), 200, R"({"available":true,"x":")", 2'000'000,
         [](const AIServiceClient& client) { client.checkAccess(); }},
        {QStringLiteral("/v1/access"), 500, R"({"detail":")", 2'000'000,
         [](const AIServiceClient& client) { client.checkAccess(); }},
        {QStringLiteral("/v1/access"), 302, R"({"detail":")", 2'000'000,
         [](const AIServiceClient& client) { client.checkAccess(); }},
        {QStringLiteral("/v1/art"), 200, R"({"detail":")", 16'100'000,
         [&art](const AIServiceClient& client) { client.art(art); }},
        {QStringLiteral("/v1/art"), 302, R"({"detail":")", 16'100'000,
         [&art](const AIServiceClient& client) { client.art(art); }},
        {QStringLiteral("/v1/jobs/") + kJobId, 200, R"({"id":")", 52'000'000,
         [](const AIServiceClient& client) { client.job(kJobId); }},
        {QStringLiteral("/v1/jobs/") + kJobId + QStringLiteral("/cancel"), 200, R"({"id":")",
         52'000'000, [](const AIServiceClient& client) { client.cancel(kJobId); }},
    };
    // The first exchange loads what every exchange needs; that is not reply bytes.
    answer(QStringLiteral("/v1/access"), R"({"available":true})");
    client().checkAccess();
    for (const auto& c : cases) {
        HTTPAnswer endless{c.status, "application/json", c.start};
        if (c.status == 302) {
            endless.location = server.url(QStringLiteral("/elsewhere")).toEncoded();
        }
        endless.streamBytes = 400 * megabyte;
        endless.chunked = true;
        server.answer(c.path, endless);
        testing::resetPeakResident();
        const qint64 before = testing::peakResidentBytes();
        EXPECT_EQ(failure([&] { c.call(client()); }), AIServiceClient::tooLargeSentence())
            << c.path.toStdString() << " " << c.status;
        EXPECT_LT(testing::peakResidentBytes() - before, c.cap + 8 * megabyte)
            << c.path.toStdString() << " " << c.status;
    }
}

}  // namespace
}  // namespace lumora
