// Downloads the bytes of a remote image: no cookies, no cache, redirects followed here
// (at most 10, http and https only), a 60-second transfer time-out, and the size limit
// applied while reading: a declared length over 64,000,000 bytes is refused unread and
// reading stops as soon as the body passes its limit (20,000,000 bytes, or 64,000,000
// after a GIF header), so memory stays bounded. Blocks the calling thread, which needs no
// event loop of its own.
#pragma once

#include "engine/native_asset_error.h"

#include <QByteArray>
#include <QUrl>

#include <functional>
#include <variant>

namespace lumora::RemoteImageDownload {

inline constexpr int redirectLimit = 10;
inline constexpr int timeoutMilliseconds = 60'000;

// The body of a 2xx answer whose type, when given, is an image; otherwise the failure
// (remoteDownloadFailed, remoteAssetTooLarge or unsupportedRemoteResponse). `abandon` is
// asked now and then and stops the transfer when it answers true.
std::variant<QByteArray, NativeAssetError> fetch(const QUrl& url,
                                                 const std::function<bool()>& abandon = {});

// The same road for a video or sound clip embedded whole: at most `byteLimit` bytes, and an
// answer typed as video, audio or plain bytes when typed at all.
std::variant<QByteArray, NativeAssetError> fetchMedia(const QUrl& url, NativeMediaSource::Kind kind,
                                                      qsizetype byteLimit,
                                                      const std::function<bool()>& abandon = {});

// The bytes of any 2xx answer, whatever its type, for an editor that checks them itself: at
// most `byteLimit` bytes and `timeoutMilliseconds` of silence. An answer that is refused,
// fails or announces more than `byteLimit` gives remoteDownloadFailed; a body that grows
// past the limit while it is read gives remoteAssetTooLarge. `abandon` is also asked before
// every read.
std::variant<QByteArray, NativeAssetError> fetchBytes(const QUrl& url, qsizetype byteLimit,
                                                      int timeoutMilliseconds,
                                                      const std::function<bool()>& abandon = {});

}  // namespace lumora::RemoteImageDownload
