#include "ai/ai_service_client.h"

#include "tests/support/loopback_http_server.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

using testing::HTTPAnswer;
using testing::LoopbackHTTPServer;

struct Access {
    bool available = false;
};

Access readAccess(AIRecordReader& reader) {
    return Access{reader.requiredBoolean("available")};
}

class AIServiceClientTest : public ::testing::Test {
  protected:
    AIServiceClient client() const {
        return AIServiceClient(server.url(QStringLiteral("/")), QStringLiteral("segredo-123"));
    }
    void answer(HTTPAnswer answer) {
        answer.contentType = "application/json";
        server.answer(QStringLiteral("/v1/access"), std::move(answer));
    }
    // The sentence the call fails with; empty when it succeeds.
    QString failure(qint64 maximumBytes = 100) const {
        try {
            client().perform<Access>(call(maximumBytes), readAccess);
        } catch (const AIError& error) {
            return error.localizedDescription();
        }
        return {};
    }
    static AIServiceCall call(qint64 maximumBytes = 100) {
        return AIServiceCall{
            QStringLiteral("v1/access"), "GET", std::nullopt, std::nullopt, 5, maximumBytes};
    }

    LoopbackHTTPServer server;
};

TEST_F(AIServiceClientTest, ReadsRepliesUpToTheCapAndNoByteMore) {
    QByteArray body = R"({"available":true})";
    const qint64 cap = body.size() + 10;
    body += QByteArray(10, ' ');
    answer({.body = body});
    EXPECT_TRUE(client().perform<Access>(call(cap), readAccess).available);
    EXPECT_EQ(failure(cap - 1), AIServiceClient::tooLargeSentence());

    // A length over the cap is refused before the body, whatever the status, and an error
    // reply too large to hold fails as too large, not with its detail.
    for (const int status : {200, 500}) {
        answer({.status = status, .body = R"({"detail":"x"})", .declaredLength = 101});
        EXPECT_EQ(failure(100), AIServiceClient::tooLargeSentence()) << status;
    }
    answer({.status = 500, .body = R"({"detail":")" + QByteArray(200, 'x') + R"("})"});
    EXPECT_EQ(failure(100), AIServiceClient::tooLargeSentence());
}

TEST_F(AIServiceClientTest, JudgesTheStatusAndTheBody) {
    const QString incompatible = AIServiceClient::incompatibleReplySentence();
    const struct {
        int status;
        QByteArray body;
        QString sentence;
    } cases[] = {
        {200, R"({"available":false,"extra":1})", QString()},
        {200, "", incompatible},
        {204, "", incompatible},
        {200, R"({"other":true})", incompatible},
        {200, R"({"available":"yes"})", incompatible},
        {500, R"({"detail":"x"})", QStringLiteral("x")},
        {403, R"({"detail":"Código recusado.","code":7})", QStringLiteral("Código recusado.")},
        {500, R"({"detail":""})", AIServiceClient::statusSentence(500)},
        {500, R"({"detail":"  "})", AIServiceClient::statusSentence(500)},
        {500, R"({"detail":["x"]})", AIServiceClient::statusSentence(500)},
        {500, "<html><body>erro</body></html>", AIServiceClient::statusSentence(500)},
        {503, "", AIServiceClient::statusSentence(503)},
    };
    for (const auto& c : cases) {
        answer({.status = c.status, .body = c.body});
        EXPECT_EQ(failure(), c.sentence) << c.status << " " << c.body.constData();
    }
    EXPECT_EQ(AIServiceClient::statusSentence(503),
              QStringLiteral("O serviço não conseguiu atender agora (503). Seu material continua "
                             "neste computador."));
}

TEST_F(AIServiceClientTest, FollowsNoRedirect) {
    server.answer(QStringLiteral("/elsewhere"), {.body = R"({"available":true})"});
    answer({.status = 302, .location = server.url(QStringLiteral("/elsewhere")).toEncoded()});
    EXPECT_EQ(failure(), AIServiceClient::statusSentence(302));
    EXPECT_EQ(server.hits(QStringLiteral("/elsewhere")), 0);
}

TEST_F(AIServiceClientTest, SendsItsHeadersAndNoCookie) {
    answer({.body = R"({"available":true})", .headers = "Set-Cookie: sessao=abc; Path=/\r\n"});
    client().perform<Access>(call(), readAccess);
    client().perform<Access>(call(), readAccess);
    const QByteArray head = server.lastRequestHead(QStringLiteral("/v1/access")).toLower();
    EXPECT_TRUE(head.startsWith("get /v1/access http/1.1"));
    EXPECT_TRUE(head.contains("\r\nauthorization: bearer segredo-123"));
    EXPECT_TRUE(head.contains("\r\ncontent-type: application/json"));
    EXPECT_FALSE(head.contains("idempotency-key"));
    EXPECT_FALSE(head.contains("cookie"));

    server.answer(QStringLiteral("/v1/jobs"),
                  {.contentType = "application/json", .body = R"({"available":true})"});
    const AIServiceCall create{QStringLiteral("v1/jobs"),
                               "POST",
                               QByteArray(R"({"a":1})"),
                               QStringLiteral("1B4E28BA-2FA1-11D2-883F-0016D3CCA427"),
                               5,
                               100};
    client().perform<Access>(create, readAccess);
    const QByteArray post = server.lastRequestHead(QStringLiteral("/v1/jobs")).toLower();
    EXPECT_TRUE(post.startsWith("post /v1/jobs http/1.1"));
    EXPECT_TRUE(post.contains("\r\nidempotency-key: 1b4e28ba-2fa1-11d2-883f-0016d3cca427"));
}

TEST_F(AIServiceClientTest, FailsWithoutAServiceAndWhenCancelled) {
    const AIServiceClient nowhere(QUrl(QStringLiteral("http://127.0.0.1:1/")),
                                  QStringLiteral("segredo-123"));
    try {
        nowhere.perform<Access>(call(), readAccess);
        ADD_FAILURE() << "no service answered";
    } catch (const AIError& error) {
        EXPECT_FALSE(error.localizedDescription().contains(QStringLiteral("segredo")));
        EXPECT_FALSE(error.localizedDescription().isEmpty());
    }

    answer({.body = R"({"available":true})"});
    CancellationSource source;
    source.cancel();
    EXPECT_THROW(client().perform<Access>(call(), readAccess, source.token()), CancellationError);
    EXPECT_EQ(server.hits(QStringLiteral("/v1/access")), 0);
}

}  // namespace
}  // namespace lumora
