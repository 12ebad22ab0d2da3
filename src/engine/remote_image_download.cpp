#include "engine/remote_image_download.h"

#include "engine/image_decoding.h"
#include "platform/private_request.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <optional>

namespace lumora::RemoteImageDownload {
namespace {

using Case = NativeAssetError::Case;

bool isWebAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// One request and its answer; `redirect` is set when the answer points elsewhere.
struct Exchange {
    QByteArray body;
    std::optional<Case> failure;
    std::optional<QUrl> redirect;
    QString mimeType;
};

// How much a download may hold: the limit for a body that begins with the given bytes
// (at most six), and the largest declared length worth starting.
struct Limits {
    int timeout = timeoutMilliseconds;
    // What an announced length over `declared` counts as.
    Case declaredFailure = Case::remoteAssetTooLarge;
    qsizetype declared = NativeImageDecoding::gifByteLimit;
    std::function<qsizetype(const QByteArray& prefix)> body = [](const QByteArray& prefix) {
        return prefix.size() >= 6 ? NativeImageDecoding::byteLimit(prefix.left(6))
                                  : NativeImageDecoding::gifByteLimit;
    };
};

Exchange exchange(QNetworkAccessManager& manager, const QUrl& url,
                  const std::function<bool()>& abandon, const Limits& limits) {
    Exchange result;
    const std::unique_ptr<QNetworkReply> reply =
        sendPrivateRequest(manager, privateRequest(url, limits.timeout));
    QEventLoop loop;
    bool headersSeen = false;
    const auto stop = [&](Case failure) {
        if (!result.failure) {
            result.failure = failure;
        }
        reply->abort();
    };
    const auto onHeaders = [&] {
        if (headersSeen) {
            return;
        }
        headersSeen = true;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status >= 300 && status < 400 && reply->hasRawHeader("Location")) {
            result.redirect = url.resolved(QUrl::fromEncoded(reply->rawHeader("Location")));
            reply->abort();
            return;
        }
        if (status < 200 || status > 299) {
            stop(Case::remoteDownloadFailed);
            return;
        }
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > limits.declared) {
            stop(limits.declaredFailure);
        }
    };
    const auto onData = [&] {
        onHeaders();
        if (result.failure || result.redirect) {
            return;
        }
        if (abandon && abandon()) {
            stop(Case::remoteDownloadFailed);
            return;
        }
        // Until six bytes have come, the body may still turn out to be a GIF. A read never
        // takes more than one byte past the limit of what has come so far, and the reply's
        // buffer is bounded, so a body without a declared length stops close to its cap.
        while (reply->bytesAvailable() > 0) {
            const qsizetype allowed = limits.body(result.body.left(6));
            const qsizetype wanted =
                result.body.size() < 6 ? 6 - result.body.size() : allowed + 1 - result.body.size();
            result.body.append(reply->read(wanted));
            if (result.body.size() > limits.body(result.body.left(6))) {
                stop(Case::remoteAssetTooLarge);
                return;
            }
        }
    };
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, onHeaders);
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, onData);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
        if (abandon && abandon()) {
            stop(Case::remoteDownloadFailed);
        }
    });
    watch.start(100);
    if (!reply->isFinished()) {
        loop.exec();
    }
    watch.stop();
    if (!result.failure && !result.redirect) {
        onData();
    }
    if (result.failure || result.redirect) {
        return result;
    }
    if (reply->error() != QNetworkReply::NoError) {
        result.failure = Case::remoteDownloadFailed;
        return result;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299) {
        result.failure = Case::remoteDownloadFailed;
        return result;
    }
    result.mimeType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    return result;
}

std::variant<QByteArray, NativeAssetError> download(const QUrl& url, NativeMediaSource::Kind kind,
                                                    const Limits& limits,
                                                    const QStringList& typePrefixes,
                                                    const std::function<bool()>& abandon) {
    const auto failure = [&url, kind](Case errorCase) {
        return NativeAssetError{errorCase, kind, url};
    };
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    QUrl current = url;
    for (int redirects = 0;; ++redirects) {
        if (!isWebAddress(current)) {
            return failure(Case::remoteDownloadFailed);
        }
        Exchange result = exchange(manager, current, abandon, limits);
        if (result.failure) {
            return failure(*result.failure);
        }
        if (result.redirect) {
            if (redirects >= redirectLimit) {
                return failure(Case::remoteDownloadFailed);
            }
            current = *result.redirect;
            continue;
        }
        // The media type's parameters (a charset) do not matter; no type passes.
        const QString type = result.mimeType.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
        const bool accepted =
            type.isEmpty() || typePrefixes.isEmpty() ||
            std::any_of(typePrefixes.begin(), typePrefixes.end(),
                        [&type](const QString& prefix) { return type.startsWith(prefix); });
        if (!accepted) {
            return failure(Case::unsupportedRemoteResponse);
        }
        return std::move(result.body);
    }
}

}  // namespace

std::variant<QByteArray, NativeAssetError> fetch(const QUrl& url,
                                                 const std::function<bool()>& abandon) {
    return download(url, NativeMediaSource::Kind::image, Limits{}, {QStringLiteral("image/")},
                    abandon);
}

std::variant<QByteArray, NativeAssetError> fetchMedia(const QUrl& url, NativeMediaSource::Kind kind,
                                                      qsizetype byteLimit,
                                                      const std::function<bool()>& abandon) {
    Limits limits;
    limits.declared = byteLimit;
    limits.body = [byteLimit](const QByteArray&) { return byteLimit; };
    const QStringList types{QStringLiteral("video/"), QStringLiteral("audio/"),
                            QStringLiteral("application/octet-stream")};
    return download(url, kind, limits, types, abandon);
}

std::variant<QByteArray, NativeAssetError> fetchBytes(const QUrl& url, qsizetype byteLimit,
                                                      int timeoutMilliseconds,
                                                      const std::function<bool()>& abandon) {
    Limits limits;
    limits.timeout = timeoutMilliseconds;
    limits.declaredFailure = Case::remoteDownloadFailed;
    limits.declared = byteLimit;
    limits.body = [byteLimit](const QByteArray&) { return byteLimit; };
    return download(url, NativeMediaSource::Kind::image, limits, {}, abandon);
}

}  // namespace lumora::RemoteImageDownload
