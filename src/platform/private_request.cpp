#include "platform/private_request.h"

namespace lumora {

QNetworkRequest privateRequest(const QUrl& url, int transferTimeoutMilliseconds) {
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // Qt's HTTP/2 handler grants the server more data as soon as it arrives, whether or not
    // the reply's reader has taken it, so a bounded read buffer does not hold it back: a
    // server sending without end fills the memory. Over HTTP/1.1 the bound holds.
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setTransferTimeout(transferTimeoutMilliseconds);
    return request;
}

std::unique_ptr<QNetworkReply> sendPrivateRequest(QNetworkAccessManager& manager,
                                                  const QNetworkRequest& request,
                                                  const QByteArray& method,
                                                  const QByteArray& body) {
    std::unique_ptr<QNetworkReply> reply;
    if (body.isEmpty()) {
        // Given an upload device, even an empty one, Qt starts the exchange without the read
        // buffer's bound below: a request without a body is sent without one. A method that
        // usually carries a body still declares that it has none.
        QNetworkRequest bodiless = request;
        if (method != "GET" && method != "HEAD") {
            bodiless.setHeader(QNetworkRequest::ContentLengthHeader, 0);
        }
        reply.reset(manager.sendCustomRequest(bodiless, method));
    } else {
        reply.reset(manager.sendCustomRequest(request, method, body));
    }
    // Without a bound Qt's network thread reads the socket as fast as the server sends,
    // whatever the reader has taken: memory grows far past any cap before the reader's own
    // check sees the bytes. A request with a body starts only once the caller's event loop
    // runs, and a bound set before that never reaches the network thread: it is set as the
    // next thing that loop does, right after the start and before any answer can come.
    QNetworkReply* const started = reply.get();
    QMetaObject::invokeMethod(
        started, [started] { started->setReadBufferSize(privateReadAheadBytes); },
        Qt::QueuedConnection);
    return reply;
}

}  // namespace lumora
