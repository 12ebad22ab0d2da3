// Writes small GIFs in memory for tests: a canvas, a palette, frames with their rectangle,
// colour indexes, delay, disposal and transparent index, and an optional repetition block.
#pragma once

#include <QByteArray>
#include <QRgb>

#include <gif_lib.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace lumora::testing {

struct GIFFramePlan {
    int left = 0;
    int top = 0;
    int width = 1;
    int height = 1;
    std::vector<std::uint8_t> indexes;  // width × height, row by row; empty fills with `fill`
    std::uint8_t fill = 0;
    int delayCentiseconds = 10;
    int disposal = 0;  // 0 none, 2 background, 3 previous
    int transparent = -1;
    bool interlaced = false;
    bool control = true;  // write a graphics control block
};

struct GIFPlan {
    int width = 1;
    int height = 1;
    std::vector<QRgb> palette{qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    std::vector<GIFFramePlan> frames;
    std::optional<int> loop;  // the repetition block's value; none: no block
};

inline int appendBytes(GifFileType* file, const GifByteType* bytes, int length) {
    static_cast<QByteArray*>(file->UserData)->append(reinterpret_cast<const char*>(bytes), length);
    return length;
}

inline QByteArray buildGIF(const GIFPlan& plan) {
    QByteArray out;
    int error = 0;
    GifFileType* file = EGifOpen(&out, appendBytes, &error);
    EGifSetGifVersion(file, true);
    int colors = 2;
    while (colors < int(plan.palette.size())) {
        colors *= 2;
    }
    ColorMapObject* map = GifMakeMapObject(colors, nullptr);
    for (int i = 0; i < colors; ++i) {
        const QRgb rgb = i < int(plan.palette.size()) ? plan.palette[std::size_t(i)] : 0;
        map->Colors[i] = {GifByteType(qRed(rgb)), GifByteType(qGreen(rgb)),
                          GifByteType(qBlue(rgb))};
    }
    int bits = 1;
    while ((1 << bits) < colors) {
        ++bits;
    }
    EGifPutScreenDesc(file, plan.width, plan.height, bits, 0, map);
    if (plan.loop) {
        const GifByteType name[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
        const GifByteType value[] = {1, GifByteType(*plan.loop & 0xFF),
                                     GifByteType((*plan.loop >> 8) & 0xFF)};
        EGifPutExtensionLeader(file, APPLICATION_EXT_FUNC_CODE);
        EGifPutExtensionBlock(file, sizeof name, name);
        EGifPutExtensionBlock(file, sizeof value, value);
        EGifPutExtensionTrailer(file);
    }
    for (const GIFFramePlan& frame : plan.frames) {
        if (frame.control) {
            GraphicsControlBlock control{frame.disposal, false, frame.delayCentiseconds,
                                         frame.transparent};
            GifByteType extension[4];
            const std::size_t length = EGifGCBToExtension(&control, extension);
            EGifPutExtension(file, GRAPHICS_EXT_FUNC_CODE, int(length), extension);
        }
        EGifPutImageDesc(file, frame.left, frame.top, frame.width, frame.height, frame.interlaced,
                         nullptr);
        std::vector<int> rows;
        if (frame.interlaced) {
            for (const auto& [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
                for (int y = start; y < frame.height; y += step) {
                    rows.push_back(y);
                }
            }
        } else {
            for (int y = 0; y < frame.height; ++y) {
                rows.push_back(y);
            }
        }
        std::vector<GifPixelType> line(std::size_t(frame.width));
        for (const int y : rows) {
            for (int x = 0; x < frame.width; ++x) {
                const std::size_t at = std::size_t(y) * std::size_t(frame.width) + std::size_t(x);
                line[std::size_t(x)] = frame.indexes.empty() ? frame.fill : frame.indexes[at];
            }
            EGifPutLine(file, line.data(), frame.width);
        }
    }
    EGifCloseFile(file, &error);
    GifFreeMapObject(map);
    return out;
}

// A GIF of `count` frames covering a `width` × `height` canvas, each filled with a colour
// of its own, every frame lasting `delay` centiseconds.
inline QByteArray simpleAnimation(int width, int height, int count, int delay = 10,
                                  std::optional<int> loop = std::nullopt) {
    GIFPlan plan{width, height};
    plan.loop = loop;
    for (int i = 0; i < count; ++i) {
        GIFFramePlan frame;
        frame.width = width;
        frame.height = height;
        frame.fill = std::uint8_t(1 + i % 3);
        frame.delayCentiseconds = delay;
        plan.frames.push_back(frame);
    }
    return buildGIF(plan);
}

}  // namespace lumora::testing
