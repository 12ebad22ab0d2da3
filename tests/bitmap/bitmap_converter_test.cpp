// The converter: grid sizes, the order of its refusals, dithers on flat grey, alpha, and a
// contact sheet of a painted scene through every palette and dither for the eye.
#include "bitmap/bitmap_converter.h"
#include "tests/support/test_output.h"

#include <QColorSpace>
#include <QCryptographicHash>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <gtest/gtest.h>

#include <set>

namespace lumora {
namespace {

using Case = BitmapConversionError::Case;
constexpr auto kFormat = QImage::Format_RGBA8888_Premultiplied;

QImage flat(int width, int height, QColor color) {
    QImage image(width, height, kFormat);
    image.fill(color);
    image.setColorSpace(QColorSpace::SRgb);
    return image;
}

std::optional<Case> refusal(const QImage& image, const BitmapPalette& palette, int pixelSize,
                            BitmapAdjustments adjustments = {}) {
    try {
        BitmapConverter::render(image, palette, pixelSize, BitmapDitherMode::none, adjustments);
    } catch (const BitmapConversionError& error) {
        return error.errorCase();
    }
    return std::nullopt;
}

TEST(BitmapConverter, GridAndResultSizes) {
    const QImage image = flat(10, 7, Qt::red);
    const auto& pico = BitmapPalette::pico8();
    EXPECT_EQ(BitmapConverter::renderPixelGrid(image, pico, 4, BitmapDitherMode::none, {}).size(),
              QSize(3, 2));
    EXPECT_EQ(BitmapConverter::render(image, pico, 4, BitmapDitherMode::none, {}).size(),
              QSize(10, 7));
    EXPECT_EQ(BitmapConverter::renderPixelGrid(image, pico, 1, BitmapDitherMode::none, {}).size(),
              QSize(10, 7));
}

TEST(BitmapConverter, RefusalsInOrder) {
    const QImage image = flat(4, 4, Qt::gray);
    const BitmapPalette empty = BitmapPalette::custom({});
    BitmapPalette oneBW = BitmapPalette::blackAndWhite();
    oneBW.colors.resize(1);
    const BitmapAdjustments bad{3, 1, 1};
    EXPECT_EQ(refusal(image, empty, 0, bad), Case::invalidPixelSize);
    EXPECT_EQ(refusal(image, empty, 1, bad), Case::invalidAdjustments);
    EXPECT_EQ(refusal(image, empty, 1), Case::emptyPalette);
    EXPECT_EQ(refusal(image, oneBW, 1), Case::emptyPalette);
    EXPECT_EQ(refusal(QImage(), BitmapPalette::pico8(), 1), Case::bitmapCreationFailed);
    BitmapPalette emptyOriginal = BitmapPalette::original();
    EXPECT_EQ(refusal(image, emptyOriginal, 1), std::nullopt);
    EXPECT_EQ(BitmapConversionError(Case::invalidPixelSize).localizedDescription(),
              QStringLiteral("O tamanho do pixel deve ser maior que zero."));
    EXPECT_EQ(BitmapConversionError(Case::emptyPalette).localizedDescription(),
              QStringLiteral("A paleta precisa conter ao menos uma cor."));
}

TEST(BitmapConverter, DithersOnFlatGrey) {
    const QImage grey = flat(16, 16, QColor(128, 128, 128));
    const auto colours = [](const QImage& image) {
        std::set<QRgb> seen;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                seen.insert(image.pixel(x, y));
            }
        }
        return seen;
    };
    const auto& bw = BitmapPalette::blackAndWhite();
    const std::set<QRgb> blackAndWhite{qRgb(0, 0, 0), qRgb(255, 255, 255)};
    EXPECT_EQ(colours(BitmapConverter::render(grey, bw, 1, BitmapDitherMode::none, {})),
              std::set<QRgb>{qRgb(0, 0, 0)});
    EXPECT_EQ(colours(BitmapConverter::render(grey, bw, 1, BitmapDitherMode::floydSteinberg, {})),
              blackAndWhite);
    EXPECT_EQ(colours(BitmapConverter::render(grey, bw, 1, BitmapDitherMode::bayer4x4, {})),
              blackAndWhite);
    // The original palette gets neither dither nor mapping.
    for (const auto mode : {BitmapDitherMode::bayer4x4, BitmapDitherMode::floydSteinberg}) {
        EXPECT_EQ(BitmapConverter::render(grey, BitmapPalette::original(), 1, mode, {}), grey);
    }
}

TEST(BitmapConverter, KeepsAlphaAndOpaqueValues) {
    QImage image(3, 1, kFormat);
    image.setPixelColor(0, 0, QColor(0, 0, 0, 0));
    image.setPixelColor(1, 0, QColor(200, 100, 50, 128));
    image.setPixelColor(2, 0, QColor(17, 99, 203));
    for (const auto mode :
         {BitmapDitherMode::none, BitmapDitherMode::bayer4x4, BitmapDitherMode::floydSteinberg}) {
        for (const BitmapPalette* palette :
             {&BitmapPalette::nes(), &BitmapPalette::pico8(), &BitmapPalette::original()}) {
            const QImage result = BitmapConverter::render(image, *palette, 1, mode, {});
            EXPECT_EQ(result.constScanLine(0)[0 * 4 + 3], 0);
            EXPECT_EQ(qAlpha(result.pixel(0, 0)), 0);
            EXPECT_EQ(result.pixel(0, 0), 0u);
            EXPECT_EQ(result.constScanLine(0)[1 * 4 + 3], 128);
        }
    }
    const QImage kept =
        BitmapConverter::render(image, BitmapPalette::original(), 1, BitmapDitherMode::none, {});
    EXPECT_EQ(kept.pixel(2, 0), qRgb(17, 99, 203));
}

TEST(BitmapConverter, ErrorSpreadsOnlyInsideTheGrid) {
    // A single column: the error can go only down, and nothing breaks at the edges.
    const QImage column = flat(1, 8, QColor(128, 128, 128));
    const QImage row = flat(8, 1, QColor(128, 128, 128));
    for (const QImage& image : {column, row}) {
        const QImage result = BitmapConverter::render(image, BitmapPalette::blackAndWhite(), 1,
                                                      BitmapDitherMode::floydSteinberg, {});
        int white = 0;
        for (int y = 0; y < result.height(); ++y) {
            for (int x = 0; x < result.width(); ++x) {
                white += result.pixel(x, y) == qRgb(255, 255, 255);
            }
        }
        EXPECT_EQ(white, 4);  // 128 against 0/255: every other cell flips
    }
}

TEST(BitmapConverter, CancellationAndBlocks) {
    CancellationSource source;
    source.cancel();
    EXPECT_THROW(BitmapConverter::render(flat(4, 4, Qt::red), BitmapPalette::pico8(), 1,
                                         BitmapDitherMode::none, {}, source.token()),
                 CancellationError);
    QImage grid(3, 2, kFormat);
    for (int i = 0; i < 6; ++i) {
        grid.setPixelColor(i % 3, i / 3, QColor(i * 40, 0, 0));
    }
    // Each output pixel is the one grid pixel under its centre: blocks of 3 or 4.
    const QImage big = BitmapConverter::upscale(grid, 10, 7);
    ASSERT_EQ(big.size(), QSize(10, 7));
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 10; ++x) {
            ASSERT_EQ(big.pixel(x, y), grid.pixel((2 * x + 1) * 3 / 20, (2 * y + 1) * 2 / 14))
                << x << "," << y;
        }
    }
}

// A painted landscape with soft gradients, a transparent corner and a grey ramp: enough
// tones for every palette and dither to show its character.
QImage scene() {
    QImage image(360, 240, kFormat);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 160);
    sky.setColorAt(0, QColor(30, 60, 140));
    sky.setColorAt(1, QColor(250, 170, 120));
    painter.fillRect(0, 0, 360, 170, sky);
    QRadialGradient sun(250, 120, 40);
    sun.setColorAt(0, QColor(255, 250, 200));
    sun.setColorAt(1, QColor(255, 140, 60, 0));
    painter.setBrush(sun);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(250, 120), 40, 40);
    QLinearGradient hill(0, 130, 0, 240);
    hill.setColorAt(0, QColor(70, 140, 60));
    hill.setColorAt(1, QColor(20, 50, 25));
    painter.setBrush(hill);
    painter.drawEllipse(QRectF(-80, 140, 300, 200));
    painter.setBrush(QColor(40, 90, 45));
    painter.drawEllipse(QRectF(150, 160, 320, 180));
    painter.setBrush(QColor(200, 40, 60));
    painter.drawRect(QRectF(60, 150, 40, 30));
    painter.setBrush(QColor(120, 70, 40));
    painter.drawRect(QRectF(70, 165, 12, 15));
    QLinearGradient ramp(0, 0, 360, 0);
    ramp.setColorAt(0, Qt::black);
    ramp.setColorAt(1, Qt::white);
    painter.fillRect(0, 220, 360, 20, ramp);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillRect(0, 0, 30, 30, Qt::transparent);
    return image;
}

TEST(BitmapConverter, ContactSheetOfPalettesAndDithers) {
    const QImage source = scene();
    std::vector<BitmapPalette> palettes = BitmapPalette::all();
    palettes.push_back(BitmapPalette::custom(BitmapPalette::defaultCustomColors()));
    const BitmapDitherMode modes[] = {BitmapDitherMode::none, BitmapDitherMode::bayer4x4,
                                      BitmapDitherMode::floydSteinberg};
    QImage sheet(3 * source.width(), int(palettes.size()) * source.height(), kFormat);
    sheet.fill(QColor(255, 0, 255));
    QPainter painter(&sheet);
    for (std::size_t p = 0; p < palettes.size(); ++p) {
        for (int m = 0; m < 3; ++m) {
            const QImage result =
                BitmapConverter::render(source, palettes[p], 2, modes[m], {0.2f, 1.1f, 1});
            ASSERT_EQ(result.size(), source.size());
            painter.drawImage(m * source.width(), int(p) * source.height(), result);
        }
    }
    painter.end();
    EXPECT_TRUE(sheet.save(QString::fromStdString(testing::outputPath("palettes-by-dither.png"))));
}

}  // namespace
}  // namespace lumora

namespace lumora {
namespace {

// Colours and alphas from a fixed formula: ramps, flat runs, transparent and partly
// transparent pixels, so every branch of the mapping and the dithers is taken.
QImage mixedFixture() {
    QImage image(97, 61, QImage::Format_RGBA8888_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        auto* pixel = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x, pixel += 4) {
            const int alpha = y < 40 ? 255 : (x * 37 + y * 11) % 256;
            const int r = (x * 255) / 96, g = (y * 255) / 60, b = (x * y * 7 + (x ^ y)) % 256;
            pixel[0] = premultiplied(x % 13 == 0 ? 128 : r, alpha);
            pixel[1] = premultiplied(g, alpha);
            pixel[2] = premultiplied(b, alpha);
            pixel[3] = std::uint8_t(alpha);
        }
    }
    return image;
}

// The grids of the fixture through several palettes and every dither, fingerprinted. The
// fingerprints were taken from the plain full search before the mapping learned to
// remember colours and search small palettes in bulk: faster, never different.
TEST(BitmapConverter, MappingResultsStayExactlyTheSame) {
    const QImage image = mixedFixture();
    BitmapAdjustments tones;
    tones.exposure = 0.3f;
    tones.gamma = 1.2f;
    const auto custom = BitmapPalette::custom(*BitmapPalette::parseCustomColors(
        QStringLiteral("#000000, #020202, #FF0000, #00FF00, #0000FF, #808080")));
    const std::vector<BitmapPalette> palettes = {BitmapPalette::pico8(),
                                                 BitmapPalette::nes(),
                                                 BitmapPalette::gameBoy(),
                                                 BitmapPalette::doom(),
                                                 BitmapPalette::blackAndWhite(),
                                                 BitmapPalette::grayscale(),
                                                 custom};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const BitmapPalette& palette : palettes) {
        for (const auto dither : {BitmapDitherMode::none, BitmapDitherMode::bayer4x4,
                                  BitmapDitherMode::floydSteinberg}) {
            for (const int pixelSize : {1, 3}) {
                const QImage grid =
                    BitmapConverter::renderPixelGrid(image, palette, pixelSize, dither, tones);
                for (int y = 0; y < grid.height(); ++y) {
                    hash.addData(QByteArrayView(
                        reinterpret_cast<const char*>(grid.constScanLine(y)), grid.width() * 4));
                }
            }
        }
    }
    EXPECT_EQ(hash.result().toHex().toStdString(),
              "0112c6f42cea61f944f7a36369715cd8bb41251801d5a247bcb6749b8c244879");
}

}  // namespace
}  // namespace lumora
