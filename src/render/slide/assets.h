// The images and media prepared for one slide before it is drawn.
#pragma once

#include "render/media/source.h"

#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <map>
#include <memory>
#include <set>

namespace lumora {

class NativeGIFAnimation;

struct NativeImageAsset {
    QImage image;                                         // the bitmap drawn
    QSizeF logicalSize;                                   // its size in points
    std::shared_ptr<const NativeGIFAnimation> animation;  // frames of an animated GIF

    bool operator==(const NativeImageAsset&) const = default;
};

struct NativeSlideAssets {
    // Decoded images by the reference exactly as written (the background image included).
    std::map<QString, NativeImageAsset> images;
    // The resolved source of each block holding a reference.
    std::map<QUuid, NativeMediaSource> media;
    // The picture to show now for a media reference (a video or animation frame).
    std::map<QString, QImage> videoFrames;
    std::set<QString> loopingGIFPaths;
    // One message per reference that could not be resolved or loaded.
    QStringList warnings;
    // The image references that could not be loaded, already named in `warnings`: drawing
    // leaves them out without a second message.
    std::set<QString> unloadedPaths;

    bool operator==(const NativeSlideAssets&) const = default;
};

}  // namespace lumora
