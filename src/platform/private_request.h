// Requests that carry nothing from one call to the next: no cookies, no cache, and no
// redirect followed behind the caller's back (callers that follow redirects check each hop
// themselves). Every remote read of the program starts from one of these.
#pragma once

#include <QNetworkRequest>
#include <QUrl>

namespace lumora {

// A request for `url` with cookies and the cache switched off, redirects left to the caller
// and `transferTimeoutMilliseconds` of silence allowed before the transfer is abandoned.
QNetworkRequest privateRequest(const QUrl& url, int transferTimeoutMilliseconds);

}  // namespace lumora
