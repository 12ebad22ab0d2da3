#include "ai/ai_connection.h"

#include "platform/secrets/memory_secret_store.h"
#include "tests/support/event_wait.h"
#include "tests/support/loopback_http_server.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

using testing::HTTPAnswer;
using testing::LoopbackHTTPServer;

const QString kCode = QStringLiteral("abcdefghijklmnopqrstuvwxyz012345");  // 32 characters
const QString kAddressKey = QStringLiteral("ai.serviceAddress");

class AIConnectionTest : public ::testing::Test {
  protected:
    std::unique_ptr<AIConnection> make(std::optional<QString> code = QString()) {
        auto connection = std::make_unique<AIConnection>(defaults, store, std::move(code));
        EXPECT_TRUE(testing::waitUntil([&] { return !connection->isLoadingCode(); }));
        return connection;
    }
    // Runs a step that answers through Done and returns its sentence; empty on success.
    static QString outcome(const std::function<void(AIConnection::Done)>& step) {
        std::optional<std::optional<AIError>> result;
        step([&](const std::optional<AIError>& error) { result = error; });
        EXPECT_TRUE(testing::waitUntil([&] { return result.has_value(); }));
        return result && *result ? (*result)->localizedDescription() : QString();
    }
    std::optional<QString> storedCode() const {
        const auto bytes = store->read(AIConnection::credentialKey());
        return bytes ? std::optional<QString>(QString::fromUtf8(*bytes)) : std::nullopt;
    }

    MemoryDefaults defaults;
    std::shared_ptr<MemorySecretStore> store = std::make_shared<MemorySecretStore>();
};

const QString kAddressSentence = QStringLiteral(
    "Informe o endereço HTTPS do serviço. HTTP é aceito somente para o piloto neste "
    "computador.");

TEST_F(AIConnectionTest, AcceptsHttpsAndLoopbackHttpAddressesAsWritten) {
    const std::pair<const char*, bool> cases[] = {
        {" https://a.example:8443/ ", true},
        {"\nhttps://a.example\n", true},
        {"https://a.example/", true},
        {"http://127.0.0.1:8080", true},
        {"http://localhost", true},
        {"http://[::1]:8080", true},
        {"", false},
        {"a.example", false},
        {"HTTPS://a.example", false},
        {"Https://a.example", false},
        {"http://LOCALHOST:8080", false},
        {"https://a.example/v1", false},
        {"https://a.example?x=1", false},
        {"https://a.example#top", false},
        {"https://user@a.example", false},
        {"https://user:senha@a.example", false},
        {"http://127.0.0.2", false},
        {"http://a.example", false},
        {"http://localhost.a.example", false},
        {"ftp://a.example", false},
        {"https://", false},
    };
    for (const auto& [address, accepted] : cases) {
        try {
            const QUrl url = AIConnection::endpoint(QString::fromUtf8(address));
            EXPECT_TRUE(accepted) << address;
            EXPECT_EQ(url.toString(), QString::fromUtf8(address).trimmed()) << address;
        } catch (const AIError& error) {
            EXPECT_FALSE(accepted) << address;
            EXPECT_EQ(error.localizedDescription(), kAddressSentence);
        }
    }
}

TEST_F(AIConnectionTest, ClientTestsTheCodeFirstAndSaveTheAddressFirst) {
    const auto connection = make();
    EXPECT_EQ(outcome([&](auto done) {
                  try {
                      connection->client();
                      done(std::nullopt);
                  } catch (const AIError& error) {
                      done(error);
                  }
              }),
              QStringLiteral("Conecte seu acesso ao piloto antes de gerar."));
    EXPECT_EQ(outcome([&](auto done) { connection->save(done); }), kAddressSentence);

    connection->address.set(QStringLiteral("https://a.example"));
    connection->accessCode.set(QStringLiteral(" x "));
    EXPECT_EQ(connection->client().endpoint(), QUrl(QStringLiteral("https://a.example")));

    // Counted after trimming: 31 characters and a space are not a configured code.
    connection->accessCode.set(kCode.left(31) + QLatin1Char(' '));
    EXPECT_FALSE(connection->isConfigured());
    EXPECT_EQ(outcome([&](auto done) { connection->save(done); }),
              QStringLiteral("Confira o código de acesso ao piloto."));
    connection->accessCode.set(kCode);
    EXPECT_TRUE(connection->isConfigured());
    EXPECT_FALSE(storedCode());
    EXPECT_FALSE(defaults.contains(kAddressKey));
}

TEST_F(AIConnectionTest, SavesTrimmedValuesAddingTheItemOnceAndUpdatingItAfter) {
    const auto connection = make();
    connection->address.set(QStringLiteral(" https://a.example:8443/ "));
    connection->accessCode.set(QStringLiteral("  ") + kCode + QStringLiteral("\n"));
    EXPECT_EQ(outcome([&](auto done) { connection->save(done); }), QString());
    EXPECT_EQ(storedCode(), kCode);
    EXPECT_EQ(defaults.string(kAddressKey), QStringLiteral("https://a.example:8443/"));
    EXPECT_EQ(connection->address.peek(), QStringLiteral(" https://a.example:8443/ "));
    EXPECT_TRUE(connection->codeStored.peek());

    connection->accessCode.set(kCode + QStringLiteral("9"));
    EXPECT_EQ(outcome([&](auto done) { connection->save(done); }), QString());
    EXPECT_EQ(store->additions(), 1);
    EXPECT_EQ(store->updates(), 1);
    // The code lives in the secret store alone.
    for (const QString& key : defaults.keys()) {
        EXPECT_FALSE(defaults.value(key)->toString().contains(kCode)) << key.toStdString();
    }

    // A new window starts from storage.
    const auto reopened = make(std::nullopt);
    EXPECT_EQ(reopened->accessCode.peek(), kCode + QStringLiteral("9"));
    EXPECT_EQ(reopened->address.peek(), QStringLiteral("https://a.example:8443/"));
    // Given a code, even an empty one, the keyring is not read.
    EXPECT_TRUE(make(QString())->accessCode.peek().isEmpty());
}

TEST_F(AIConnectionTest, ARefusingKeyringStoresNothing) {
    const auto connection = make();
    connection->address.set(QStringLiteral("https://a.example"));
    connection->accessCode.set(kCode);
    store->setRefusing(true);
    EXPECT_EQ(outcome([&](auto done) { connection->save(done); }),
              QStringLiteral("Não foi possível guardar o acesso no chaveiro do sistema."));
    EXPECT_FALSE(defaults.contains(kAddressKey));

    store->setRefusing(false);
    EXPECT_EQ(outcome([&](auto done) { connection->save(done); }), QString());
    store->setRefusing(true);
    connection->address.set(QStringLiteral("https://b.example"));
    EXPECT_EQ(outcome([&](auto done) { connection->save(done); }),
              QStringLiteral("Não foi possível atualizar o acesso no chaveiro do sistema."));
    EXPECT_EQ(defaults.string(kAddressKey), QStringLiteral("https://a.example"));
    EXPECT_EQ(outcome([&](auto done) { connection->disconnect(done); }),
              QStringLiteral("Não foi possível remover o acesso do chaveiro do sistema."));
    EXPECT_EQ(connection->accessCode.peek(), kCode);

    store->setRefusing(false);
    EXPECT_EQ(outcome([&](auto done) { connection->disconnect(done); }), QString());
    EXPECT_FALSE(storedCode());
    EXPECT_TRUE(connection->accessCode.peek().isEmpty());
    EXPECT_FALSE(connection->codeStored.peek());
    EXPECT_EQ(defaults.string(kAddressKey), QStringLiteral("https://a.example"));
}

TEST_F(AIConnectionTest, UnreadableStoredCodeStartsEmpty) {
    store->save(AIConnection::credentialKey(), QByteArray("\xff\xfe", 2));
    EXPECT_TRUE(make(std::nullopt)->accessCode.peek().isEmpty());
}

TEST_F(AIConnectionTest, ConnectStoresOnlyWhatTheServiceConfirmed) {
    LoopbackHTTPServer server;
    server.answer(QStringLiteral("/v1/access"), {200, "application/json", R"({"available":true})"});
    const auto connection = make();
    connection->address.set(server.url(QStringLiteral("/")).toString());

    // Accepted by the service but too short to keep.
    connection->accessCode.set(kCode.left(31));
    EXPECT_EQ(outcome([&](auto done) { connection->connect(done); }),
              QStringLiteral("Confira o código de acesso ao piloto."));
    EXPECT_EQ(server.hits(QStringLiteral("/v1/access")), 1);
    EXPECT_FALSE(storedCode());

    // Edits made while the service answers do not reach storage.
    connection->accessCode.set(kCode);
    EXPECT_EQ(outcome([&](auto done) {
                  connection->connect(done);
                  connection->accessCode.set(QStringLiteral("digitado depois"));
              }),
              QString());
    EXPECT_EQ(storedCode(), kCode);
    EXPECT_EQ(server.lastRequestHead(QStringLiteral("/v1/access")).count(kCode.toUtf8()), 1);

    server.answer(QStringLiteral("/v1/access"),
                  {403, "application/json", R"({"detail":"Código recusado."})"});
    connection->accessCode.set(kCode + QStringLiteral("X"));
    EXPECT_EQ(outcome([&](auto done) { connection->connect(done); }),
              QStringLiteral("Código recusado."));
    EXPECT_EQ(storedCode(), kCode);

    // A blank code sends nothing.
    connection->accessCode.set(QStringLiteral("  "));
    EXPECT_EQ(outcome([&](auto done) { connection->connect(done); }),
              QStringLiteral("Conecte seu acesso ao piloto antes de gerar."));
    EXPECT_EQ(server.hits(QStringLiteral("/v1/access")), 3);
}

}  // namespace
}  // namespace lumora
