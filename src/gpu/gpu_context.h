// One OpenGL 3.3 core context on an off-screen surface, in the application's share group
// (Qt::AA_ShareOpenGLContexts), so that textures and programs made here can be sampled by
// the contexts of the views. Everything runs on the thread that made it.
#pragma once

#include <QOffscreenSurface>
#include <QOpenGLContext>

#include <memory>

class QOpenGLFunctions_3_3_Core;

namespace lumora {

class GpuContext {
  public:
    // No result when the platform gives no 3.3 core context.
    static std::shared_ptr<GpuContext> create();
    ~GpuContext();
    GpuContext(const GpuContext&) = delete;
    GpuContext& operator=(const GpuContext&) = delete;

    // Makes this context current; false when that fails.
    bool makeCurrent();
    QOpenGLFunctions_3_3_Core& gl() const { return *functions_; }
    QOpenGLContext& context() const { return *context_; }
    // The largest texture side the implementation accepts.
    int maxTextureSize() const { return maxTextureSize_; }

  private:
    GpuContext() = default;
    std::unique_ptr<QOffscreenSurface> surface_;
    std::unique_ptr<QOpenGLContext> context_;
    QOpenGLFunctions_3_3_Core* functions_ = nullptr;
    int maxTextureSize_ = 0;
};

// Makes a context current for a scope and puts back the context (and surface) that was
// current before, so a view's paint handler can call the renderer in the middle of its own
// drawing.
class ContextScope {
  public:
    explicit ContextScope(GpuContext& context);
    ~ContextScope();
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;
    bool isCurrent() const { return current_; }

  private:
    QOpenGLContext* previous_ = nullptr;
    QSurface* previousSurface_ = nullptr;
    bool current_ = false;
};

}  // namespace lumora
