// The one operation that turns a slide of the deck model into an image: it lays the slide
// out on the 1280 × 720-point canvas, draws it at the requested pixel width and layer, and
// reports the frame of every drawn element, the link areas, the fit factor and the
// warnings. Synchronous; keeps nothing between calls.
#pragma once

#include "render/slide/assets.h"
#include "render/slide/render_result.h"
#include "render/slide/visibility.h"

#include <QPointF>
#include <QString>
#include <QUuid>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>

namespace lumora {

class Deck;

// A request that cannot be drawn. Codes: 1 no such slide, 2 no bitmap, 3 no image,
// 4 pixel width outside 1…8192.
class NativeSlideRenderError : public std::runtime_error {
  public:
    static constexpr const char* domain = "Lumora.NativeSlideRenderer";

    NativeSlideRenderError(int code, const QString& description)
        : std::runtime_error(description.toStdString()), code_(code) {}
    int code() const { return code_; }
    QString localizedDescription() const { return QString::fromStdString(what()); }

  private:
    int code_;
};

class NativeSlideRenderer {
  public:
    using Layer = NativeSlideRendering::Layer;
    using Screen = NativeSlideRendering::Screen;

    NativeSlideRenderer() = default;

    // Draws slide `slideIndex` of `deck` `pixels` wide. `directory` is the document's
    // folder (empty for an unsaved document); `imagePositions` override where images sit
    // (by block id, reported coordinates); `visibility` is the build step shown (none shows
    // every step); `assets` are the prepared images and media. A `canvas` of the bitmap's
    // size in ARGB32 premultiplied is drawn on instead of a new bitmap (for a caller drawing
    // page after page into memory of its own) and the result's image shares it: drop that
    // before the next call, or the canvas is copied. Throws NativeSlideRenderError.
    NativeSlideRenderResult render(const Deck& deck, int slideIndex, const QString& directory,
                                   const std::map<QUuid, QPointF>& imagePositions,
                                   const NativeSlideVisibility* visibility,
                                   const NativeSlideAssets* assets, int pixels, Layer layer,
                                   Screen screen, QImage* canvas = nullptr) const;

    // The 12 style selectors this renderer draws.
    static const QStringList& implementedStyleSelectors();
};

}  // namespace lumora
