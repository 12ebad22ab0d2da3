// Video frames drawn by the GPU renderer: transitions between two slide images, the effect
// chain, the ending and the bezel. Two frames are in flight: each is drawn into a target of
// its own and read back through a pixel buffer, so the GPU draws one frame while the last
// one is copied out. Made and used on the export's worker thread.
#pragma once

#include "export/video/video_frame_rendering.h"
#include "gpu/crt_renderer.h"
#include "gpu/pixel_readback.h"

#include <QImage>

#include <array>
#include <deque>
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
    int framesInFlight() const override { return kFramesInFlight; }
    void submit(const VideoFrameRequest& request) override;
    QImage take() override;

  private:
    static constexpr int kFramesInFlight = 2;

    // The texture of a slide image, uploaded once while consecutive frames keep using it.
    TexturePtr texture(const QImage& image, std::vector<std::pair<qint64, TexturePtr>>& used);
    // Draws the frame into `target`; false when one of its images has no texture.
    bool draw(const VideoFrameRequest& request, const GpuTexture& target);

    std::unique_ptr<CRTRenderer> renderer_;
    std::array<TexturePtr, kFramesInFlight> targets_;
    std::unique_ptr<PixelReadback> readback_;
    std::vector<std::pair<qint64, TexturePtr>> textures_;
    // Submitted frames not yet taken, oldest first: their slot, or -1 for a frame that could
    // not be drawn.
    std::deque<int> pending_;
    int nextSlot_ = 0;
};

}  // namespace lumora
