#include "platform/secrets/libsecret_store.h"

#include <libsecret/secret.h>

#include <memory>

namespace lumora {

namespace {

const SecretSchema* schema() {
    static const SecretSchema value = {"studio.vellmark.lumora.Credential",
                                       SECRET_SCHEMA_NONE,
                                       {
                                           {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                           {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                           {nullptr, SecretSchemaAttributeType(0)},
                                       },
                                       0,
                                       nullptr,
                                       nullptr,
                                       nullptr,
                                       nullptr,
                                       nullptr,
                                       nullptr,
                                       nullptr};
    return &value;
}

struct ErrorDeleter {
    void operator()(GError* error) const { g_error_free(error); }
};
using ErrorPointer = std::unique_ptr<GError, ErrorDeleter>;

// The keyring's reason, for the error's own text; it never holds the secret.
std::string reason(const ErrorPointer& error, const char* fallback) {
    return error ? std::string(error->message) : std::string(fallback);
}

struct PasswordDeleter {
    void operator()(gchar* password) const { secret_password_free(password); }
};

// The stored text, or nothing; `failed` tells a refused search from a missing item.
std::unique_ptr<gchar, PasswordDeleter> lookup(const SecretKey& key, bool& failed) {
    const QByteArray service = key.service.toUtf8();
    const QByteArray account = key.account.toUtf8();
    GError* raw = nullptr;
    gchar* password =
        secret_password_lookup_sync(schema(), nullptr, &raw, "service", service.constData(),
                                    "account", account.constData(), nullptr);
    const ErrorPointer error(raw);
    failed = error != nullptr;
    return std::unique_ptr<gchar, PasswordDeleter>(password);
}

}  // namespace

std::optional<QByteArray> LibsecretStore::read(const SecretKey& key) const {
    bool failed = false;
    const auto password = lookup(key, failed);
    if (!password) {
        return std::nullopt;
    }
    return QByteArray(password.get());
}

void LibsecretStore::save(const SecretKey& key, const QByteArray& secret) {
    // The search decides which refusal a failing write is: replacing the item in place, or
    // adding it. A keyring that cannot even be searched is one where nothing can be added.
    bool failed = false;
    const bool existed = lookup(key, failed) != nullptr;
    const QByteArray service = key.service.toUtf8();
    const QByteArray account = key.account.toUtf8();
    GError* raw = nullptr;
    // Matching attributes make the keyring replace the item's secret instead of adding one.
    const gboolean stored = secret_password_store_sync(
        schema(), SECRET_COLLECTION_DEFAULT, service.constData(), secret.constData(), nullptr, &raw,
        "service", service.constData(), "account", account.constData(), nullptr);
    const ErrorPointer error(raw);
    if (!stored) {
        throw SecretStoreError(
            existed ? SecretStoreError::Step::update : SecretStoreError::Step::add,
            reason(error, "the keyring refused the item"));
    }
}

void LibsecretStore::remove(const SecretKey& key) {
    const QByteArray service = key.service.toUtf8();
    const QByteArray account = key.account.toUtf8();
    GError* raw = nullptr;
    secret_password_clear_sync(schema(), nullptr, &raw, "service", service.constData(), "account",
                               account.constData(), nullptr);
    const ErrorPointer error(raw);
    if (error) {
        throw SecretStoreError(SecretStoreError::Step::remove, reason(error, ""));
    }
}

}  // namespace lumora
