// What every image of a slide shares when it is drawn: the words of its alternative text
// that do not apply to where it sits, the scrim that keeps text readable over slide media,
// and drawing the picture clipped, with its opacity.
#pragma once

#include "render/slide/appearance.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPainter;

namespace lumora::NativeMediaDrawing {

enum class MediaRole {
    image,       // an image block in the text flow
    slideMedia,  // an image placed on the slide outside the flow
    imageRow,    // an inline image of an image row
};

// Appends "Modificador de imagem não suportado: <word>" for each word of `alt` that looks
// like a modifier but does not apply to the role.
void appendUnsupportedImageModifierWarnings(const QString& alt, MediaRole role,
                                            QStringList& warnings);

// A horizontal wash of the slide's background, most opaque at the left edge.
void drawMediaScrim(QPainter& painter, const QRectF& rect, const NativeSlideAppearance& appearance);

// Draws the whole image into `target` at `opacity`, clipped to `clip` (rounded by `radius`
// when above 0); no clip at all when `clip` is empty.
void drawClippedImage(QPainter& painter, const QImage& image, const QRectF& target,
                      const QRectF& clip, double radius, double opacity);

}  // namespace lumora::NativeMediaDrawing
