// How a slide's link areas become the PDF's link annotations: where each sits on its page
// (inside the bezel when the page went through the effect with the bezel on), and which
// addresses may open from the document.
#pragma once

#include <QByteArray>
#include <QRectF>
#include <QString>

#include <optional>

namespace lumora::PdfLinks {

// The screen scale the bezel leaves the slide at for a bezel depth: the depth clamped to
// 0…1 (0.5 when not finite), 0.96 at 0 down to 0.80 at 1, in single precision as the
// bezel shader gets it.
float bezelScale(double depth);

// A link frame (canvas points, origin bottom-left like the page) on its page: unchanged
// without a bezel depth, else scaled about the canvas centre by `bezelScale`.
QRectF pageBounds(const QRectF& frame, std::optional<double> bezelDepth);

// The address a web or mail link opens, encoded for the document; none for anything that
// is not a URL or whose scheme is not exactly "https", "http" or "mailto" as written.
std::optional<QByteArray> openableAddress(const QString& url);

}  // namespace lumora::PdfLinks
