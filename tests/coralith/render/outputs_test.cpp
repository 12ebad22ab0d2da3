#include <algorithm>

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "coralith/render/mermaid_renderer.h"
#include "render_fixtures.h"

namespace coralith {
namespace {

using MermaidRenderer::raster;

QImage bitmap(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

TEST(RasterTest, SizesFollowTheAspectWithinLimits) {
    EXPECT_FALSE(raster(bitmap(10, 10), 0, {}));
    EXPECT_FALSE(raster(bitmap(10, 10), 4097, {}));
    const auto square = raster(bitmap(10, 10), 4096, {});
    ASSERT_TRUE(square);
    EXPECT_EQ(square->height, 4096);
    const auto wide = raster(bitmap(200, 100), 101, {});
    EXPECT_EQ(wide->width, 101);
    EXPECT_EQ(wide->height, 52);
    EXPECT_EQ(raster(bitmap(1000, 1), 100, {})->height, 2);
    EXPECT_FALSE(raster(bitmap(100, 5000), 100, {}));
    EXPECT_EQ(wide->pixels.size(), 101u * 52 * 4);
}

TEST(RasterTest, BackgroundShowsThroughAndTopRowComesFirst) {
    QImage picture = bitmap(10, 10);
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 5; ++y) {
            picture.setPixel(x, y, qRgba(0, 0, 255, 255));
        }
    }
    const auto result = raster(picture, 10, {255, 0, 0});
    ASSERT_TRUE(result);
    const auto pixel = [&](int x, int y) {
        const std::size_t at = (static_cast<std::size_t>(y) * 10 + x) * 4;
        return std::vector<int>(result->pixels.begin() + at, result->pixels.begin() + at + 4);
    };
    EXPECT_EQ(pixel(3, 0), (std::vector<int>{0, 0, 255, 255}));
    EXPECT_EQ(pixel(3, 9), (std::vector<int>{255, 0, 0, 255}));
}

TEST(OutputsTest, PngAndRasterOfASource) {
    const DiagramTheme theme(false);
    const auto png = MermaidRenderer::pngData(testing::kBudgetPie, theme, DiagramSpacing::regular);
    ASSERT_TRUE(png);
    QImage decoded;
    ASSERT_TRUE(decoded.loadFromData(*png, "PNG"));
    const auto image = MermaidRenderer::image(testing::kBudgetPie, theme, DiagramSpacing::regular);
    EXPECT_EQ(decoded.width(), static_cast<int>(std::ceil(image->size().width * 2)));
    EXPECT_FALSE(MermaidRenderer::pngData("nonsense", theme, DiagramSpacing::regular));
    const auto rgba = MermaidRenderer::rgbaRaster(testing::kBudgetPie, theme,
                                                  DiagramSpacing::regular, 300, {255, 255, 255});
    ASSERT_TRUE(rgba);
    EXPECT_EQ(rgba->width, 300);
    EXPECT_EQ(rgba->height % 2, 0);
}

TEST(OutputsTest, PngKeepsEveryPixel) {
    // Transparent, faint, half and opaque pixels, repeated rows and rows that change; the
    // tall bitmap is deflated in several pieces joined into one stream.
    for (const QSize size : {QSize(37, 9), QSize(401, 2053)}) {
        QImage bitmap(size, QImage::Format_ARGB32_Premultiplied);
        bitmap.fill(Qt::transparent);
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                const int alpha = (x * 7 + (y / 5) * 3) % 256;
                bitmap.setPixelColor(x, y, QColor(200, (x * 13) % 256, y % 9 == 5 ? 9 : 90, alpha));
            }
        }
        const auto png = MermaidRenderer::encodePNG(bitmap);
        ASSERT_TRUE(png);
        QImage decoded;
        ASSERT_TRUE(decoded.loadFromData(*png, "PNG"));
        ASSERT_EQ(decoded.size(), bitmap.size());
        decoded = decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        int wrong = 0;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                // Straight RGBA premultiplied again is the bitmap's pixel, up to rounding.
                const QRgb got = reinterpret_cast<const QRgb*>(decoded.constScanLine(y))[x];
                const QRgb want = reinterpret_cast<const QRgb*>(bitmap.constScanLine(y))[x];
                const int off = std::max({std::abs(qRed(got) - qRed(want)),
                                          std::abs(qGreen(got) - qGreen(want)),
                                          std::abs(qBlue(got) - qBlue(want))});
                if (qAlpha(got) != qAlpha(want) || off > 1) {
                    ADD_FAILURE_AT(__FILE__, __LINE__)
                        << size.height() << " rows: " << x << "," << y;
                    if (++wrong == 10) {
                        return;
                    }
                }
            }
        }
    }
    EXPECT_FALSE(MermaidRenderer::encodePNG(QImage()));
}

TEST(OutputsTest, BitmapIsLoweredBelow4096Pixels) {
    const DiagramImage wide({3000, 100}, std::make_shared<const DrawFunction>([](QPainter&) {}),
                            std::nullopt);
    const QImage lowered = MermaidRenderer::outputBitmap(wide);
    EXPECT_LE(lowered.width(), 4096);
    EXPECT_GE(lowered.width(), 4095);
}

TEST(OutputsTest, PdfPageIsTheExactCanvasWithoutDocumentInformation) {
    const DiagramTheme theme(false);
    const std::string source = "---\ntitle: Budget review\n---\nflowchart LR\nA[Plan]-->B[Ship]";
    const auto pdf = MermaidRenderer::pdfData(source, theme, DiagramSpacing::regular);
    ASSERT_TRUE(pdf);
    const auto image = MermaidRenderer::image(source, theme, DiagramSpacing::regular);
    const QString text = QString::fromLatin1(*pdf);
    const QRegularExpression box(R"(/MediaBox\s*\[\s*0\s+0\s+([0-9.]+)\s+([0-9.]+)\s*\])");
    const auto match = box.match(text);
    ASSERT_TRUE(match.hasMatch());
    EXPECT_NEAR(match.captured(1).toDouble(), image->size().width, 1e-4);
    EXPECT_NEAR(match.captured(2).toDouble(), image->size().height, 1e-4);
    EXPECT_FALSE(text.contains("/Title"));
    EXPECT_FALSE(text.contains("/Creator"));
    EXPECT_EQ(text.count("/Type /Page\n") + text.count("/Type /Page "), 1);
    EXPECT_FALSE(MermaidRenderer::pdfData("nonsense", theme, DiagramSpacing::regular));
}

}  // namespace
}  // namespace coralith
