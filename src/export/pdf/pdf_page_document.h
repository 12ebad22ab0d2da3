// The PDF the export writes: 1280 × 720-point pages, each covered by one opaque image whose
// samples arrive already compressed (so pages can be compressed in parallel), and the
// pages' link annotations. Addresses reach the file only as string objects. The document
// holds each page's compressed samples once, and writes straight into a device.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRectF>

#include "platform/mapped_memory.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class QIODevice;
struct libdeflate_compressor;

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

    // What compressImage() does, for one thread compressing page after page: its working
    // memory (the predicted rows and the deflated output, each the size of the page) is
    // kept from page to page and mapped outside the allocator, so that it leaves with the
    // compressor.
    class Compressor {
      public:
        Compressor();
        ~Compressor();
        Compressor(const Compressor&) = delete;
        Compressor& operator=(const Compressor&) = delete;

        QByteArray compress(const QImage& image);
        // The same for a page in 32-bit pixels that its caller draws anew for the next page:
        // the predicted rows, three quarters the size of the pixels, are written over them,
        // so that no second page-sized buffer has to be touched (fresh memory costs a page
        // fault for every few kilobytes the first time it is written). `lineBytes` is the
        // distance from one row of pixels to the next; the pixels are lost.
        QByteArray compressInPlace(unsigned char* pixels, int width, int height,
                                   std::size_t lineBytes);

      private:
        QByteArray deflate(const std::uint8_t* rows, std::size_t bytes);

        struct Release {
            void operator()(libdeflate_compressor* compressor) const;
        };
        std::unique_ptr<libdeflate_compressor, Release> compressor_;
        MappedMemory rows_;
        MappedMemory out_;
    };

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace lumora
