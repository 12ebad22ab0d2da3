#include "platform/secrets/libsecret_store.h"

#include "ai/ai_connection.h"
#include "tests/support/event_wait.h"

#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>
#include <libsecret/secret.h>

#include <cstdlib>

namespace lumora {
namespace {

const SecretKey kKey{QStringLiteral("studio.vellmark.lumora.test"), QStringLiteral("conta")};

// How many items of the default collection carry the key's attributes.
int items(const SecretKey& key) {
    GHashTable* attributes = g_hash_table_new(g_str_hash, g_str_equal);
    const QByteArray service = key.service.toUtf8();
    const QByteArray account = key.account.toUtf8();
    g_hash_table_insert(attributes, gpointer("service"), gpointer(service.constData()));
    g_hash_table_insert(attributes, gpointer("account"), gpointer(account.constData()));
    GError* error = nullptr;
    GList* found = secret_service_search_sync(nullptr, nullptr, attributes, SECRET_SEARCH_ALL,
                                              nullptr, &error);
    g_hash_table_unref(attributes);
    if (error) {
        g_error_free(error);
        return -1;
    }
    const int count = int(g_list_length(found));
    g_list_free_full(found, g_object_unref);
    return count;
}

TEST(Keyring, FirstSaveAddsTheItemAndLaterOnesUpdateIt) {
    LibsecretStore store;
    EXPECT_FALSE(store.read(kKey));
    store.save(kKey, "primeiro código");
    EXPECT_EQ(store.read(kKey), QByteArray("primeiro código"));
    store.save(kKey, "segundo código");
    EXPECT_EQ(store.read(kKey), QByteArray("segundo código"));
    EXPECT_EQ(items(kKey), 1);
    // Another account is another item.
    const SecretKey other{kKey.service, QStringLiteral("outra")};
    store.save(other, "x");
    EXPECT_EQ(store.read(kKey), QByteArray("segundo código"));

    store.remove(kKey);
    EXPECT_FALSE(store.read(kKey));
    EXPECT_EQ(items(kKey), 0);
    EXPECT_NO_THROW(store.remove(kKey));
    EXPECT_EQ(store.read(other), QByteArray("x"));
}

QString save(AIConnection& connection) {
    std::optional<std::optional<AIError>> result;
    connection.save([&](const std::optional<AIError>& error) { result = error; });
    EXPECT_TRUE(testing::waitUntil([&] { return result.has_value(); }, 20'000));
    return result && *result ? (*result)->localizedDescription() : QString();
}

const QString kCode = QStringLiteral("chave-de-teste-0123456789abcdefghij");

TEST(Keyring, TheConnectionKeepsItsCodeThere) {
    int argc = 0;
    QCoreApplication application(argc, nullptr);
    MemoryDefaults defaults;
    auto store = std::make_shared<LibsecretStore>();
    {
        AIConnection connection(defaults, store, QString());
        connection.address.set(QStringLiteral("https://a.example"));
        connection.accessCode.set(kCode);
        EXPECT_EQ(save(connection), QString());
        connection.accessCode.set(kCode + QStringLiteral("2"));
        EXPECT_EQ(save(connection), QString());
    }
    EXPECT_EQ(items(AIConnection::credentialKey()), 1);
    AIConnection reopened(defaults, store);
    EXPECT_TRUE(testing::waitUntil([&] { return !reopened.isLoadingCode(); }, 20'000));
    EXPECT_EQ(reopened.accessCode.peek(), kCode + QStringLiteral("2"));
}

TEST(NoKeyring, SavingFailsAndLeavesTheCodeInNoFile) {
    int argc = 0;
    QCoreApplication application(argc, nullptr);
    MemoryDefaults defaults;
    AIConnection connection(defaults, std::make_shared<LibsecretStore>());
    EXPECT_TRUE(testing::waitUntil([&] { return !connection.isLoadingCode(); }, 20'000));
    EXPECT_TRUE(connection.accessCode.peek().isEmpty());
    connection.address.set(QStringLiteral("https://a.example"));
    connection.accessCode.set(kCode);
    EXPECT_EQ(save(connection),
              QStringLiteral("Não foi possível guardar o acesso no chaveiro do sistema."));
    EXPECT_TRUE(defaults.keys().isEmpty());

    const char* home = std::getenv("LUMORA_TEST_HOME");
    ASSERT_NE(home, nullptr);
    QDirIterator files(QString::fromUtf8(home), QDir::Files | QDir::Hidden,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains(kCode.toUtf8())) << file.fileName().toStdString();
    }
}

}  // namespace
}  // namespace lumora
