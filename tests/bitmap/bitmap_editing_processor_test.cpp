// Settings validity and coding, and the still-image processor: working sizes, orientation,
// limits read from the header before decoding, cut files and the settings gate.
#include "bitmap/bitmap_editing_processor.h"
#include "platform/ai_error.h"

#include <QBuffer>
#include <QImageWriter>
#include <QtEndian>

#include <gtest/gtest.h>

namespace lumora {
namespace {

namespace P = BitmapEditingProcessor;

const QString kCannotOpen = QStringLiteral("Não foi possível abrir esta imagem para edição.");
const QString kPreviewLimits = QStringLiteral(
    "A prévia original precisa de uma imagem completa com até 64 MB e 64 milhões de pixels.");
const QString kCheckSettings =
    QStringLiteral("Confira o tamanho do pixel e as cores da paleta personalizada.");

QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    EXPECT_TRUE(writer.write(image));
    return bytes;
}

QImage halves(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < height / 2; ++y) {
        std::fill_n(reinterpret_cast<QRgb*>(image.scanLine(y)), width, qRgb(255, 0, 0));
    }
    return image;
}

quint32 crc32(const QByteArray& bytes) {
    quint32 crc = 0xFFFFFFFF;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320 & (0u - (crc & 1)));
        }
    }
    return ~crc;
}

// A PNG whose header claims width × height, with one tiny chunk of data: refused or not
// from its header alone.
QByteArray claimedPNG(quint32 width, quint32 height) {
    QByteArray ihdr("IHDR");
    char numbers[8];
    qToBigEndian(width, numbers);
    qToBigEndian(height, numbers + 4);
    ihdr.append(numbers, 8).append("\x08\x02\x00\x00\x00", 5);
    char crc[4];
    qToBigEndian(crc32(ihdr), crc);
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    png.append("\0\0\0\x0d", 4).append(ihdr).append(crc, 4);
    png.append("\0\0\0\0IEND\xae\x42\x60\x82", 12);
    return png;
}

// A JPEG with an EXIF orientation 6: stored landscape, shown turned a quarter clockwise.
QByteArray turnedJPEG(const QImage& stored) {
    QByteArray jpeg = encoded(stored, "jpeg");
    const QByteArray tiff("MM\0*\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\x06\0\0\0\0\0\0", 26);
    const QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray app1("\xFF\xE1", 2);
    app1.append(char((body.size() + 2) >> 8)).append(char((body.size() + 2) & 0xFF));
    jpeg.insert(2, app1 + body);
    return jpeg;
}

QString refusal(const std::function<void()>& call) {
    try {
        call();
    } catch (const AIError& error) {
        return error.message();
    }
    return {};
}

TEST(BitmapEditingSettings, ValidityAndCoding) {
    const BitmapEditingSettings defaults;
    EXPECT_TRUE(defaults.isValid());
    EXPECT_EQ(defaults.customColorsText, QStringLiteral("#101820, #335C67, #E09F3E, #FFF3B0"));
    auto with = [](auto change) {
        BitmapEditingSettings settings;
        change(settings);
        return settings.isValid();
    };
    EXPECT_TRUE(with([](auto& s) { s.pixelSize = 40; }));
    EXPECT_FALSE(with([](auto& s) { s.pixelSize = 41; }));
    EXPECT_FALSE(with([](auto& s) { s.pixelSize = 0; }));
    EXPECT_FALSE(with([](auto& s) { s.maxDimension = 3000; }));
    EXPECT_FALSE(with([](auto& s) { s.paletteID = QStringLiteral("nowhere"); }));
    EXPECT_FALSE(with([](auto& s) {
        s.paletteID = QStringLiteral("custom");
        s.customColorsText = QStringLiteral("#000000");
    }));
    EXPECT_FALSE(with([](auto& s) { s.customColorsText = QString(513, u'a'); }));
    EXPECT_FALSE(with([](auto& s) { s.adjustments.gamma = 3; }));

    BitmapEditingSettings changed;
    changed.paletteID = QStringLiteral("pico8");
    changed.dither = BitmapDitherMode::bayer4x4;
    changed.adjustments = {0.1f, 1.2f, 0.7f};
    changed.pixelSize = 6;
    for (const BitmapEditingSettings& settings : {defaults, changed}) {
        EXPECT_EQ(BitmapEditingSettings::decode(settings.encode()), settings);
    }
    EXPECT_EQ(base::json::write(changed.encode()).value(),
              R"({"adjustments":{"contrast":1.2,"exposure":0.1,"gamma":0.7},)"
              R"("customColorsText":"#101820, #335C67, #E09F3E, #FFF3B0","dither":"bayer4x4",)"
              R"("maxDimension":2048,"paletteID":"pico8","pixelSize":6})");
    auto missing = defaults.encode();
    missing.erase("maxDimension");
    EXPECT_FALSE(BitmapEditingSettings::decode(missing));
    auto wrongKind = defaults.encode();
    wrongKind["pixelSize"] = "1";
    EXPECT_FALSE(BitmapEditingSettings::decode(wrongKind));
    auto badDither = defaults.encode();
    badDither["dither"] = "Bayer4x4";
    EXPECT_FALSE(BitmapEditingSettings::decode(badDither));
}

TEST(BitmapEditingProcessor, DecodesAtTheWorkingSize) {
    EXPECT_EQ(P::decode(encoded(halves(6000, 4000), "png"), 2048).size(), QSize(2048, 1365));
    EXPECT_EQ(P::decode(encoded(halves(800, 600), "png"), 2048).size(), QSize(800, 600));
    // Stored 64 × 32 with the red half on top, shown turned: 32 × 64, red on the right.
    const QImage upright = P::decode(turnedJPEG(halves(64, 32)), 1024);
    ASSERT_EQ(upright.size(), QSize(32, 64));
    EXPECT_GT(qRed(upright.pixel(28, 32)), 200);
    EXPECT_GT(qBlue(upright.pixel(3, 32)), 200);

    QByteArray exact = encoded(halves(8, 8), "png");
    exact.append(QByteArray(64'000'000 - exact.size(), '\0'));
    EXPECT_EQ(P::decode(exact, 1024).size(), QSize(8, 8));
    exact.append('\0');
    EXPECT_EQ(refusal([&] { P::decode(exact, 1024); }), kCannotOpen);
    const QByteArray small = encoded(halves(8, 8), "png");
    for (const int size : {0, 4097}) {
        EXPECT_EQ(refusal([&] { P::decode(small, size); }), kCannotOpen);
    }
    // A huge canvas in a tiny file is refused from its header, before any decoding.
    EXPECT_EQ(refusal([&] { P::decode(claimedPNG(30'000, 30'000), 2048); }), kCannotOpen);
    EXPECT_EQ(refusal([&] { P::decode(QByteArray("not an image"), 2048); }), kCannotOpen);
}

TEST(BitmapEditingProcessor, PreviewNeedsAWholeImageWithinLimits) {
    const QByteArray jpeg = encoded(halves(40, 30), "jpeg");
    EXPECT_EQ(P::preview(jpeg).size(), QSize(40, 30));
    EXPECT_EQ(P::preview(turnedJPEG(halves(40, 30))).size(), QSize(30, 40));
    const QByteArray png = encoded(halves(40, 30), "png");
    for (const QByteArray& bad : {jpeg.left(jpeg.size() / 2), png.left(png.size() - 20),
                                  claimedPNG(8001, 8000), QByteArray("junk")}) {
        EXPECT_EQ(refusal([&] { P::preview(bad); }), kPreviewLimits);
    }
    CancellationSource source;
    source.cancel();
    EXPECT_THROW(P::preview(png, source.token()), CancellationError);
}

TEST(BitmapEditingProcessor, RendersPNGAtTheWorkingSize) {
    BitmapEditingSettings settings;
    settings.paletteID = QStringLiteral("pico8");
    settings.pixelSize = 8;
    settings.maxDimension = 1024;
    const QByteArray bytes = P::render(encoded(halves(3000, 1500), "png"), settings);
    QImage result;
    ASSERT_TRUE(result.loadFromData(bytes, "png"));
    EXPECT_EQ(result.size(), QSize(1024, 512));
    EXPECT_EQ(result.pixel(0, 0), qRgb(0xFF, 0x00, 0x4D));  // red → PICO-8 red

    settings.maxDimension = 3000;
    EXPECT_EQ(refusal([&] { P::render(QByteArray(), settings); }), kCheckSettings);
    settings.maxDimension = 1024;
    CancellationSource source;
    source.cancel();
    EXPECT_THROW(P::render(encoded(halves(8, 8), "png"), settings, source.token()),
                 CancellationError);
    EXPECT_EQ(refusal([] { P::png(QImage()); }),
              QStringLiteral("Não foi possível preparar a imagem em PNG."));
}

}  // namespace
}  // namespace lumora
