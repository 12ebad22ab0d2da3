// Bytes from outside read as a GIF: opening, the facts, the slide animation and some of its
// frames. Nothing may crash, and what is accepted must keep its promises.
#include "bitmap/animated_gif_editing.h"
#include "engine/native_gif_animation.h"
#include "platform/ai_error.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const auto source = lumora::AnimatedGIFEditing::source(bytes);
        const auto info = lumora::AnimatedGIFEditing::metadata(*source);
        check(info.frameCount >= 1 && info.frameCount <= 600);
        check(qsizetype(info.delays.size()) == info.frameCount);
    } catch (const lumora::AIError& error) {
        check(!error.localizedDescription().isEmpty());
    }
    if (const auto animation = lumora::NativeGIFAnimation::make(bytes, 64)) {
        check(animation->frameCount() >= 2);
        for (const qsizetype index : {qsizetype(0), animation->frameCount() - 1, qsizetype(1)}) {
            const QImage frame = animation->frame(index);
            check(frame.isNull() || (frame.width() <= 64 && frame.height() <= 64));
        }
        check(animation->frame(animation->frameCount()).isNull());
        check(animation->checkpointBytes() <= lumora::NativeGIFAnimation::checkpointBudget);
    }
    return 0;
}
