// Requests that carry nothing from one call to the next: no cookies, no cache, and no
// redirect followed behind the caller's back (callers that follow redirects check each hop
// themselves). Every remote read of the program starts from one of these, and is sent with
// sendPrivateRequest so that what it holds of a body grows only as fast as it is read.
#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <memory>

namespace lumora {

// The most of a reply's body that Qt's network thread reads ahead of the code reading it.
inline constexpr qint64 privateReadAheadBytes = 256 * 1024;

// A request for `url` with cookies and the cache switched off, redirects left to the caller,
// HTTP/1.1 only, and `transferTimeoutMilliseconds` of silence allowed before the transfer is
// abandoned.
QNetworkRequest privateRequest(const QUrl& url, int transferTimeoutMilliseconds);

// Sends `request` with `method` and `body` through `manager`, with the reply's read buffer
// bounded to privateReadAheadBytes: a reader that stops at its byte cap then holds at most
// the cap and that much more, however fast the server sends.
std::unique_ptr<QNetworkReply> sendPrivateRequest(QNetworkAccessManager& manager,
                                                  const QNetworkRequest& request,
                                                  const QByteArray& method = "GET",
                                                  const QByteArray& body = {});

}  // namespace lumora
