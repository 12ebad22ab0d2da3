#include "export/pdf/pdf_page_document.h"

// This file is compiled as C++17 (qpdf 11's headers and clang's C++20 mode disagree, see the
// folder's CMakeLists): keep it free of C++20.
// Only the smart-pointer forms of the library interface.
#define POINTERHOLDER_TRANSITION 4
#include <libdeflate.h>
#include <qpdf/Buffer.hh>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QBuffer>
#include <QIODevice>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace lumora {

namespace {

constexpr double pageWidth = 1280.0;
constexpr double pageHeight = 720.0;

QPDFObjectHandle real(double value) {
    return QPDFObjectHandle::newReal(value, 4);
}

QPDFObjectHandle rectangle(const QRectF& bounds) {
    return QPDFObjectHandle::newArray(
        {real(bounds.left()), real(bounds.top()), real(bounds.right()), real(bounds.bottom())});
}

// The PNG filter type byte that starts each row stored with the "up" predictor.
constexpr std::uint8_t upFilter = 2;

constexpr int compressionLevel = 2;

// The writer's output, passed straight on to a device.
class DevicePipeline : public Pipeline {
  public:
    explicit DevicePipeline(QIODevice& device) : Pipeline("device", nullptr), device_(device) {}

    void write(unsigned char const* data, size_t length) override {
        if (device_.write(reinterpret_cast<const char*>(data), qint64(length)) != qint64(length)) {
            throw std::runtime_error("Não foi possível gravar o PDF.");
        }
    }
    void finish() override {}

  private:
    QIODevice& device_;
};

}  // namespace

struct PdfPageDocument::State {
    QPDF pdf;
    std::vector<QPDFObjectHandle> pages;
    // The pages' compressed samples, which the image streams read without a copy; a deque,
    // so that adding a page never moves the earlier ones.
    std::deque<QByteArray> samples;
    // One content stream serves every page: each draws its own /Im0.
    QPDFObjectHandle content;
};

PdfPageDocument::PdfPageDocument() : state_(std::make_unique<State>()) {
    state_->pdf.emptyPDF();
    state_->content = QPDFObjectHandle::newStream(&state_->pdf, "q 1280 0 0 720 0 0 cm /Im0 Do Q");
}

PdfPageDocument::~PdfPageDocument() = default;

int PdfPageDocument::pageCount() const {
    return int(state_->pages.size());
}

QByteArray PdfPageDocument::compressImage(const QImage& image) {
    return Compressor().compress(image);
}

void PdfPageDocument::Compressor::Release::operator()(libdeflate_compressor* compressor) const {
    libdeflate_free_compressor(compressor);
}

// libdeflate at its level 2 compresses the whole page at once about twice as fast as zlib at
// the level that packs as tightly (a text slide takes under 150 KB), and keeps its speed on
// the noisy pages of the screen effect, where the higher levels slow down.
PdfPageDocument::Compressor::Compressor()
    : compressor_(libdeflate_alloc_compressor(compressionLevel)) {
    if (!compressor_) {
        throw std::runtime_error("Não foi possível comprimir a página.");
    }
}

PdfPageDocument::Compressor::~Compressor() = default;

namespace {

// The four bytes of `a` less those of `b`, each on its own (wrapping, no borrow between them).
std::uint32_t byteDifferences(std::uint32_t a, std::uint32_t b) {
    constexpr std::uint32_t high = 0x80808080u;
    return ((a | high) - (b & ~high)) ^ ((a ^ ~b) & high);
}

// A 32-bit pixel's red, green and blue bytes in that order in memory, in the low three bytes.
std::uint32_t rgbBytes(QRgb pixel) {
    return std::uint32_t(qRed(pixel)) | std::uint32_t(qGreen(pixel)) << 8 |
           std::uint32_t(qBlue(pixel)) << 16;
}

// Pixels from `x` on as RGB samples less those of the row above, four at a time, their
// differences taken in one subtraction each and their samples stored as three words.
// Returns where it stopped: at most three pixels short of the end.
int predictPixelsInWords(const QRgb* line, const QRgb* above, int x, int width,
                         std::uint8_t* samples) {
    for (; x + 4 <= width; x += 4, samples += 12) {
        const std::uint32_t t0 = rgbBytes(byteDifferences(line[x], above[x]));
        const std::uint32_t t1 = rgbBytes(byteDifferences(line[x + 1], above[x + 1]));
        const std::uint32_t t2 = rgbBytes(byteDifferences(line[x + 2], above[x + 2]));
        const std::uint32_t t3 = rgbBytes(byteDifferences(line[x + 3], above[x + 3]));
        const std::uint32_t words[3] = {t0 | t1 << 24, t1 >> 8 | t2 << 16, t2 >> 16 | t3 << 8};
        std::memcpy(samples, words, sizeof(words));
    }
    return x;
}

#if defined(__x86_64__)
// The same with SSSE3, four pixels a register: one byte subtraction, and one shuffle that
// gathers their red, green and blue. Each store writes sixteen bytes for twelve samples, so
// this stops while six pixels remain, short of the row's end.
__attribute__((target("ssse3"))) int predictPixelsInRegisters(const QRgb* line, const QRgb* above,
                                                              int width, std::uint8_t* samples) {
    // A pixel is stored blue, green, red, alpha.
    const __m128i order = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    int x = 0;
    for (; x + 6 <= width; x += 4, samples += 12) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + x));
        const __m128i upper = _mm_loadu_si128(reinterpret_cast<const __m128i*>(above + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(samples),
                         _mm_shuffle_epi8(_mm_sub_epi8(pixels, upper), order));
    }
    return x;
}
#endif

// One row of 32-bit pixels as RGB samples less those of the row above, after the row's
// filter byte. This pass reads and writes the whole page, a fifth of its compression when
// done a pixel at a time.
void predictRow(const QRgb* line, const QRgb* above, int width, std::uint8_t* row) {
    row[0] = upFilter;
    std::uint8_t* samples = row + 1;
    int x = 0;
#if defined(__x86_64__)
    static const bool registers = __builtin_cpu_supports("ssse3");
    if (registers) {
        x = predictPixelsInRegisters(line, above, width, samples);
    }
#endif
    x = predictPixelsInWords(line, above, x, width, samples + 3 * x);
    for (; x < width; ++x) {
        const std::uint32_t difference = byteDifferences(line[x], above[x]);
        samples[3 * x] = std::uint8_t(qRed(difference));
        samples[3 * x + 1] = std::uint8_t(qGreen(difference));
        samples[3 * x + 2] = std::uint8_t(qBlue(difference));
    }
}

}  // namespace

QByteArray PdfPageDocument::Compressor::compress(const QImage& image) {
    // 32-bit pixels are packed to RGB and predicted in one pass, so no second full-size copy
    // of the page in its own format is made.
    const QImage pixels = image.format() == QImage::Format_RGB32 ||
                                  image.format() == QImage::Format_ARGB32 ||
                                  image.format() == QImage::Format_ARGB32_Premultiplied
                              ? image
                              : image.convertToFormat(QImage::Format_RGB32);
    const int width = pixels.width();
    const std::size_t rowBytes = std::size_t(width) * 3 + 1;
    const std::size_t sampleBytes = rowBytes * std::size_t(pixels.height());
    if (rows_.size() < sampleBytes) {
        rows_ = MappedMemory(sampleBytes);
    }
    const std::vector<QRgb> blank(std::size_t(width), 0);
    for (int y = 0; y < pixels.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        const QRgb* above =
            y == 0 ? blank.data() : reinterpret_cast<const QRgb*>(pixels.constScanLine(y - 1));
        predictRow(line, above, width, rows_.data() + rowBytes * std::size_t(y));
    }
    return deflate(rows_.data(), sampleBytes);
}

QByteArray PdfPageDocument::Compressor::compressInPlace(unsigned char* pixels, int width,
                                                        int height, std::size_t lineBytes) {
    // A predicted row is shorter than its row of pixels, so a few rows down the samples of
    // row y end before the pixels of row y - 1 begin, and the rows are predicted where they
    // lie. Until then each row is copied aside before its samples are written, so that
    // nothing still to be read is overwritten.
    const std::size_t rowBytes = std::size_t(width) * 3 + 1;
    const auto pixelRow = [&](int y) {
        return reinterpret_cast<const QRgb*>(pixels + lineBytes * std::size_t(y));
    };
    std::vector<QRgb> line(static_cast<std::size_t>(width));
    std::vector<QRgb> above(std::size_t(width), 0);
    int y = 0;
    for (; y < height && (y == 0 || rowBytes * std::size_t(y + 1) > lineBytes * std::size_t(y - 1));
         ++y) {
        std::memcpy(line.data(), pixelRow(y), std::size_t(width) * sizeof(QRgb));
        predictRow(line.data(), above.data(), width, pixels + rowBytes * std::size_t(y));
        line.swap(above);
    }
    for (; y < height; ++y) {
        predictRow(pixelRow(y), pixelRow(y - 1), width, pixels + rowBytes * std::size_t(y));
    }
    return deflate(pixels, rowBytes * std::size_t(height));
}

QByteArray PdfPageDocument::Compressor::deflate(const std::uint8_t* rows, std::size_t bytes) {
    const std::size_t bound = libdeflate_zlib_compress_bound(compressor_.get(), bytes);
    if (out_.size() < bound) {
        out_ = MappedMemory(bound);
    }
    const std::size_t written =
        libdeflate_zlib_compress(compressor_.get(), rows, bytes, out_.data(), out_.size());
    if (written == 0) {
        throw std::runtime_error("Não foi possível comprimir a página.");
    }
    // Only the page's own bytes leave, in a block of their size.
    return QByteArray(reinterpret_cast<const char*>(out_.data()), qsizetype(written));
}

void PdfPageDocument::addPage(QByteArray deflated, int width, int height) {
    QPDF& pdf = state_->pdf;
    QPDFObjectHandle image = QPDFObjectHandle::newStream(&pdf);
    QPDFObjectHandle imageDictionary = QPDFObjectHandle::newDictionary();
    imageDictionary.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
    imageDictionary.replaceKey("/Subtype", QPDFObjectHandle::newName("/Image"));
    imageDictionary.replaceKey("/Width", QPDFObjectHandle::newInteger(width));
    imageDictionary.replaceKey("/Height", QPDFObjectHandle::newInteger(height));
    imageDictionary.replaceKey("/ColorSpace", QPDFObjectHandle::newName("/DeviceRGB"));
    imageDictionary.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(8));
    image.replaceDict(imageDictionary);
    QPDFObjectHandle predictor = QPDFObjectHandle::newDictionary();
    predictor.replaceKey("/Predictor", QPDFObjectHandle::newInteger(12));  // PNG "up"
    predictor.replaceKey("/Colors", QPDFObjectHandle::newInteger(3));
    predictor.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(8));
    predictor.replaceKey("/Columns", QPDFObjectHandle::newInteger(width));
    QByteArray& samples = state_->samples.emplace_back(std::move(deflated));
    // A buffer over the kept bytes, not a copy of them.
    image.replaceStreamData(
        std::make_shared<Buffer>(reinterpret_cast<unsigned char*>(samples.data()),
                                 std::size_t(samples.size())),
        QPDFObjectHandle::newName("/FlateDecode"), predictor);

    QPDFObjectHandle xobjects = QPDFObjectHandle::newDictionary();
    xobjects.replaceKey("/Im0", image);
    QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
    resources.replaceKey("/XObject", xobjects);

    QPDFObjectHandle page = QPDFObjectHandle::newDictionary();
    page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
    page.replaceKey("/MediaBox", rectangle(QRectF(0, 0, pageWidth, pageHeight)));
    page.replaceKey("/Resources", resources);
    page.replaceKey("/Contents", state_->content);
    QPDFObjectHandle indirect = pdf.makeIndirectObject(page);
    QPDFPageDocumentHelper(pdf).addPage(QPDFPageObjectHelper(indirect), false);
    state_->pages.push_back(indirect);
}

namespace {

QPDFObjectHandle linkAnnotation(QPDF& pdf, const QRectF& bounds) {
    QPDFObjectHandle annotation = QPDFObjectHandle::newDictionary();
    annotation.replaceKey("/Type", QPDFObjectHandle::newName("/Annot"));
    annotation.replaceKey("/Subtype", QPDFObjectHandle::newName("/Link"));
    annotation.replaceKey("/Rect", rectangle(bounds));
    annotation.replaceKey("/Border", QPDFObjectHandle::newArray({QPDFObjectHandle::newInteger(0),
                                                                 QPDFObjectHandle::newInteger(0),
                                                                 QPDFObjectHandle::newInteger(0)}));
    return pdf.makeIndirectObject(annotation);
}

void attach(QPDFObjectHandle& page, const QPDFObjectHandle& annotation) {
    if (!page.hasKey("/Annots")) {
        page.replaceKey("/Annots", QPDFObjectHandle::newArray());
    }
    page.getKey("/Annots").appendItem(annotation);
}

}  // namespace

void PdfPageDocument::addJump(int page, const QRectF& bounds, int targetPage) {
    QPDFObjectHandle annotation = linkAnnotation(state_->pdf, bounds);
    annotation.replaceKey(
        "/Dest", QPDFObjectHandle::newArray({state_->pages.at(std::size_t(targetPage)),
                                             QPDFObjectHandle::newName("/XYZ"), real(0),
                                             real(pageHeight), QPDFObjectHandle::newNull()}));
    attach(state_->pages.at(std::size_t(page)), annotation);
}

void PdfPageDocument::addAddress(int page, const QRectF& bounds, const QByteArray& address) {
    QPDFObjectHandle annotation = linkAnnotation(state_->pdf, bounds);
    QPDFObjectHandle action = QPDFObjectHandle::newDictionary();
    action.replaceKey("/S", QPDFObjectHandle::newName("/URI"));
    action.replaceKey("/URI", QPDFObjectHandle::newString(address.toStdString()));
    annotation.replaceKey("/A", action);
    attach(state_->pages.at(std::size_t(page)), annotation);
}

QByteArray PdfPageDocument::bytes() {
    QByteArray out;
    QBuffer device(&out);
    device.open(QIODevice::WriteOnly);
    write(device);
    return out;
}

void PdfPageDocument::write(QIODevice& device) {
    DevicePipeline pipeline(device);
    QPDFWriter writer(state_->pdf);
    writer.setOutputPipeline(&pipeline);
    writer.setStreamDataMode(qpdf_s_preserve);  // the page images are compressed already
    writer.write();
}

}  // namespace lumora
