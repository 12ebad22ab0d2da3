// Diagram pictures as terminal output: the half-block text of a diagram's raster and the
// kitty commands of its PNG bytes, both read back and compared with what went in.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QRegularExpression>
#include <QString>

#include "coralith/render/mermaid_renderer.h"
#include "coralith/terminal/half_block_renderer.h"
#include "coralith/terminal/kitty_graphics.h"
#include "tests/support/test_output.h"

namespace coralith {
namespace {

constexpr const char* kChart = "flowchart LR\nA[Plan] --> B{Ready?}\nB -->|yes| C([Ship])";

TEST(TerminalOutputTest, HalfBlockTextOfADiagramRasterShowsEveryPixel) {
    const MermaidRenderer::Rgb canvas{24, 26, 32};
    const auto raster = MermaidRenderer::rgbaRaster(kChart, DiagramTheme(true),
                                                    DiagramSpacing::regular, 96, canvas);
    ASSERT_TRUE(raster);
    std::vector<RGBA> pixels;
    for (std::size_t i = 0; i + 3 < raster->pixels.size(); i += 4) {
        pixels.push_back({raster->pixels[i], raster->pixels[i + 1], raster->pixels[i + 2],
                          raster->pixels[i + 3]});
    }
    const std::string text = HalfBlockRenderer::render(pixels, raster->width, raster->height,
                                                       RGBA{canvas.r, canvas.g, canvas.b, 255});

    // Read the text back into a picture: every cell is one upper and one lower pixel.
    const QStringList rows = QString::fromStdString(text).split(u'\n');
    ASSERT_EQ(rows.size(), raster->height / 2);
    const QRegularExpression cell(
        QStringLiteral("\x1b\\[38;2;(\\d+);(\\d+);(\\d+);48;2;(\\d+);(\\d+);(\\d+)m\u2580"));
    QImage shown(raster->width, raster->height, QImage::Format_RGB32);
    for (int row = 0; row < rows.size(); ++row) {
        ASSERT_TRUE(rows[row].endsWith(QStringLiteral("\x1b[0m")));
        int x = 0;
        for (auto match = cell.globalMatch(rows[row]); match.hasNext(); ++x) {
            const auto m = match.next();
            ASSERT_LT(x, raster->width);
            shown.setPixel(
                x, 2 * row,
                qRgb(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()));
            shown.setPixel(
                x, 2 * row + 1,
                qRgb(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt()));
        }
        ASSERT_EQ(x, raster->width) << "row " << row;
    }
    int differing = 0;
    for (int y = 0; y < raster->height; ++y) {
        for (int x = 0; x < raster->width; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * raster->width + x) * 4;
            differing += shown.pixel(x, y) !=
                         qRgb(raster->pixels[at], raster->pixels[at + 1], raster->pixels[at + 2]);
        }
    }
    EXPECT_EQ(differing, 0);
    shown.scaled(shown.size() * 6, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .save(QString::fromStdString(lumora::testing::outputPath("half_block_flowchart.png")));
}

TEST(TerminalOutputTest, KittyCommandsCarryTheDiagramPng) {
    const auto png = MermaidRenderer::pngData(kChart, DiagramTheme(false), DiagramSpacing::regular);
    ASSERT_TRUE(png);
    const std::string commands =
        KittyGraphics::encode(std::span(reinterpret_cast<const std::uint8_t*>(png->constData()),
                                        static_cast<std::size_t>(png->size())),
                              4096);
    QByteArray payload;
    std::size_t start = 0;
    int count = 0;
    while (start < commands.size()) {
        const std::size_t end = commands.find("\x1b\\", start);
        ASSERT_NE(end, std::string::npos);
        const std::string command = commands.substr(start, end - start);
        const std::size_t semicolon = command.find(';');
        const std::string control = command.substr(0, semicolon);
        const bool last = end + 2 == commands.size();
        EXPECT_EQ(control,
                  std::string(count == 0 ? "\x1b_Gf=100,a=T,m=" : "\x1b_Gm=") + (last ? "0" : "1"));
        const std::string piece = command.substr(semicolon + 1);
        EXPECT_TRUE(last ? piece.size() <= 4096 : piece.size() == 4096);
        payload += QByteArray::fromStdString(piece);
        start = end + 2;
        ++count;
    }
    EXPECT_GT(count, 1);
    EXPECT_EQ(QByteArray::fromBase64(payload), *png);
}

}  // namespace
}  // namespace coralith
