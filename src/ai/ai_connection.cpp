#include "ai/ai_connection.h"

#include "platform/qstring_text.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QThreadPool>

namespace lumora {

namespace {

const QString kAddressKey = QStringLiteral("ai.serviceAddress");

QString addressSentence() {
    return QStringLiteral(
        "Informe o endereço HTTPS do serviço. HTTP é aceito somente para o piloto neste "
        "computador.");
}

// The host exactly as written after "scheme://": the URL parser lower-cases hosts, and
// only the loopback names as typed open plain HTTP.
QString writtenHost(const QString& text, qsizetype schemeLength) {
    QString authority = text.mid(schemeLength + 3);
    const qsizetype end = authority.indexOf(QRegularExpression(QStringLiteral("[/?#]")));
    if (end >= 0) {
        authority.truncate(end);
    }
    if (authority.startsWith(QLatin1Char('['))) {
        const qsizetype close = authority.indexOf(QLatin1Char(']'));
        return close < 0 ? QString() : authority.mid(1, close - 1);
    }
    const qsizetype colon = authority.lastIndexOf(QLatin1Char(':'));
    return colon < 0 ? authority : authority.left(colon);
}

std::optional<QString> utf8Text(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return text;
}

}  // namespace

AIConnection::AIConnection(Defaults& defaults, std::shared_ptr<SecretStore> store,
                           std::optional<QString> initialAccessCode)
    : address(registrar_, int(Property::address), defaults.string(kAddressKey).value_or(QString())),
      accessCode(registrar_, int(Property::accessCode), initialAccessCode.value_or(QString())),
      notice(registrar_, int(Property::notice)),
      codeStored(registrar_, int(Property::codeStored), false),
      defaults_(defaults),
      store_(std::move(store)) {
    if (initialAccessCode) {
        return;
    }
    loadingCode_ = true;
    const std::shared_ptr<SecretStore> secrets = store_;
    runOnPool<std::optional<QString>>(
        [secrets]() -> std::optional<QString> {
            const std::optional<QByteArray> bytes = secrets->read(credentialKey());
            return bytes ? utf8Text(*bytes) : std::nullopt;
        },
        [this](const std::optional<QString>& stored) {
            loadingCode_ = false;
            codeStored.set(stored.has_value());
            // A code typed while the keyring answered wins.
            if (stored && accessCode.peek().isEmpty()) {
                accessCode.set(*stored);
            }
        });
}

AIConnection::~AIConnection() {
    const std::lock_guard lock(life_->mutex);
    life_->alive = false;
}

const SecretKey& AIConnection::credentialKey() {
    static const SecretKey key{QStringLiteral("studio.vellmark.lumora.assistance"),
                               QStringLiteral("fqeij-mpairb")};
    return key;
}

QUrl AIConnection::endpoint() const {
    return endpoint(address.peek());
}

QUrl AIConnection::endpoint(const QString& typed) {
    const QString text = trimmedWhitespaceAndNewlines(typed);
    const QUrl url(text, QUrl::StrictMode);
    const bool secure = text.startsWith(QLatin1String("https://"));
    const bool plain = text.startsWith(QLatin1String("http://"));
    if (!url.isValid() || url.host().isEmpty() || !url.userName().isEmpty() ||
        !url.password().isEmpty() || url.hasQuery() || url.hasFragment() ||
        (!url.path().isEmpty() && url.path() != QLatin1String("/")) || (!secure && !plain)) {
        throw AIError(addressSentence());
    }
    if (plain) {
        const QString host = writtenHost(text, 4);
        if (host != QLatin1String("127.0.0.1") && host != QLatin1String("localhost") &&
            host != QLatin1String("::1")) {
            throw AIError(addressSentence());
        }
    }
    return url;
}

bool AIConnection::isConfigured() const {
    try {
        endpoint();
    } catch (const AIError&) {
        return false;
    }
    return characterCount(trimmedWhitespaceAndNewlines(accessCode.peek())) > 31;
}

AIConnectionValues AIConnection::values() const {
    return {address.peek(), accessCode.peek()};
}

AIServiceClient AIConnection::client() const {
    const QString code = trimmedWhitespaceAndNewlines(accessCode.peek());
    if (code.isEmpty()) {
        throw AIError(QStringLiteral("Conecte seu acesso ao piloto antes de gerar."));
    }
    return AIServiceClient(endpoint(), code);
}

void AIConnection::save(const AIConnectionValues& values, Done done) {
    const QString code = trimmedWhitespaceAndNewlines(values.accessCode);
    try {
        endpoint(values.address);
        if (characterCount(code) < 32) {
            throw AIError(QStringLiteral("Confira o código de acesso ao piloto."));
        }
    } catch (const AIError& error) {
        done(error);
        return;
    }
    const QString storedAddress = trimmedWhitespaceAndNewlines(values.address);
    const std::shared_ptr<SecretStore> secrets = store_;
    runOnPool<std::optional<AIError>>(
        [secrets, code]() -> std::optional<AIError> {
            try {
                secrets->save(credentialKey(), code.toUtf8());
            } catch (const SecretStoreError& error) {
                return AIError(error.step() == SecretStoreError::Step::update
                                   ? QStringLiteral("Não foi possível atualizar o acesso no "
                                                    "chaveiro do sistema.")
                                   : QStringLiteral("Não foi possível guardar o acesso no "
                                                    "chaveiro do sistema."));
            }
            return std::nullopt;
        },
        [this, storedAddress, done](const std::optional<AIError>& error) {
            if (!error) {
                // The keyring first: when it refuses, the stored address stays as it was.
                defaults_.setValue(kAddressKey, storedAddress);
                codeStored.set(true);
            }
            done(error);
        });
}

void AIConnection::connect(Done done) {
    std::optional<AIServiceClient> made;
    try {
        made.emplace(client());
    } catch (const AIError& error) {
        done(error);
        return;
    }
    const AIConnectionValues confirmed = values();
    const AIServiceClient checking = *made;
    runOnPool<std::optional<AIError>>(
        [checking]() -> std::optional<AIError> {
            try {
                checking.checkAccess();
            } catch (const AIError& error) {
                return error;
            }
            return std::nullopt;
        },
        [this, confirmed, done](const std::optional<AIError>& error) {
            if (error) {
                done(error);
                return;
            }
            save(confirmed, done);
        });
}

void AIConnection::disconnect(Done done) {
    const std::shared_ptr<SecretStore> secrets = store_;
    runOnPool<std::optional<AIError>>(
        [secrets]() -> std::optional<AIError> {
            try {
                secrets->remove(credentialKey());
            } catch (const SecretStoreError&) {
                return AIError(
                    QStringLiteral("Não foi possível remover o acesso do chaveiro do sistema."));
            }
            return std::nullopt;
        },
        [this, done](const std::optional<AIError>& error) {
            if (!error) {
                accessCode.set(QString());
                codeStored.set(false);
            }
            done(error);
        });
}

template <typename R>
void AIConnection::runOnPool(std::function<R()> work, std::function<void(const R&)> finish) {
    const std::shared_ptr<Life> life = life_;
    QObject* context = &context_;
    QThreadPool::globalInstance()->start([work, finish, life, context] {
        R result = work();
        const std::lock_guard lock(life->mutex);
        if (life->alive) {
            QMetaObject::invokeMethod(
                context, [finish, result] { finish(result); }, Qt::QueuedConnection);
        }
    });
}

}  // namespace lumora
