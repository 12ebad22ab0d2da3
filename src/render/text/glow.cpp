#include "render/text/glow.h"

#include "render/text/frame.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numeric>
#include <vector>

namespace lumora {
namespace {

// One horizontal box blur pass of radius r over every row, edges extended: each row is
// copied between `radius + 1` copies of its end pixels, so the running sum needs no bounds.
void horizontalPass(std::vector<float>& data, std::vector<float>& row, int width, int height,
                    int radius) {
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    const std::size_t pad = static_cast<std::size_t>(radius) + 1;
    for (int y = 0; y < height; ++y) {
        float* line = data.data() + static_cast<std::size_t>(y) * width;
        std::fill(row.begin(), row.begin() + static_cast<std::ptrdiff_t>(pad), line[0]);
        std::copy(line, line + width, row.begin() + static_cast<std::ptrdiff_t>(pad));
        std::fill(row.begin() + static_cast<std::ptrdiff_t>(pad) + width, row.end(),
                  line[width - 1]);
        // `window[x]` is the pixel at x - radius - 1 of the row, `window + 2r + 1` at x + r.
        const float* window = row.data();
        float sum = 0;
        for (int k = 1; k <= 2 * radius + 1; ++k) {
            sum += window[k];
        }
        for (int x = 0; x < width; ++x) {
            line[x] = sum * scale;
            sum += window[x + 2 * radius + 2] - window[x + 1];
        }
    }
}

// One vertical box blur pass, row by row with a running sum of whole rows, which keeps the
// memory access sequential.
void verticalPass(std::vector<float>& data, std::vector<float>& output, std::vector<float>& sums,
                  int width, int height, int radius) {
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    const auto rowAt = [&](int y) {
        return data.data() + static_cast<std::size_t>(std::clamp(y, 0, height - 1)) * width;
    };
    std::fill(sums.begin(), sums.end(), 0.0f);
    for (int k = -radius; k <= radius; ++k) {
        const float* line = rowAt(k);
        for (int x = 0; x < width; ++x) {
            sums[static_cast<std::size_t>(x)] += line[x];
        }
    }
    for (int y = 0; y < height; ++y) {
        float* out = output.data() + static_cast<std::size_t>(y) * width;
        const float* in = rowAt(y + radius + 1);
        const float* gone = rowAt(y - radius);
        for (int x = 0; x < width; ++x) {
            out[x] = sums[static_cast<std::size_t>(x)] * scale;
            sums[static_cast<std::size_t>(x)] += in[x] - gone[x];
        }
    }
    data.swap(output);
}

// Blurs a coverage map with three box passes each way, close to a Gaussian of `sigma`.
void blurCoverage(std::vector<float>& coverage, int width, int height, double sigma) {
    const int box = static_cast<int>(std::round(std::sqrt(4 * sigma * sigma + 1)));
    const int radius = std::max(box / 2, 0);
    if (radius == 0) {
        return;
    }
    std::vector<float> row(static_cast<std::size_t>(width) +
                           2 * (static_cast<std::size_t>(radius) + 1));
    std::vector<float> sums(static_cast<std::size_t>(width));
    std::vector<float> output(coverage.size());
    for (int pass = 0; pass < 3; ++pass) {
        horizontalPass(coverage, row, width, height, radius);
        verticalPass(coverage, output, sums, width, height, radius);
    }
}

// A shadow's blur radius is about two standard deviations of the Gaussian; large blurs are
// made at a reduced resolution, which the smooth scaling hides. The pixels of the layer
// that one pixel of the blurred coverage stands for, each way.
int reductionFor(double sigma) {
    return sigma >= 1.5 ? std::max(2, static_cast<int>(sigma / 2)) : 1;
}

// The smallest rectangle of `layer` outside which every pixel is clear (empty when all are).
QRect inkRect(const QImage& layer) {
    int top = layer.height();
    int bottom = -1;
    int left = layer.width();
    int right = -1;
    for (int y = 0; y < layer.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        // A clear premultiplied pixel is zero in every channel.
        int first = 0;
        while (first < layer.width() && row[first] == 0) {
            ++first;
        }
        if (first == layer.width()) {
            continue;
        }
        int last = layer.width() - 1;
        while (row[last] == 0) {
            --last;
        }
        top = std::min(top, y);
        bottom = y;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    return bottom < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The layer's coverage in [0, 1], each cell the mean alpha of the `reduction` × `reduction`
// pixels it stands for, read only within `ink` (the layer is clear elsewhere). Summed in whole
// numbers, cell by cell, and scaled once: this pass reads the content for every shadow.
void accumulateCoverage(const QImage& layer, const QRect& ink, int reduction, int cellsAcross,
                        std::vector<float>& coverage) {
    if (ink.isEmpty()) {
        return;
    }
    const float share = 1.0f / (255.0f * static_cast<float>(reduction * reduction));
    const int firstCell = ink.left() / reduction;
    const int lastCell = ink.right() / reduction;
    std::vector<std::uint32_t> sums(static_cast<std::size_t>(lastCell - firstCell + 1));
    for (int cellRow = ink.top() / reduction; cellRow * reduction <= ink.bottom(); ++cellRow) {
        std::fill(sums.begin(), sums.end(), 0u);
        const int bottom = std::min((cellRow + 1) * reduction - 1, ink.bottom());
        for (int y = std::max(cellRow * reduction, ink.top()); y <= bottom; ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
            for (int cell = firstCell; cell <= lastCell; ++cell) {
                const int right = std::min((cell + 1) * reduction - 1, ink.right());
                std::uint32_t sum = 0;
                for (int x = std::max(cell * reduction, ink.left()); x <= right; ++x) {
                    sum += static_cast<std::uint32_t>(qAlpha(row[x]));
                }
                sums[static_cast<std::size_t>(cell - firstCell)] += sum;
            }
        }
        float* target = coverage.data() + static_cast<std::size_t>(cellRow) * cellsAcross;
        for (int cell = firstCell; cell <= lastCell; ++cell) {
            target[cell] =
                static_cast<float>(sums[static_cast<std::size_t>(cell - firstCell)]) * share;
        }
    }
}

}  // namespace

void drawWithShadows(QPainter& painter, const QRectF& bounds,
                     const std::function<void(QPainter&)>& draw,
                     const std::vector<Shadow>& shadows) {
    // Everything from the point to the device pixel, including a widget's place in the
    // window it is drawn into and a high-density scale.
    const QTransform device = painter.deviceTransform();
    const double deviceScale = std::sqrt(std::abs(device.determinant()));
    double widest = 0;
    double farthest = 0;
    for (const Shadow& shadow : shadows) {
        widest = std::max(widest, shadow.blur);
        farthest = std::max({farthest, std::abs(shadow.offset.x()), std::abs(shadow.offset.y())});
    }
    const double margin = 3 * widest + 4 + farthest;
    const QRectF box = bounds.adjusted(-margin, -margin, margin, margin);
    QRect deviceRect = device.mapRect(box).toAlignedRect();
    // The reduced-resolution blurs sample the layer on grids that start at whole multiples of
    // every reduction from the device's origin, so a shadow is the same however far beyond
    // the content the layer reaches (unless the reductions share no small grid).
    int grid = 1;
    for (const Shadow& shadow : shadows) {
        grid = std::lcm(grid, reductionFor(shadow.blur * deviceScale / 2));
    }
    if (grid > 64) {
        grid = 1;
    }
    const auto snapped = [grid](int value) {
        return value >= 0 ? value / grid * grid : -((-value + grid - 1) / grid * grid);
    };
    deviceRect.setTopLeft(QPoint(snapped(deviceRect.left()), snapped(deviceRect.top())));
    const QPaintDevice* target = painter.device();
    if (target != nullptr &&
        (target->devType() == QInternal::Image || target->devType() == QInternal::Pixmap)) {
        // An image or pixmap is the whole device, measured in pixels. (A widget is drawn
        // into a larger window surface, so its own size bounds nothing here.)
        deviceRect &= QRect(0, 0, target->width(), target->height());
    }
    if (deviceRect.isEmpty()) {
        for (std::size_t i = 0; i <= shadows.size(); ++i) {
            draw(painter);
        }
        return;
    }

    // The content in its own colours, in device pixels. Drawn text reaches past its line
    // boxes (accents, formulas), so the whole layer is drawn into; only the part with ink is
    // then read and laid over the slide.
    const int width = deviceRect.width();
    const int height = deviceRect.height();
    QImage content(width, height, QImage::Format_ARGB32_Premultiplied);
    content.fill(Qt::transparent);
    {
        QPainter contentPainter(&content);
        contentPainter.setRenderHints(painter.renderHints());
        contentPainter.setTransform(device *
                                    QTransform::fromTranslate(-deviceRect.x(), -deviceRect.y()));
        draw(contentPainter);
    }
    const QRect ink = inkRect(content);
    const auto drawContent = [&] {
        if (!ink.isEmpty()) {
            painter.drawImage(ink.translated(deviceRect.topLeft()), content, ink);
        }
    };

    painter.save();
    // The layers are in device pixels: a world transform that cancels the rest of the way.
    painter.setWorldTransform(device.inverted() * painter.worldTransform());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const Shadow& glow : shadows) {
        const double sigma = glow.blur * deviceScale / 2;
        const int reduction = reductionFor(sigma);
        const int w = (width + reduction - 1) / reduction;
        const int h = (height + reduction - 1) / reduction;
        std::vector<float> coverage(static_cast<std::size_t>(w) * h);
        accumulateCoverage(content, ink, reduction, w, coverage);
        blurCoverage(coverage, w, h, sigma / reduction);

        QImage shadow(w, h, QImage::Format_ARGB32_Premultiplied);
        const QColor rgb = glow.color.toRgb();
        const float alpha = rgb.alphaF();
        const float red = rgb.redF() * 255.0f;
        const float green = rgb.greenF() * 255.0f;
        const float blue = rgb.blueF() * 255.0f;
        for (int y = 0; y < h; ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(shadow.scanLine(y));
            const float* source = coverage.data() + static_cast<std::size_t>(y) * w;
            for (int x = 0; x < w; ++x) {
                const float a = std::clamp(source[x] * alpha, 0.0f, 1.0f);
                row[x] =
                    qRgba(static_cast<int>(red * a + 0.5f), static_cast<int>(green * a + 0.5f),
                          static_cast<int>(blue * a + 0.5f), static_cast<int>(a * 255.0f + 0.5f));
            }
        }
        const QPointF shift = device.map(glow.offset) - device.map(QPointF(0, 0));
        painter.drawImage(QRectF(deviceRect.x() + shift.x(), deviceRect.y() + shift.y(),
                                 w * reduction, h * reduction),
                          shadow);
        drawContent();
    }
    drawContent();
    painter.restore();
}

void drawTextWithGlows(QPainter& painter, const TextFrame& frame, const QPointF& origin,
                       const std::vector<TextGlow>& glows) {
    std::vector<Shadow> shadows;
    shadows.reserve(glows.size());
    for (const TextGlow& glow : glows) {
        shadows.push_back({glow.color, glow.blur, {}});
    }
    // The layers cover the lines, not the whole box: a short title in a wide box leaves most
    // of it empty, and every layer's pixels are blurred and laid over the slide. The lines'
    // height on either side holds what a glyph draws past its advance (an italic's lean).
    const QRectF lines = frame.linesRect();
    const double overhang = lines.height();
    drawWithShadows(
        painter,
        QRectF(origin.x() + lines.x() - overhang, origin.y(), lines.width() + 2 * overhang,
               frame.height()),
        [&](QPainter& p) { frame.draw(p, origin); }, shadows);
}

}  // namespace lumora
