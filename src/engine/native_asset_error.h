// Why an image of a slide could not be loaded, worded for the author.
#pragma once

#include "render/media/source.h"

#include <QString>
#include <QUrl>

#include <variant>

namespace lumora {

struct NativeImageAsset;

struct NativeAssetError {
    enum class Case {
        unsupportedMedia,           // `kind`: a video, audio or video-service link
        missingLocalAsset,          // `url`
        unreadableLocalAsset,       // `url`
        remoteDownloadFailed,       // `url`
        remoteAssetTooLarge,        // `url`
        unsupportedRemoteResponse,  // `url`
        invalidImage,
        imageTooLarge,
        invalidAnimatedGIF,
    };
    Case errorCase = Case::invalidImage;
    NativeMediaSource::Kind kind = NativeMediaSource::Kind::image;
    QUrl url;

    QString errorDescription() const;
    bool operator==(const NativeAssetError&) const = default;
};

}  // namespace lumora
