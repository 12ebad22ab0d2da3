// giflib over bytes in memory, with a cursor the caller may move between records, so that
// one frame can be decoded without reading the frames before it.
#pragma once

#include <QByteArray>

#include <gif_lib.h>

#include <cstddef>
#include <memory>

namespace lumora {

class GIFStream {
  public:
    // Reads the header, the screen descriptor and the global colour table; isOpen() tells
    // whether that worked. The bytes must outlive the stream.
    explicit GIFStream(const QByteArray& bytes);
    ~GIFStream();
    GIFStream(const GIFStream&) = delete;
    GIFStream& operator=(const GIFStream&) = delete;

    bool isOpen() const { return file_ != nullptr; }
    GifFileType* file() const { return file_; }

    qsizetype position() const { return cursor_; }
    qsizetype size() const { return bytes_.size(); }
    // Moves to a record boundary found earlier.
    void seek(qsizetype position) { cursor_ = position; }

    // Decodes the pixels of the image whose descriptor was just read, row by row in the
    // file's order; `row` gets the canvas row (interlacing undone) and the colour indexes.
    // False when the image data is damaged or cut short.
    template <typename RowHandler>
    bool readRows(RowHandler&& row);
    // Skips the image data of the descriptor just read without decoding it.
    bool skipImageData();

  private:
    static int read(GifFileType* file, GifByteType* buffer, int length);

    const QByteArray& bytes_;
    qsizetype cursor_ = 0;
    GifFileType* file_ = nullptr;
    std::unique_ptr<GifPixelType[]> line_;
    int lineCapacity_ = 0;
};

template <typename RowHandler>
bool GIFStream::readRows(RowHandler&& row) {
    const GifImageDesc& image = file_->Image;
    const int width = image.Width;
    const int height = image.Height;
    if (width <= 0 || height <= 0) {
        return skipImageData();
    }
    if (lineCapacity_ < width) {
        line_ = std::make_unique<GifPixelType[]>(static_cast<std::size_t>(width));
        lineCapacity_ = width;
    }
    // Interlaced images store every 8th row from 0, every 8th from 4, every 4th from 2,
    // then every 2nd from 1.
    static constexpr int starts[] = {0, 4, 2, 1};
    static constexpr int steps[] = {8, 8, 4, 2};
    const int passes = image.Interlace ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const int start = image.Interlace ? starts[pass] : 0;
        const int step = image.Interlace ? steps[pass] : 1;
        for (int y = start; y < height; y += step) {
            if (DGifGetLine(file_, line_.get(), width) != GIF_OK) {
                return false;
            }
            row(y, line_.get(), width);
        }
    }
    return true;
}

}  // namespace lumora
