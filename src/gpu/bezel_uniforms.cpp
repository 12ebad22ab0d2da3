#include "gpu/bezel_uniforms.h"

#include "look/visual_palette.h"

#include <QRegion>

#include <algorithm>
#include <cmath>
#include <utility>

namespace lumora {

// Pixels kept between a region and the line the shader computes, so float rounding on
// either side never puts a pixel in the wrong region.
constexpr double kMargin = 2.0;

std::vector<float> bezelUniforms(const CRTParameters& parameters, QSize destination,
                                 float sourceAspect) {
    const double depth =
        std::isfinite(parameters.bezelDepth) ? std::clamp(parameters.bezelDepth, 0.0, 1.0) : 0.5;
    const auto d = static_cast<float>(depth);
    const float innerScale = 0.88f + static_cast<float>((0.5 - depth) * 0.16);
    const double softnessValue = parameters.bezelReflectionSoftness;
    const double softness = !std::isfinite(softnessValue) ? 0.5
                            : softnessValue > 0           ? std::min(softnessValue, 1.0)
                                                          : 0.0;
    const double glassValue = parameters.glassReflection;
    const double glass =
        std::isfinite(glassValue) && glassValue > 0 ? std::min(glassValue, 1.0) : 0.0;
    return {static_cast<float>(destination.width()),
            static_cast<float>(destination.height()),
            innerScale,
            sourceAspect,
            d,
            parameters.bezelColor.x,
            parameters.bezelColor.y,
            parameters.bezelColor.z,
            static_cast<float>(softness),
            static_cast<float>(glass)};
}

namespace {

// A block value as the shader reads it: clamped, or the fallback when not finite.
double shaderValue(const std::vector<float>& uniforms, size_t index, double lo, double hi,
                   double fallback) {
    if (index >= uniforms.size() || !std::isfinite(uniforms[index])) {
        return fallback;
    }
    return std::clamp(static_cast<double>(uniforms[index]), lo, hi);
}

// The glass screen's width and height in pixels, as the shader computes them.
std::pair<double, double> screenSize(const std::vector<float>& uniforms, QSize destination) {
    const double w = destination.width();
    const double h = destination.height();
    const double inner = shaderValue(uniforms, 2, 0.1, 1.0, 0.88);
    const double aspect = shaderValue(uniforms, 3, 0.05, 20.0, 16.0 / 9.0);
    return aspect > w / h ? std::pair{w * inner, w * inner / aspect}
                          : std::pair{h * inner * aspect, h * inner};
}

}  // namespace

std::vector<BezelPart> bezelParts(const std::vector<float>& uniforms, QSize destination) {
    const QRect whole(QPoint(0, 0), destination);
    if (destination.isEmpty()) {
        return {};
    }
    const double w = destination.width();
    const double h = destination.height();
    const auto [screenW, screenH] = screenSize(uniforms, destination);
    const double radius = std::min(screenW, screenH) * 0.045;
    const double left = (w - screenW) / 2;
    const double right = (w + screenW) / 2;
    const double bottom = (h - screenH) / 2;
    const double top = (h + screenH) / 2;
    // The pixels inside the lines x = l + d, x = r − d, y = b + d and y = t − d: negative d
    // reaches out.
    auto within = [&](double d) {
        const QPoint from(static_cast<int>(std::ceil(left + d)),
                          static_cast<int>(std::ceil(bottom + d)));
        const QPoint to(static_cast<int>(std::floor(right - d)),
                        static_cast<int>(std::floor(top - d)));
        return to.x() > from.x() && to.y() > from.y() ? QRect(from, to - QPoint(1, 1)) & whole
                                                      : QRect();
    };
    // The glass darkens towards its edge over `shade` pixels: a point at least `shade` from
    // the rounded edge is at least m from every side, with m as below (the rounded corner
    // is the nearest part of the edge to a point in a corner of the inset rectangle).
    const double shade = std::max(h * 0.012, 1.0);
    const QRect core =
        within(std::max(shade, radius - (radius - shade) / std::sqrt(2.0)) + kMargin);
    const QRect inside = within(kMargin);
    const QRect outside = within(-kMargin);
    // Past the bevel's width from the screen rectangle's sides the bevel adds nothing.
    const double depth = shaderValue(uniforms, 4, 0.0, 1.0, 0.5);
    const QRect framed = within(-((4.0 + (34.0 - 4.0) * depth) * h / 720.0 + kMargin));
    // Where the rounded corners leave the rectangle's sides.
    const int reach = static_cast<int>(std::ceil(radius + 2 * kMargin));
    const int far = outside.right() + 1 - reach;
    const int high = outside.bottom() + 1 - reach;
    const QRegion corners = QRegion(outside.left(), outside.top(), reach, reach) +
                            QRegion(far, outside.top(), reach, reach) +
                            QRegion(outside.left(), high, reach, reach) +
                            QRegion(far, high, reach, reach);
    const QRegion glassEdge = QRegion(inside) - corners - core;
    const QRegion perPixel = (QRegion(outside) - inside + (corners & inside)) - core;
    const QRegion bevel = QRegion(framed) - outside;
    const QRegion bezelCase = QRegion(whole) - framed;
    std::vector<BezelPart> parts;
    for (const auto& [region, pixels] :
         {std::pair{BezelRegion::glass, QRegion(core)},
          std::pair{BezelRegion::glassEdge, glassEdge}, std::pair{BezelRegion::perPixel, perPixel},
          std::pair{BezelRegion::bevel, bevel}, std::pair{BezelRegion::bezelCase, bezelCase}}) {
        if (!pixels.isEmpty()) {
            parts.push_back({region, std::vector<QRect>(pixels.begin(), pixels.end())});
        }
    }
    return parts;
}

QSize bezelReflectionSize(const std::vector<float>& uniforms, QSize content) {
    const double softness = shaderValue(uniforms, 8, 0.0, 1.0, 0.5);
    const double scale = std::exp2(1.0 + 6.0 * softness);
    return {std::max(1, static_cast<int>(std::lround(content.width() / scale))),
            std::max(1, static_cast<int>(std::lround(content.height() / scale)))};
}

std::vector<QRect> bezelReflectionBorder(const std::vector<float>& uniforms, QSize destination,
                                         QSize reflection) {
    if (destination.isEmpty() || reflection.isEmpty()) {
        return {};
    }
    const auto [screenW, screenH] = screenSize(uniforms, destination);
    const double radius = std::min(screenW, screenH) * 0.045;
    // A filtered lookup reads the texel under it and its neighbour.
    const int cornerW = std::min(
        reflection.width(), static_cast<int>(std::ceil(radius / screenW * reflection.width())) + 2);
    const int cornerH =
        std::min(reflection.height(),
                 static_cast<int>(std::ceil(radius / screenH * reflection.height())) + 2);
    const int rw = reflection.width();
    const int rh = reflection.height();
    return {QRect(0, 0, rw, 1),
            QRect(0, rh - 1, rw, 1),
            QRect(0, 0, 1, rh),
            QRect(rw - 1, 0, 1, rh),
            QRect(0, 0, cornerW, cornerH),
            QRect(rw - cornerW, 0, cornerW, cornerH),
            QRect(0, rh - cornerH, cornerW, cornerH),
            QRect(rw - cornerW, rh - cornerH, cornerW, cornerH)};
}

QSizeF bezelScreenSize(const std::vector<float>& uniforms, QSize destination) {
    const auto [width, height] = screenSize(uniforms, destination);
    return {width, height};
}

std::vector<QRect> bezelPictureBorder(const std::vector<float>& uniforms, QSize destination,
                                      QSize picture) {
    if (destination.isEmpty() || picture.isEmpty()) {
        return {};
    }
    const QRect whole(QPoint(0, 0), picture);
    // Plain names rather than structured bindings: the lambda below captures them.
    const std::pair<double, double> screen = screenSize(uniforms, destination);
    const double screenW = screen.first;
    const double screenH = screen.second;
    // The glass shows the picture at ((x + ½) − width ÷ 2) ÷ screen width + ½ of its width
    // under pixel x; a filtered lookup reads the texel under that point and its neighbour,
    // and the margin keeps float rounding on the safe side.
    auto seen = [&](const QRect& pixels) {
        auto at = [](int pixel, double size, double screen, int pictureSize) {
            return ((pixel + 0.5) - size / 2) / screen * pictureSize + pictureSize / 2.0;
        };
        const double w = destination.width();
        const double h = destination.height();
        const QPoint from(
            static_cast<int>(std::floor(at(pixels.left(), w, screenW, picture.width()) - kMargin)),
            static_cast<int>(std::floor(at(pixels.top(), h, screenH, picture.height()) - kMargin)));
        const QPoint to(
            static_cast<int>(std::ceil(at(pixels.right(), w, screenW, picture.width()) + kMargin)),
            static_cast<int>(
                std::ceil(at(pixels.bottom(), h, screenH, picture.height()) + kMargin)));
        return QRect(from, to) & whole;
    };
    QRegion read;
    for (const BezelPart& part : bezelParts(uniforms, destination)) {
        if (part.region == BezelRegion::glassEdge || part.region == BezelRegion::perPixel) {
            for (const QRect& pixels : part.rectangles) {
                read += seen(pixels);
            }
        }
    }
    // Each texel of the reflection averages the picture's texels under it, by filtered
    // lookups that may reach one texel past them.
    const QSize reflection = bezelReflectionSize(uniforms, picture);
    const double across = static_cast<double>(picture.width()) / reflection.width();
    const double down = static_cast<double>(picture.height()) / reflection.height();
    for (const QRect& texels : bezelReflectionBorder(uniforms, destination, reflection)) {
        const QPoint from(static_cast<int>(std::floor(texels.left() * across)) - 1,
                          static_cast<int>(std::floor(texels.top() * down)) - 1);
        const QPoint to(static_cast<int>(std::ceil((texels.right() + 1) * across)) + 1,
                        static_cast<int>(std::ceil((texels.bottom() + 1) * down)) + 1);
        read += QRect(from, to) & whole;
    }
    return {read.begin(), read.end()};
}

CRTParameters temporalComparisonCopy(const CRTParameters& parameters) {
    CRTParameters copy = parameters;
    copy.bezelDepth = 0.5;
    copy.bezelColor = VisualPalette::sRGB(kDefaultBezelHex, kDefaultBezelHex);
    copy.bezelReflectionSoftness = 0.5;
    copy.glassReflection = 0;
    return copy;
}

}  // namespace lumora
