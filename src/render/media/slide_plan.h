// The image and media references of a slide, in block order: the picture of each image
// block and every image of each image-row paragraph. A reference of blanks is still one:
// resolving it tells the author the address is empty.
#pragma once

#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>
#include <vector>

namespace lumora {

class Slide;

struct NativeSlideMediaItem {
    QUuid blockID;  // the image block, or the paragraph holding the row
    QString alt;
    QString path;
    bool operator==(const NativeSlideMediaItem&) const = default;
};

namespace NativeSlideMediaPlan {

std::vector<NativeSlideMediaItem> items(const Slide& slide);
// The distinct paths of items(), in order of first appearance (compared exactly).
QStringList paths(const Slide& slide);
// The addresses of the pictures the slide's text names (in titles, paragraphs, list entries,
// quotes, table cells and HTML), distinct, in block order; image blocks and rows of images
// are items() instead.
QStringList textPictures(const Slide& slide);
// The slide's background-image directive as one more item: its first word is the path, the
// rest the picture's modifiers, read like an image's alt text ("arte.png fit"); none for a
// value of blanks.
std::optional<NativeSlideMediaItem> backgroundItem(const Slide& slide, const QString& directive);

}  // namespace NativeSlideMediaPlan

}  // namespace lumora
