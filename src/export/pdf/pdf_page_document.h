// The PDF the export writes: 1280 × 720-point pages, each covered by one opaque image whose
// samples arrive already compressed (so pages can be compressed in parallel), and the
// pages' link annotations. Addresses reach the file only as string objects. The document
// holds each page's compressed samples once, and writes straight into a device.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRectF>

#include <memory>

class QIODevice;

namespace lumora {

class PdfPageDocument {
  public:
    PdfPageDocument();
    ~PdfPageDocument();
    PdfPageDocument(const PdfPageDocument&) = delete;
    PdfPageDocument& operator=(const PdfPageDocument&) = delete;

    // Appends a page covered by an RGB image of `width` × `height` pixels, 8 bits per sample,
    // rows top to bottom, as compressImage() gives it; the document keeps the bytes.
    void addPage(QByteArray deflated, int width, int height);
    int pageCount() const;
    // A link on `page` (0-based) jumping to the top-left corner of `targetPage`.
    void addJump(int page, const QRectF& bounds, int targetPage);
    // A link on `page` opening `address`.
    void addAddress(int page, const QRectF& bounds, const QByteArray& address);
    // The finished document.
    QByteArray bytes();
    // Writes the finished document into an open device; throws std::runtime_error when the
    // device does not take every byte.
    void write(QIODevice& device);

    // The opaque RGB samples of `image` (any format), compressed for `addPage`: each row is
    // stored as its difference from the row above (the PNG "up" predictor), which turns the
    // slides' vertical gradients and repeated rows into runs of zeros, then deflated.
    static QByteArray compressImage(const QImage& image);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace lumora
