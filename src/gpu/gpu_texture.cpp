#include "gpu/gpu_texture.h"

#include "gpu/gpu_context.h"

#include <QOpenGLFunctions_3_3_Core>

#include <algorithm>
#include <atomic>
#include <bit>

namespace lumora {

namespace {

void setSampling(QOpenGLFunctions_3_3_Core& gl, int levels) {
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                       levels > 1 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
}

// Clears every level through a temporary framebuffer: GL leaves new storage undefined.
void clearLevels(QOpenGLFunctions_3_3_Core& gl, unsigned texture, int levels) {
    GLint previous = 0;
    gl.glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    gl.glGenFramebuffers(1, &framebuffer);
    gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    gl.glClearColor(0, 0, 0, 1);
    for (int level = 0; level < levels; ++level) {
        gl.glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture,
                                  level);
        gl.glClear(GL_COLOR_BUFFER_BIT);
    }
    gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previous));
    gl.glDeleteFramebuffers(1, &framebuffer);
}

struct StorageFormat {
    GLint internal;
    GLenum layout;
    GLenum type;
};

StorageFormat storageOf(TextureFormat format) {
    switch (format) {
        case TextureFormat::rgba8:
            return {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE};
        case TextureFormat::r16f:
            return {GL_R16F, GL_RED, GL_HALF_FLOAT};
        case TextureFormat::rgba16f:
            return {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT};
    }
    return {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE};
}

std::uint64_t freshContents() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

void GpuTexture::contentsChanged() const {
    contents_ = freshContents();
}

int GpuTexture::fullMipmapLevels(int width, int height) {
    const auto side = static_cast<unsigned>(std::max({width, height, 1}));
    return std::bit_width(side);
}

std::shared_ptr<GpuTexture> GpuTexture::make(const std::shared_ptr<GpuContext>& context, int width,
                                             int height, TextureFormat format, int levels) {
    if (!context || width < 1 || height < 1 || width > context->maxTextureSize() ||
        height > context->maxTextureSize()) {
        return nullptr;
    }
    auto& gl = context->gl();
    while (gl.glGetError() != GL_NO_ERROR) {
    }
    std::shared_ptr<GpuTexture> texture(new GpuTexture());
    texture->context_ = context;
    texture->width_ = width;
    texture->height_ = height;
    texture->format_ = format;
    texture->levels_ = std::clamp(levels, 1, fullMipmapLevels(width, height));
    texture->contents_ = freshContents();
    gl.glGenTextures(1, &texture->id_);
    gl.glBindTexture(GL_TEXTURE_2D, texture->id_);
    const StorageFormat storage = storageOf(format);
    for (int level = 0; level < texture->levels_; ++level) {
        gl.glTexImage2D(GL_TEXTURE_2D, level, storage.internal, std::max(1, width >> level),
                        std::max(1, height >> level), 0, storage.layout, storage.type, nullptr);
    }
    setSampling(gl, texture->levels_);
    gl.glBindTexture(GL_TEXTURE_2D, 0);
    if (gl.glGetError() != GL_NO_ERROR) {
        return nullptr;
    }
    clearLevels(gl, texture->id_, texture->levels_);
    return texture;
}

std::shared_ptr<GpuTexture> GpuTexture::upload(const std::shared_ptr<GpuContext>& context,
                                               const QImage& image) {
    if (image.isNull() || image.width() < 1 || image.height() < 1) {
        return nullptr;
    }
    std::shared_ptr<GpuTexture> texture =
        make(context, image.width(), image.height(), TextureFormat::rgba8);
    if (!texture) {
        return nullptr;
    }
    const QImage pixels = image.format() == QImage::Format_ARGB32_Premultiplied
                              ? image
                              : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    auto& gl = context->gl();
    gl.glBindTexture(GL_TEXTURE_2D, texture->id_);
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(pixels.bytesPerLine() / 4));
    gl.glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, pixels.width(), pixels.height(), GL_BGRA,
                       GL_UNSIGNED_BYTE, pixels.constBits());
    gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    gl.glBindTexture(GL_TEXTURE_2D, 0);
    if (gl.glGetError() != GL_NO_ERROR) {
        return nullptr;
    }
    texture->contentsChanged();
    return texture;
}

GpuTexture::~GpuTexture() {
    if (id_ == 0 || !context_) {
        return;
    }
    ContextScope scope(*context_);
    if (scope.isCurrent()) {
        context_->gl().glDeleteTextures(1, &id_);
    }
}

}  // namespace lumora
