// Finding the picture of a media path while a slide is drawn: first among the images and
// video frames prepared for the slide, then, for a local image file, on disk. Anything that
// cannot be drawn leaves a Portuguese warning instead.
#pragma once

#include "render/media/source.h"
#include "render/slide/assets.h"

#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>
#include <variant>

namespace lumora::NativeMediaImages {

// A picture and the size in canvas points it is drawn at.
struct MediaImage {
    QImage image;
    QSizeF size;
};

// Turns a media path into its source, or into the worded reason why it has none. Media
// resolution belongs to the slide engine, a layer above the renderer, which installs its
// resolver here once at start.
using SourceResolver = std::function<std::variant<NativeMediaSource, QString>(
    const QString& path, const std::optional<QUrl>& directory)>;

void installSourceResolver(SourceResolver resolver);

// What a media path gave when its picture was looked up.
struct Lookup {
    std::optional<MediaImage> image;
    // No picture, though the path names one: its file could not be read, or its address
    // could not be fetched. The slide shows that it is unavailable where it would stand.
    bool unreadable = false;
};

// The picture of `path`: a prepared video frame (its pixel size taken as points), a
// prepared image (at its logical size), or a local image file read now. `directory` is the
// document's folder, empty while the document is unsaved. A reference the assets could not
// load gives none without a warning of its own: theirs already names it.
Lookup lookUp(const QString& path, const QString& directory, const NativeSlideAssets* assets,
              QStringList& warnings);

// The picture alone, as lookUp() finds it.
std::optional<MediaImage> mediaImage(const QString& path, const QString& directory,
                                     const NativeSlideAssets* assets, QStringList& warnings);

// An image's size in points with every dimension below 1 or not finite made 1.
QSizeF drawableSize(const QSizeF& size);

}  // namespace lumora::NativeMediaImages
