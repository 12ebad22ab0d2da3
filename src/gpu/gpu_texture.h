// A two-dimensional OpenGL texture of the renderer. Row 0 is the image's top row in every
// texture, so passes copy rows straight and read-back gives an upright image; only a view
// that puts a texture on screen flips it. A texture keeps its context alive and deletes
// itself there when its last holder lets go.
#pragma once

#include <QImage>

#include <cstdint>
#include <memory>

namespace lumora {

class GpuContext;

enum class TextureFormat {
    rgba8,    // the main format: premultiplied colour, uploaded and read as BGRA bytes
    r16f,     // one half-float channel: the phosphor emission and its blur
    rgba16f,  // half-float colour: light summed over many draws, halos below a byte's step
};

class GpuTexture {
  public:
    // A texture of that size and format with `levels` mipmap levels, every level cleared
    // (opaque black for colour, 0 for r16f) so nothing undefined is ever sampled. No result
    // for an empty size, a size past the implementation's limit or a GL failure. The context
    // must be current.
    static std::shared_ptr<GpuTexture> make(const std::shared_ptr<GpuContext>& context, int width,
                                            int height, TextureFormat format, int levels = 1);
    // Uploads an image (converted to premultiplied ARGB32, whose bytes are B, G, R, A) into
    // a new rgba8 texture. No result for an empty image or one past the texture limit.
    static std::shared_ptr<GpuTexture> upload(const std::shared_ptr<GpuContext>& context,
                                              const QImage& image);
    ~GpuTexture();
    GpuTexture(const GpuTexture&) = delete;
    GpuTexture& operator=(const GpuTexture&) = delete;

    unsigned id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }
    QSize size() const { return {width_, height_}; }
    TextureFormat format() const { return format_; }
    int levels() const { return levels_; }

    // What the texture holds, as a value no other texture or earlier drawing shares: it is
    // new when the texture is made and each time the renderer draws into it, so two equal
    // values are the same pixels.
    std::uint64_t contents() const { return contents_; }
    // Called by whatever draws into the texture.
    void contentsChanged() const;

    // The full mipmap chain's level count for a size.
    static int fullMipmapLevels(int width, int height);

  private:
    GpuTexture() = default;
    std::shared_ptr<GpuContext> context_;
    unsigned id_ = 0;
    int width_ = 0;
    int height_ = 0;
    TextureFormat format_ = TextureFormat::rgba8;
    int levels_ = 1;
    mutable std::uint64_t contents_ = 0;
};

using TexturePtr = std::shared_ptr<GpuTexture>;

}  // namespace lumora
