// Diagrams written for the drawing tests, a theme in slide colours, and helpers that draw a
// record or a picture onto a transparent bitmap and read its pixels.
#pragma once

#include <functional>
#include <string>

#include <QColor>
#include <QImage>

#include "coralith/layout/geometry.h"
#include "coralith/render/diagram_image.h"
#include "coralith/render/diagram_theme.h"
#include "coralith/scene/render_scene.h"
#include "kind_sample_texts.h"

class QPainter;

namespace coralith::testing {

// Green phosphor on near black, as a retro slide would hand it over.
DiagramTheme slideTheme();

// `width` × `height` points at `scale` pixels per point, transparent, antialiased.
QImage drawn(double width, double height, double scale,
             const std::function<void(QPainter&)>& paint);
// The alpha (0 … 255) of the pixel under the point (x, y) of a bitmap drawn at `scale`.
int alphaAt(const QImage& image, double scale, double x, double y);
// The unpremultiplied colour of the pixel under the point (x, y).
QColor colorAt(const QImage& image, double scale, double x, double y);
// Channels within `tolerance`, alpha within 3: premultiplied pixels lose a little to
// rounding, more the fainter they are.
void expectNear(const QColor& actual, const QColor& expected, int tolerance = 3);
// Saves into the test output folder and returns the path.
std::string savePicture(const QImage& image, const std::string& name);

// The shared diagram check of a picture as the slide and the PNG show it: it has ink, that
// ink keeps 2 points clear of the border (nothing cut), and neither side is under 40 pixels
// (nothing squeezed to a strip). Empty when all hold, else what fails.
std::string pictureFault(const DiagramImage& picture);

// The box of a text as the drawing font sets it in its drawn weight, turned with the text.
Rect textFrame(const RenderScene::Text& text);
// `frame` lies within `area`, give or take half a point (a hairline's reach).
bool within(const Rect& frame, const Rect& area);

}  // namespace coralith::testing
