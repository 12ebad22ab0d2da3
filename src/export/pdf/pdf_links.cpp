#include "export/pdf/pdf_links.h"

#include <QUrl>

#include <algorithm>
#include <cmath>

namespace lumora::PdfLinks {

namespace {
constexpr double canvasWidth = 1280.0;
constexpr double canvasHeight = 720.0;
}  // namespace

float bezelScale(double depth) {
    const double clamped = std::isfinite(depth) ? std::clamp(depth, 0.0, 1.0) : 0.5;
    const float shrink = float((0.5 - clamped) * 0.16);
    return 0.88f + shrink;
}

QRectF pageBounds(const QRectF& frame, std::optional<double> bezelDepth) {
    if (!bezelDepth) {
        return frame;
    }
    const double k = bezelScale(*bezelDepth);
    return QRectF(canvasWidth * (1.0 - k) / 2.0 + frame.x() * k,
                  canvasHeight * (1.0 - k) / 2.0 + frame.y() * k, frame.width() * k,
                  frame.height() * k);
}

std::optional<QByteArray> openableAddress(const QString& url) {
    const QUrl parsed(url, QUrl::StrictMode);
    if (url.isEmpty() || !parsed.isValid()) {
        return std::nullopt;
    }
    // QUrl lower-cases the scheme; the text keeps it as the author wrote it.
    const QString scheme = parsed.scheme().isEmpty() ? QString() : url.left(url.indexOf(u':'));
    if (scheme != u"https" && scheme != u"http" && scheme != u"mailto") {
        return std::nullopt;
    }
    return parsed.toEncoded();
}

}  // namespace lumora::PdfLinks
