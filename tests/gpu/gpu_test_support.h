// Shared pieces of the renderer tests: a slide-like picture to run effects over, a renderer
// reading the shaders of the source tree, and helpers to look at what was drawn.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QStringList>

#include "gpu/crt_renderer.h"
#include "look/visual_palette.h"
#include "platform/defaults.h"
#include "tests/support/test_output.h"

#include <gtest/gtest.h>

#include <memory>

namespace lumora::testing {

// A dark slide with a title, a bullet list, a bright block and a colour ramp, so that both
// dark-area effects and bright-area effects have something to work on.
inline QImage sampleSlide(QSize size = {640, 360}) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(8, 12, 11));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = size.height() / 360.0;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(static_cast<int>(34 * s));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(45, 212, 168));
    painter.drawText(QRectF(40 * s, 30 * s, 560 * s, 50 * s), QStringLiteral("Tela de fósforo"));
    font.setPixelSize(static_cast<int>(20 * s));
    font.setBold(false);
    painter.setFont(font);
    painter.setPen(QColor(230, 235, 230));
    const QStringList lines = {QStringLiteral("• Efeitos na GPU"), QStringLiteral("• Transições"),
                               QStringLiteral("• Moldura do monitor")};
    for (int i = 0; i < lines.size(); ++i) {
        painter.drawText(QPointF(50 * s, (120 + i * 34) * s), lines[i]);
    }
    painter.fillRect(QRectF(420 * s, 110 * s, 160 * s, 100 * s), QColor(240, 180, 40));
    for (int x = 0; x < size.width(); ++x) {
        painter.setPen(QColor::fromHsvF(static_cast<float>(x) / size.width(), 0.8f, 0.9f));
        painter.drawLine(x, static_cast<int>(300 * s), x, static_cast<int>(330 * s));
    }
    return image;
}

inline std::unique_ptr<CRTRenderer> makeRenderer(RendererOptions options = {}) {
    if (options.shaderFolder.isEmpty()) {
        options.shaderFolder = QStringLiteral(LUMORA_SOURCE_RESOURCES "/shaders");
    }
    if (!options.defaults) {
        options.defaults = std::make_shared<MemoryDefaults>();
    }
    return std::make_unique<CRTRenderer>(options);
}

inline ShaderPass makePass(CRTEffect effect, double intensity = 1.0, KnobSettings settings = {}) {
    return ShaderPass{QUuid::createUuid(), effect, true, intensity, std::move(settings)};
}

// Side by side in rows of `columns`, each cell labelled, for a reviewer to look at.
inline QImage contactSheet(const std::vector<std::pair<QString, QImage>>& cells, int columns) {
    if (cells.empty()) {
        return {};
    }
    const QSize cell = cells.front().second.size();
    const int rows = (static_cast<int>(cells.size()) + columns - 1) / columns;
    QImage sheet(cell.width() * columns, (cell.height() + 18) * rows,
                 QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::black);
    QPainter painter(&sheet);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    painter.setFont(font);
    painter.setPen(Qt::white);
    for (size_t i = 0; i < cells.size(); ++i) {
        const int x = static_cast<int>(i) % columns * cell.width();
        const int y = static_cast<int>(i) / columns * (cell.height() + 18);
        painter.drawText(QPointF(x + 4, y + 14), cells[i].first);
        painter.drawImage(QPointF(x, y + 18), cells[i].second.scaled(cell));
    }
    return sheet;
}

// How far two images of one size differ: the mean absolute channel difference, 0…255.
inline double meanDifference(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (x.size() != y.size()) {
        return 255;
    }
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const uchar* p = x.constScanLine(row);
        const uchar* q = y.constScanLine(row);
        for (int i = 0; i < x.width() * 4; ++i) {
            sum += std::abs(p[i] - q[i]);
        }
    }
    return sum / (x.width() * x.height() * 4.0);
}

inline bool sameBytes(const QImage& a, const QImage& b) {
    return a.convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
           b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace lumora::testing
