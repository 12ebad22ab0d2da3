// The two decorations that make a drawn slide look like a lit screen: an accent glow under
// the content and a texture of darkened edges and scan lines over everything. Both draw in
// canvas points (1280 × 720, origin top-left).
#pragma once

#include "render/slide/render_result.h"

#include <QColor>

class QPainter;

namespace lumora::NativeScreenTexture {

void drawGlow(QPainter& painter, const QColor& accent);
void drawScreenTexture(QPainter& painter, const NativeSlideRendering::Screen& screen);

}  // namespace lumora::NativeScreenTexture
