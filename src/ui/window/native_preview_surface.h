// The slide image of the preview sheet, drawn through a screen-effect view of its own over a
// plain image of the same slide. When no GPU renderer can be made, or the image cannot be
// uploaded, the effect view goes for good, the plain image stays, and one notice is
// reported (later failures add none).
#pragma once

#include "gpu/crt_renderer.h"
#include "look/visual_palette.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;

namespace lumora {

class CRTEffectSetting;
class CRTSlideView;

class NativePreviewSurface final : public QWidget {
  public:
    // `settings` must outlive the surface. `makeRenderer` throws when no renderer can be
    // made (the standard one: a new GPU renderer).
    NativePreviewSurface(const CRTEffectSetting& settings,
                         std::function<std::shared_ptr<CRTRenderer>()> makeRenderer = {},
                         QWidget* parent = nullptr);
    ~NativePreviewSurface() override;

    // Called on a later turn of the event loop with the notice text, once.
    std::function<void(const QString&)> onFailure;

    void show(const QImage& image, const VisualPalette& palette);
    // Takes both views down.
    void dispose();

    CRTSlideView* effectView() const { return effectView_; }
    const QImage& plainImage() const { return plain_; }
    int uploads() const { return uploads_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void fallBack(const QString& reason);

    const CRTEffectSetting& settings_;
    CRTSlideView* effectView_ = nullptr;
    QImage plain_;
    qint64 lastImageKey_ = 0;
    bool hasImage_ = false;
    bool reported_ = false;
    int uploads_ = 0;
};

}  // namespace lumora
