// Opening and checking animated GIFs, the one GIF reader of the program: the image editor
// and the slides both open a GIF with `source` and read its facts with `metadata`, so the
// same limits and messages govern both. Stateless; every check throws AIError with its
// Portuguese sentence.
#pragma once

#include "bitmap/gif_source.h"
#include "platform/cancellation.h"

#include <QByteArray>

#include <memory>
#include <optional>
#include <vector>

namespace lumora::AnimatedGIFEditing {

struct Info {
    qsizetype frameCount = 0;    // 1…600
    int width = 0;               // canvas, 1…16,384
    int height = 0;              // canvas, 1…16,384
    std::vector<double> delays;  // seconds per frame, each 0…600
    // Absent: plays once; 0: repeats without end; k: plays k + 1 times.
    std::optional<int> loopCount;
    bool hasTransparency = false;  // some frame has a transparent colour

    bool operator==(const Info&) const = default;
};

inline constexpr qsizetype maximumBytes = 64'000'000;
inline constexpr qsizetype maximumFrames = 600;
inline constexpr int maximumSide = 16'384;
inline constexpr qint64 maximumPixels = 16'000'000;
inline constexpr double maximumDelay = 600;
inline constexpr double maximumCycle = 600;

// Whether the bytes begin with "GIF87a" or "GIF89a": the test, made on the bytes each time,
// that sends them down the GIF road rather than the still-image one.
bool hasGIFSignature(const QByteArray& data);

// Takes bytes that begin with "GIF87a" or "GIF89a", hold at most 64,000,000 bytes and
// form a complete GIF (every frame's pixels decode; a missing trailer is accepted).
// Reads no file. Throws AIError otherwise.
std::shared_ptr<const GIFSource> source(const QByteArray& data);

// The facts of an opened GIF within the limits above. Checks `cancellation` before each
// frame (CancellationError). Throws AIError with the sentence of the first failed check.
Info metadata(const GIFSource& source, const CancellationToken& cancellation = {});

}  // namespace lumora::AnimatedGIFEditing
