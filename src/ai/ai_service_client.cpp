#include "ai/ai_service_client.h"

#include "platform/private_request.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <cmath>
#include <memory>

namespace lumora {

namespace {

const QString kInvalidReply = QStringLiteral("Resposta inválida do serviço.");
const QString kUnreachable =
    QStringLiteral("Não foi possível conectar ao serviço. Confira a conexão e o endereço.");
const QString kTimedOut =
    QStringLiteral("O serviço não respondeu a tempo. Seu material continua neste computador.");
// A time-out past what a timer or the network layer can hold means "no practical limit".
constexpr double kLongestSeconds = 86'400;

int milliseconds(double seconds) {
    if (!std::isfinite(seconds) || seconds > kLongestSeconds) {
        seconds = kLongestSeconds;
    }
    return std::max(1, int(std::lround(std::max(0.0, seconds) * 1000.0)));
}

QUrl requestAddress(const QUrl& endpoint, const QString& path) {
    QUrl address = endpoint;
    QString base = endpoint.path();
    if (!base.endsWith(QLatin1Char('/'))) {
        base += QLatin1Char('/');
    }
    address.setPath(base + path);
    return address;
}

QNetworkRequest requestFor(const QUrl& address, const AIServiceCall& call, const QString& token) {
    QNetworkRequest request = privateRequest(address, milliseconds(call.seconds));
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    request.setRawHeader("Content-Type", "application/json");
    if (call.key) {
        request.setRawHeader("Idempotency-Key", call.key->toUtf8());
    }
    return request;
}

// The sentence of a reply outside 2xx: the service's own "detail" text when it sent one
// that says something, the status sentence otherwise.
QString failureSentence(const QByteArray& body, int status) {
    const std::optional<AIJSON::Value> parsed = AIJSON::parse(body);
    if (parsed && parsed->is_object()) {
        const auto detail = parsed->find("detail");
        if (detail != parsed->end() && detail->is_string()) {
            const QString text = QString::fromStdString(detail->get<std::string>());
            if (!text.trimmed().isEmpty()) {
                return text;
            }
        }
    }
    return AIServiceClient::statusSentence(status);
}

}  // namespace

AIServiceClient::AIServiceClient(QUrl endpoint, QString token)
    : endpoint_(std::move(endpoint)), token_(std::move(token)) {}

QString AIServiceClient::incompatibleReplySentence() {
    return QStringLiteral(
        "O serviço respondeu em um formato incompatível. Atualize o aplicativo ou confira a "
        "versão do serviço.");
}

QString AIServiceClient::tooLargeSentence() {
    return QStringLiteral("Resposta do serviço muito grande.");
}

QString AIServiceClient::statusSentence(int status) {
    return QStringLiteral(
               "O serviço não conseguiu atender agora (%1). Seu material continua neste "
               "computador.")
        .arg(status);
}

QByteArray AIServiceClient::exchange(const AIServiceCall& call,
                                     const CancellationToken& cancel) const {
    cancel.check();
    // A manager of its own per call: no cookie, cache or connection outlives the exchange.
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    manager.setCookieJar(nullptr);
    manager.setCache(nullptr);

    const QNetworkRequest request = requestFor(requestAddress(endpoint_, call.path), call, token_);
    const std::unique_ptr<QNetworkReply> reply =
        sendPrivateRequest(manager, request, call.method, call.body.value_or(QByteArray()));

    QByteArray body;
    std::optional<QString> failure;
    bool cancelled = false;
    bool timedOut = false;
    bool headSeen = false;
    QEventLoop loop;
    const auto stop = [&](const QString& sentence) {
        if (!failure) {
            failure = sentence;
        }
        reply->abort();
    };
    const auto onHead = [&] {
        if (headSeen || failure) {
            return;
        }
        headSeen = true;
        // Before any body byte, whatever the status.
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > call.maximumBytes) {
            stop(tooLargeSentence());
        }
    };
    const auto onData = [&] {
        onHead();
        if (failure) {
            return;
        }
        // Never more than the cap plus one byte is held here, and the reply's own buffer is
        // bounded: the call ends at the first read past the cap, however fast bytes come.
        body.append(reply->read(call.maximumBytes + 1 - body.size()));
        if (body.size() > call.maximumBytes) {
            stop(tooLargeSentence());
        }
    };
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, onHead);
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, onData);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    deadline.start(milliseconds(call.seconds + 20));
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
        if (cancel.isCancelled()) {
            cancelled = true;
            reply->abort();
        }
    });
    watch.start(50);
    if (!reply->isFinished()) {
        loop.exec();
    }
    watch.stop();
    deadline.stop();
    if (!failure && !cancelled && !timedOut) {
        onData();
    }
    if (cancelled || cancel.isCancelled()) {
        throw CancellationError();
    }
    if (failure) {
        throw AIError(*failure);
    }
    if (timedOut || reply->error() == QNetworkReply::OperationCanceledError ||
        reply->error() == QNetworkReply::TimeoutError) {
        throw AIError(kTimedOut);
    }
    const QVariant statusValue = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!statusValue.isValid()) {
        // No HTTP head came at all: the connection, name lookup or TLS failed.
        throw AIError(reply->error() == QNetworkReply::NoError ? kInvalidReply : kUnreachable);
    }
    const int status = statusValue.toInt();
    if (status >= 200 && status <= 299) {
        if (reply->error() != QNetworkReply::NoError) {
            // The stream broke off before the body was whole.
            throw AIError(kUnreachable);
        }
        return body;
    }
    throw AIError(failureSentence(body, status));
}

}  // namespace lumora
