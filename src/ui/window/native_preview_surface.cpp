#include "ui/window/native_preview_surface.h"

#include "gpu/crt_renderer_error.h"
#include "ui/stage/crt_slide_view.h"

#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace lumora {

NativePreviewSurface::NativePreviewSurface(
    const CRTEffectSetting& settings, std::function<std::shared_ptr<CRTRenderer>()> makeRenderer,
    QWidget* parent)
    : QWidget(parent), settings_(settings) {
    std::shared_ptr<CRTRenderer> renderer;
    try {
        renderer = makeRenderer ? makeRenderer() : std::make_shared<CRTRenderer>();
    } catch (const std::exception& error) {
        fallBack(QString::fromUtf8(error.what()));
        return;
    }
    if (!renderer) {
        fallBack(QStringLiteral("Não foi possível criar o renderizador."));
        return;
    }
    effectView_ = new CRTSlideView(renderer, settings_, std::nullopt, this);
    effectView_->setGeometry(rect());
}

NativePreviewSurface::~NativePreviewSurface() = default;

void NativePreviewSurface::show(const QImage& image, const VisualPalette& palette) {
    // Images are compared by identity: the same picture is neither uploaded nor drawn again.
    const bool changed = !hasImage_ || image.cacheKey() != lastImageKey_;
    if (changed) {
        plain_ = image;
        lastImageKey_ = image.cacheKey();
        hasImage_ = true;
        update();
    }
    if (effectView_ == nullptr) {
        return;
    }
    effectView_->palette = palette;
    effectView_->applyMotionPolicy();
    if (changed) {
        ++uploads_;
        effectView_->show(image, std::nullopt);
    }
    if (effectView_->source()) {
        effectView_->update();
    } else {
        fallBack(QStringLiteral("Não foi possível carregar a imagem na GPU."));
    }
}

void NativePreviewSurface::dispose() {
    if (effectView_ != nullptr) {
        effectView_->pause();
        effectView_->deleteLater();
        effectView_ = nullptr;
    }
    plain_ = QImage();
    hasImage_ = false;
}

void NativePreviewSurface::fallBack(const QString& reason) {
    if (effectView_ != nullptr) {
        effectView_->pause();
        effectView_->hide();
        effectView_->deleteLater();
        effectView_ = nullptr;
    }
    if (reported_) {
        return;
    }
    reported_ = true;
    // Reported on a later turn, never from inside the update that found the failure.
    QTimer::singleShot(0, this, [this, reason] {
        if (onFailure) {
            onFailure(
                QStringLiteral("OpenGL indisponível; mostrando a imagem nativa sem efeitos (") +
                reason + QStringLiteral(")."));
        }
    });
}

void NativePreviewSurface::resizeEvent(QResizeEvent*) {
    if (effectView_ != nullptr) {
        effectView_->setGeometry(rect());
    }
}

void NativePreviewSurface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (plain_.isNull()) {
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF size = QSizeF(plain_.size()).scaled(QSizeF(this->size()), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2),
                        size);
    painter.drawImage(target, plain_);
}

}  // namespace lumora
