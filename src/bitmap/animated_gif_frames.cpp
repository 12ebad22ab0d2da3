#include "bitmap/animated_gif_frames.h"

#include "bitmap/bitmap_converter.h"
#include "bitmap/gif_encoder.h"
#include "platform/ai_error.h"

#include <algorithm>
#include <cmath>

namespace lumora::AnimatedGIFEditing {

namespace {

void refuse(const char* sentence) {
    throw AIError(QString::fromUtf8(sentence));
}

bool acceptedWorkingSize(int maxDimension) {
    return maxDimension == 1024 || maxDimension == 2048 || maxDimension == 4096;
}

}  // namespace

FrameSize workingSize(const Info& info, int maxDimension) {
    const double scale =
        std::min(1.0, double(maxDimension) / double(std::max(info.width, info.height)));
    return {std::max(1, int(std::ceil(scale * info.width))),
            std::max(1, int(std::ceil(scale * info.height)))};
}

void validateBudget(const Info& info, int maxDimension) {
    if (maxDimension < 1 || maxDimension > maximumSide) {
        refuse("Use uma prévia de até 16384 pixels por lado.");
    }
    const FrameSize size = workingSize(info, maxDimension);
    if (info.frameCount < 1 || qint64(size.width) * size.height > pixelBudget / info.frameCount) {
        refuse(
            "Este GIF é grande demais para edição. Reduza o tamanho de trabalho ou a "
            "quantidade de frames.");
    }
}

FrameReader::FrameReader(std::shared_ptr<const GIFSource> source, Info info, int maxDimension)
    : compositor_(std::move(source)), info_(std::move(info)), maxDimension_(maxDimension) {}

QImage FrameReader::frame(qsizetype index) {
    const auto failed = [index]() {
        return AIError(
            QStringLiteral("Não foi possível decodificar o frame %1 do GIF.").arg(index + 1));
    };
    if (index < 0 || index >= info_.frameCount) {
        throw failed();
    }
    if (index < compositor_.nextIndex() - 1) {
        compositor_.rewind();
    }
    while (compositor_.nextIndex() <= index) {
        if (compositor_.compose().isNull()) {
            throw failed();
        }
    }
    QImage picture = compositor_.canvas();
    if (maxDimension_ < std::max(info_.width, info_.height)) {
        const FrameSize size = workingSize(info_, maxDimension_);
        picture = picture.scaled(size.width, size.height, Qt::IgnoreAspectRatio,
                                 Qt::SmoothTransformation);
    } else {
        picture = picture.copy();
    }
    if (picture.isNull() || picture.width() < 1 || picture.height() < 1 ||
        picture.width() > maxDimension_ || picture.height() > maxDimension_) {
        throw failed();
    }
    return picture;
}

qsizetype Sequence::frameIndex(double time) const {
    if (frames.empty() || delays.size() != frames.size() || !std::isfinite(time) || time <= 0) {
        return 0;
    }
    double total = 0;
    for (const double delay : delays) {
        total += std::max(delay, 0.01);
    }
    const qsizetype last = qsizetype(frames.size()) - 1;
    if (!loopCount && time >= total) {
        return last;
    }
    if (loopCount && *loopCount > 0 && time >= total * (*loopCount + 1)) {
        return last;
    }
    double t = std::fmod(time, total);
    for (qsizetype i = 0; i <= last; ++i) {
        const double d = std::max(delays[std::size_t(i)], 0.01);
        if (t < d || i == last) {
            return i;
        }
        t -= d;
    }
    return last;
}

Sequence decode(const QByteArray& data, int maxDimension, const CancellationToken& cancellation) {
    const std::shared_ptr<const GIFSource> opened = source(data);
    const Info info = metadata(*opened, cancellation);
    validateBudget(info, maxDimension);
    FrameReader reader(opened, info, maxDimension);
    Sequence sequence{{}, info.delays, info.loopCount};
    sequence.frames.reserve(std::size_t(info.frameCount));
    for (qsizetype i = 0; i < info.frameCount; ++i) {
        cancellation.check();
        sequence.frames.push_back(reader.frame(i));
    }
    return sequence;
}

QByteArray render(const QByteArray& data, const BitmapEditingSettings& settings,
                  const CancellationToken& cancellation) {
    const std::optional<BitmapPalette> palette = settings.palette();
    if (!acceptedWorkingSize(settings.maxDimension) || settings.pixelSize < 1 ||
        settings.pixelSize > 40 || !settings.adjustments.isValid() || !palette) {
        refuse("Confira o tamanho do pixel, os ajustes e as cores da paleta.");
    }
    const std::shared_ptr<const GIFSource> opened = source(data);
    const Info info = metadata(*opened, cancellation);
    validateBudget(info, settings.maxDimension);
    FrameReader reader(opened, info, settings.maxDimension);
    const FrameSize size = settings.maxDimension < std::max(info.width, info.height)
                               ? workingSize(info, settings.maxDimension)
                               : FrameSize{info.width, info.height};
    GIFEncoder encoder(size.width, size.height, info.loopCount, maximumBytes);
    if (!encoder.isOpen()) {
        refuse("Não foi possível preparar o GIF editado.");
    }
    const char* unsaved = "O GIF editado ultrapassou o tamanho permitido ou não pôde ser salvo.";
    for (qsizetype i = 0; i < info.frameCount; ++i) {
        cancellation.check();
        const QImage frame = reader.frame(i);
        const QImage grid =
            BitmapConverter::renderPixelGrid(frame, *palette, settings.pixelSize, settings.dither,
                                             settings.adjustments, cancellation);
        const QImage edited =
            BitmapConverter::upscale(grid, frame.width(), frame.height(), cancellation);
        if (!encoder.add(edited, info.delays[std::size_t(i)])) {
            refuse(unsaved);
        }
    }
    cancellation.check();
    std::optional<QByteArray> bytes = encoder.finish();
    if (!bytes) {
        refuse(unsaved);
    }
    return std::move(*bytes);
}

}  // namespace lumora::AnimatedGIFEditing
