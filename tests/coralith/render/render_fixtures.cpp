#include "render_fixtures.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include <QPainter>

#include "coralith/render/diagram_text.h"
#include "coralith/render/drawn_bounds.h"
#include "tests/support/test_output.h"

namespace coralith::testing {

DiagramTheme slideTheme() {
    return DiagramTheme(ThemeColor::rgb8(120, 255, 140), ThemeColor::rgb8(120, 255, 140, 0.7),
                        ThemeColor::rgb8(120, 255, 140, 0.45), ThemeColor::rgb8(8, 20, 10),
                        ThemeColor::rgb8(255, 176, 0), ThemeColor::rgb8(120, 255, 140, 0.2), true,
                        {ThemeColor::rgb8(120, 255, 140), ThemeColor::rgb8(255, 176, 0),
                         ThemeColor::rgb8(80, 200, 255)});
}

QImage drawn(double width, double height, double scale,
             const std::function<void(QPainter&)>& paint) {
    QImage image(static_cast<int>(std::ceil(width * scale)),
                 static_cast<int>(std::ceil(height * scale)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(2835);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    paint(painter);
    return image;
}

int alphaAt(const QImage& image, double scale, double x, double y) {
    return qAlpha(image.pixel(static_cast<int>(x * scale), static_cast<int>(y * scale)));
}

QColor colorAt(const QImage& image, double scale, double x, double y) {
    return image.pixelColor(static_cast<int>(x * scale), static_cast<int>(y * scale)).toRgb();
}

void expectNear(const QColor& actual, const QColor& expected, int tolerance) {
    EXPECT_NEAR(actual.red(), expected.red(), tolerance);
    EXPECT_NEAR(actual.green(), expected.green(), tolerance);
    EXPECT_NEAR(actual.blue(), expected.blue(), tolerance);
    EXPECT_NEAR(actual.alpha(), expected.alpha(), 3);
}

std::string pictureFault(const DiagramImage& picture) {
    const Size canvas = picture.size();
    const auto ink =
        DiagramRenderer::drawnBounds([&](QPainter& painter) { picture.paint(painter); });
    const std::string size = std::to_string(canvas.width) + " × " + std::to_string(canvas.height);
    if (!ink)
        return "no ink on " + size;
    if (std::min(canvas.width, canvas.height) < 40)
        return "a side under 40 px: " + size;
    if (!within(*ink, Rect{0, 0, canvas.width, canvas.height}.outset(-2, -2)))
        return "ink " + std::to_string(ink->minX()) + ", " + std::to_string(ink->minY()) + " to " +
               std::to_string(ink->maxX()) + ", " + std::to_string(ink->maxY()) +
               " past the border of " + size;
    return {};
}

std::string savePicture(const QImage& image, const std::string& name) {
    const std::string path = lumora::testing::outputPath(name);
    image.save(QString::fromStdString(path));
    return path;
}

namespace {

FontWeight drawnWeight(RenderScene::FontWeight weight) {
    switch (weight) {
        case RenderScene::FontWeight::regular:
            return FontWeight::regular;
        case RenderScene::FontWeight::medium:
            return FontWeight::medium;
        case RenderScene::FontWeight::semibold:
            break;
    }
    return FontWeight::semibold;
}

}  // namespace

Rect textFrame(const RenderScene::Text& text) {
    const Size box = DiagramRenderer::measure(text.string, text.fontSize, drawnWeight(text.weight));
    const double c = std::abs(std::cos(text.rotation));
    const double s = std::abs(std::sin(text.rotation));
    return Rect::centeredAt(text.center,
                            {box.width * c + box.height * s, box.width * s + box.height * c});
}

bool within(const Rect& frame, const Rect& area) {
    constexpr double kSlack = 0.5;
    return frame.minX() >= area.minX() - kSlack && frame.minY() >= area.minY() - kSlack &&
           frame.maxX() <= area.maxX() + kSlack && frame.maxY() <= area.maxY() + kSlack;
}

}  // namespace coralith::testing
