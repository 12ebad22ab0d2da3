#include "bitmap/gif_stream.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace lumora {

GIFStream::GIFStream(const QByteArray& bytes) : bytes_(bytes) {
    int error = 0;
    file_ = DGifOpen(this, &GIFStream::read, &error);
}

GIFStream::~GIFStream() {
    if (file_) {
        int error = 0;
        DGifCloseFile(file_, &error);
    }
}

int GIFStream::read(GifFileType* file, GifByteType* buffer, int length) {
    auto* stream = static_cast<GIFStream*>(file->UserData);
    if (length <= 0) {
        return 0;
    }
    const qsizetype available = std::max<qsizetype>(0, stream->bytes_.size() - stream->cursor_);
    const qsizetype count = std::min<qsizetype>(length, available);
    if (count > 0) {
        std::memcpy(buffer, stream->bytes_.constData() + stream->cursor_,
                    static_cast<std::size_t>(count));
        stream->cursor_ += count;
    }
    return static_cast<int>(count);
}

bool GIFStream::skipImageData() {
    int codeSize = 0;
    GifByteType* block = nullptr;
    if (DGifGetCode(file_, &codeSize, &block) != GIF_OK) {
        return false;
    }
    while (block != nullptr) {
        if (DGifGetCodeNext(file_, &block) != GIF_OK) {
            return false;
        }
    }
    return true;
}

}  // namespace lumora
