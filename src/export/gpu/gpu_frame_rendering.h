// Video frames drawn by the GPU renderer: transitions between two slide images, the effect
// chain, the ending and the bezel, into one reused 1280 × 720 target read back per frame.
// Made and used on the export's worker thread.
#pragma once

#include "export/video/video_frame_rendering.h"
#include "gpu/crt_renderer.h"

#include <QImage>

#include <memory>
#include <utility>
#include <vector>

namespace lumora {

class GpuFrameRendering final : public VideoFrameRendering {
  public:
    // Throws CRTRendererError when the renderer cannot be made, VideoError when the render
    // target cannot.
    explicit GpuFrameRendering(RendererOptions options = {});
    ~GpuFrameRendering() override;

    // The export's standard renderer.
    static std::unique_ptr<VideoFrameRendering> make();

    QImage render(const VideoFrameRequest& request) override;

  private:
    // The texture of a slide image, uploaded once while consecutive frames keep using it.
    TexturePtr texture(const QImage& image, std::vector<std::pair<qint64, TexturePtr>>& used);

    std::unique_ptr<CRTRenderer> renderer_;
    TexturePtr target_;
    std::vector<std::pair<qint64, TexturePtr>> textures_;
};

}  // namespace lumora
