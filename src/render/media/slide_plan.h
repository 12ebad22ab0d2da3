// The image and media references of a slide, in block order: the picture of each image
// block and every image of each image-row paragraph.
#pragma once

#include <QString>
#include <QUuid>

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

}  // namespace NativeSlideMediaPlan

}  // namespace lumora
