#include "bitmap/animated_gif_editing.h"

#include "bitmap/gif_stream.h"
#include "platform/ai_error.h"

#include <cmath>
#include <cstring>

namespace lumora {

// The one pass over the bytes that both checks them and records the frames.
struct GIFSourceReader {
    // A graphics control block read since the last image; it applies to the next one.
    struct Control {
        GIFFrameRecord::Disposal disposal = GIFFrameRecord::Disposal::none;
        int transparentIndex = -1;
        double delay = 0;
    };

    static std::shared_ptr<const GIFSource> open(const QByteArray& data) {
        auto source = std::make_shared<GIFSource>();
        source->bytes_ = data;
        if (!read(*source)) {
            return nullptr;
        }
        return source;
    }

    static bool read(GIFSource& source) {
        GIFStream stream(source.bytes_);
        if (!stream.isOpen()) {
            return false;
        }
        GifFileType* file = stream.file();
        source.canvasWidth_ = file->SWidth;
        source.canvasHeight_ = file->SHeight;
        // Pixels are decoded only while the canvas and the frame count are within what
        // metadata accepts; past that the file is refused anyway, and decoding a huge
        // canvas would only cost time.
        const qint64 area = qint64(file->SWidth) * file->SHeight;
        const bool canvasDecodable = file->SWidth <= AnimatedGIFEditing::maximumSide &&
                                     file->SHeight <= AnimatedGIFEditing::maximumSide &&
                                     area <= AnimatedGIFEditing::maximumPixels;
        std::optional<Control> control;
        bool repetitionSeen = false;
        for (;;) {
            const qsizetype recordStart = stream.position();
            GifRecordType type = UNDEFINED_RECORD_TYPE;
            if (DGifGetRecordType(file, &type) != GIF_OK) {
                // The trailer may be missing when every record before it is whole.
                return recordStart == stream.size();
            }
            if (type == TERMINATE_RECORD_TYPE) {
                return true;
            }
            if (type == EXTENSION_RECORD_TYPE) {
                if (!readExtension(stream, source, control, repetitionSeen)) {
                    return false;
                }
                continue;
            }
            if (type != IMAGE_DESC_RECORD_TYPE || DGifGetImageDesc(file) != GIF_OK) {
                return false;
            }
            const GifImageDesc& image = file->Image;
            GIFFrameRecord frame;
            frame.offset = recordStart;
            frame.left = image.Left;
            frame.top = image.Top;
            frame.width = image.Width;
            frame.height = image.Height;
            if (control) {
                frame.disposal = control->disposal;
                frame.transparentIndex = control->transparentIndex;
                frame.delay = control->delay;
            }
            control.reset();
            const bool inside = qint64(frame.left) + frame.width <= source.canvasWidth_ &&
                                qint64(frame.top) + frame.height <= source.canvasHeight_;
            const bool recorded = source.frameCount_ < GIFSource::recordedFrameLimit;
            if (recorded) {
                source.frames_.push_back(frame);
                source.hasFrameOutsideCanvas_ = source.hasFrameOutsideCanvas_ || !inside;
            }
            ++source.frameCount_;
            const bool decode = canvasDecodable && inside &&
                                source.frameCount_ <= AnimatedGIFEditing::maximumFrames;
            const bool whole = decode ? stream.readRows([](int, const GifPixelType*, int) {})
                                      : stream.skipImageData();
            if (!whole) {
                return false;
            }
        }
    }

    static bool readExtension(GIFStream& stream, GIFSource& source, std::optional<Control>& control,
                              bool& repetitionSeen) {
        GifFileType* file = stream.file();
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(file, &code, &block) != GIF_OK) {
            return false;
        }
        bool repetitionBlock = false;
        if (block != nullptr && code == GRAPHICS_EXT_FUNC_CODE && block[0] >= 4) {
            GraphicsControlBlock parsed{};
            if (DGifExtensionToGCB(block[0], block + 1, &parsed) == GIF_OK) {
                Control read;
                read.disposal =
                    parsed.DisposalMode == DISPOSE_BACKGROUND ? GIFFrameRecord::Disposal::background
                    : parsed.DisposalMode == DISPOSE_PREVIOUS ? GIFFrameRecord::Disposal::previous
                                                              : GIFFrameRecord::Disposal::none;
                read.transparentIndex = parsed.TransparentColor;
                read.delay = parsed.DelayTime / 100.0;
                control = read;
            }
        } else if (block != nullptr && code == APPLICATION_EXT_FUNC_CODE && block[0] == 11) {
            repetitionBlock = std::memcmp(block + 1, "NETSCAPE2.0", 11) == 0 ||
                              std::memcmp(block + 1, "ANIMEXTS1.0", 11) == 0;
        }
        while (block != nullptr) {
            if (DGifGetExtensionNext(file, &block) != GIF_OK) {
                return false;
            }
            // The first sub-block of a repetition block: 1, then the count, low byte first.
            if (repetitionBlock && block != nullptr && block[0] >= 3 && block[1] == 1) {
                repetitionBlock = false;
                if (!repetitionSeen) {
                    repetitionSeen = true;
                    source.storedLoopCount_ = block[2] | (block[3] << 8);
                }
            }
        }
        return true;
    }
};

namespace AnimatedGIFEditing {

bool hasGIFSignature(const QByteArray& data) {
    return data.startsWith("GIF87a") || data.startsWith("GIF89a");
}

namespace {

[[noreturn]] void fail(const char* sentence) {
    throw AIError(QString::fromUtf8(sentence));
}

}  // namespace

std::shared_ptr<const GIFSource> source(const QByteArray& data) {
    if (!hasGIFSignature(data) || data.size() > maximumBytes) {
        fail("Não foi possível abrir este GIF completo para edição.");
    }
    auto opened = GIFSourceReader::open(data);
    if (!opened) {
        fail("Não foi possível abrir este GIF completo para edição.");
    }
    return opened;
}

Info metadata(const GIFSource& source, const CancellationToken& cancellation) {
    Info info;
    info.frameCount = source.frameCount();
    info.width = source.canvasWidth();
    info.height = source.canvasHeight();
    if (info.frameCount < 1 || info.frameCount > maximumFrames || info.width < 1 ||
        info.width > maximumSide || info.height < 1 || info.height > maximumSide ||
        qint64(info.width) * info.height > maximumPixels) {
        fail("Use um GIF com até 600 frames e uma tela de até 16 milhões de pixels.");
    }
    // The stored repetition counts plays after the first: 0 repeats without end.
    if (const auto stored = source.storedLoopCount()) {
        if (*stored < 0 || *stored > 65'535) {
            fail("A repetição do GIF é inválida.");
        }
        info.loopCount = *stored;
    }
    double cycle = 0;
    info.delays.reserve(static_cast<std::size_t>(info.frameCount));
    for (const GIFFrameRecord& frame : source.frames()) {
        cancellation.check();
        if (frame.left < 0 || frame.top < 0 || qint64(frame.left) + frame.width > info.width ||
            qint64(frame.top) + frame.height > info.height) {
            fail("O GIF tem um frame incompleto ou uma tela inconsistente.");
        }
        const double delay = frame.delay.value_or(0.1);
        if (!std::isfinite(delay) || delay < 0 || delay > maximumDelay) {
            fail("O tempo de um frame do GIF é inválido.");
        }
        info.hasTransparency = info.hasTransparency || frame.transparentIndex >= 0;
        info.delays.push_back(delay);
        cycle += delay;
    }
    if (cycle > maximumCycle) {
        fail("Use um GIF com até 10 minutos por ciclo.");
    }
    return info;
}

}  // namespace AnimatedGIFEditing
}  // namespace lumora
