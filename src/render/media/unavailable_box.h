// The box that stands where a picture would, when its file cannot be read or its address
// cannot be fetched: "Imagem indisponível: " and the picture's path, in the body face on a
// dark amber ground inside an accent border. The slide's media draw it in their slot, a line
// of text draws it in place of the picture, and the HTML page writes the same box on the
// frame the stage reports for it.
#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

class QPainter;

namespace lumora::NativeUnavailableBox {

struct Colors {
    QColor ink;     // the words
    QColor border;  // the slide's accent
    bool operator==(const Colors&) const = default;
};

// The words in the box.
QString label(const QString& path);

// The size of the box for `path`, its words wrapped to fit in `maxWidth` (at least one
// character wide).
QSizeF size(const QString& path, double maxWidth);

// The lines its words are broken into in a box `width` wide (as size() gave it).
QStringList lines(const QString& path, double width);

// Draws the box filling `box` (as size() gave it), its words cut to its height.
void draw(QPainter& painter, const QRectF& box, const QString& path, const Colors& colors);

// The box of `size` drawn at `pixelsPerPoint`, for a line of text.
QImage image(const QString& path, const QSizeF& size, const Colors& colors, double pixelsPerPoint);

}  // namespace lumora::NativeUnavailableBox
