#include "gpu/gpu_context.h"

#include <QOpenGLFunctions_3_3_Core>
#include <QOpenGLVersionFunctionsFactory>
#include <QSurfaceFormat>

namespace lumora {

namespace {

QSurfaceFormat coreFormat() {
    QSurfaceFormat format;
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setRenderableType(QSurfaceFormat::OpenGL);
    return format;
}

}  // namespace

std::shared_ptr<GpuContext> GpuContext::create() {
    std::shared_ptr<GpuContext> made(new GpuContext());
    made->context_ = std::make_unique<QOpenGLContext>();
    made->context_->setFormat(coreFormat());
    if (QOpenGLContext* shared = QOpenGLContext::globalShareContext()) {
        made->context_->setShareContext(shared);
    }
    if (!made->context_->create()) {
        return nullptr;
    }
    const QSurfaceFormat actual = made->context_->format();
    if (actual.version() < qMakePair(3, 3) ||
        actual.profile() == QSurfaceFormat::CompatibilityProfile) {
        return nullptr;
    }
    made->surface_ = std::make_unique<QOffscreenSurface>();
    made->surface_->setFormat(actual);
    made->surface_->create();
    if (!made->surface_->isValid() || !made->context_->makeCurrent(made->surface_.get())) {
        return nullptr;
    }
    made->functions_ =
        QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_3_3_Core>(made->context_.get());
    if (made->functions_ == nullptr || !made->functions_->initializeOpenGLFunctions()) {
        made->context_->doneCurrent();
        return nullptr;
    }
    made->functions_->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &made->maxTextureSize_);
    made->context_->doneCurrent();
    return made;
}

GpuContext::~GpuContext() {
    if (context_ && QOpenGLContext::currentContext() == context_.get()) {
        context_->doneCurrent();
    }
}

bool GpuContext::makeCurrent() {
    if (QOpenGLContext::currentContext() == context_.get() &&
        context_->surface() == surface_.get()) {
        return true;
    }
    return context_->makeCurrent(surface_.get());
}

ContextScope::ContextScope(GpuContext& context)
    : previous_(QOpenGLContext::currentContext()),
      previousSurface_(previous_ != nullptr ? previous_->surface() : nullptr) {
    current_ = context.makeCurrent();
}

ContextScope::~ContextScope() {
    if (previous_ != nullptr && QOpenGLContext::currentContext() != previous_) {
        previous_->makeCurrent(previousSurface_);
    }
}

}  // namespace lumora
