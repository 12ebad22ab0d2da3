#include "export/video/video_frame_rendering.h"

namespace lumora {

QImage StraightFrameRendering::render(const VideoFrameRequest& request) {
    if (!request.to || request.to->isNull()) {
        return {};
    }
    const QImage& image = *request.to;
    if (image.size() == QSize(1280, 720)) {
        return image;
    }
    return image.scaled(1280, 720, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace lumora
