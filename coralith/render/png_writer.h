// PNG bytes of a diagram bitmap, written for speed: straight RGBA rows, each filtered
// against the row above when they are equal and against the pixel to its left otherwise,
// deflated at the fastest level with run-length matching, in pieces of rows on several
// threads joined into one stream. Diagrams are large flat areas, which this packs small at
// a fraction of a general encoder's time.
#pragma once

#include <optional>

#include <QByteArray>
#include <QImage>

namespace coralith::PNGWriter {

// Nothing for a null image or a failure of the compressor.
std::optional<QByteArray> encode(const QImage& image);

}  // namespace coralith::PNGWriter
