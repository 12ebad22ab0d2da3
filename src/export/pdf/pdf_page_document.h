// The PDF the export writes: 1280 × 720-point pages, each covered by one opaque image whose
// samples arrive already compressed (so pages can be compressed in parallel), and the
// pages' link annotations. Addresses reach the file only as string objects.
#pragma once

#include <QByteArray>
#include <QRectF>

#include <memory>

namespace lumora {

class PdfPageDocument {
  public:
    PdfPageDocument();
    ~PdfPageDocument();
    PdfPageDocument(const PdfPageDocument&) = delete;
    PdfPageDocument& operator=(const PdfPageDocument&) = delete;

    // Appends a page covered by an RGB image of `width` × `height` pixels, 8 bits per sample,
    // rows top to bottom, whose bytes `deflated` holds zlib-compressed.
    void addPage(const QByteArray& deflated, int width, int height);
    int pageCount() const;
    // A link on `page` (0-based) jumping to the top-left corner of `targetPage`.
    void addJump(int page, const QRectF& bounds, int targetPage);
    // A link on `page` opening `address`.
    void addAddress(int page, const QRectF& bounds, const QByteArray& address);
    // The finished document.
    QByteArray bytes();

    // Compresses RGB samples for `addPage`, rows of `width` × 3 bytes.
    static QByteArray deflate(const unsigned char* samples, qsizetype size);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace lumora
