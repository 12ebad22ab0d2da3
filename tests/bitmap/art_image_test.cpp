#include "bitmap/art_image_processor.h"
#include "bitmap/art_image_store.h"
#include "platform/ai_error.h"
#include "tests/support/test_output.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <set>

namespace lumora {
namespace {

QByteArray encode(const QImage& image, const char* format = "PNG") {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray flat(int width, int height, QColor color = QColor(200, 100, 60)) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    return encode(image);
}

QImage decode(const QByteArray& png) {
    QImage image;
    image.loadFromData(png, "PNG");
    return image;
}

QString conversionFailure(const QByteArray& data) {
    try {
        ArtImageProcessor::eightBitPNG(data, false);
    } catch (const AIError& error) {
        return error.localizedDescription();
    }
    return {};
}

TEST(ArtImageProcessor, GridIsAtMost384WideAndEnlargedFourTimes) {
    const struct {
        int width, height, gridWidth, gridHeight;
    } cases[] = {
        {1, 1, 1, 1},      {3840, 2160, 384, 216}, {100, 1, 100, 1},   {384, 1, 384, 1},
        {1000, 1, 384, 1}, {4096, 4096, 384, 384}, {3841, 10, 384, 1},
    };
    for (const auto& c : cases) {
        const QImage result =
            decode(ArtImageProcessor::eightBitPNG(flat(c.width, c.height), false));
        EXPECT_EQ(result.size(), QSize(c.gridWidth * 4, c.gridHeight * 4))
            << c.width << "x" << c.height;
    }
}

TEST(ArtImageProcessor, RefusesWhatIsNoPictureOrTooLarge) {
    const QString refused = QStringLiteral("A imagem recebida não pode ser convertida para 8-bit.");
    EXPECT_EQ(conversionFailure(flat(4097, 1)), refused);
    EXPECT_EQ(conversionFailure(flat(1, 4097)), refused);
    EXPECT_EQ(conversionFailure("not a picture"), refused);
    EXPECT_EQ(conversionFailure(QByteArray()), refused);
    EXPECT_EQ(conversionFailure(QByteArray("\x89PNG\r\n\x1a\n", 8) + "garbage"), refused);
    // Other formats convert too.
    EXPECT_EQ(conversionFailure(encode(QImage(5, 5, QImage::Format_RGB32), "JPEG")), QString());
}

TEST(ArtImageProcessor, QuantisesToTheFixedPaletteAndCompositesOverBlack) {
    // (200, 100, 60): 5.49 → 5 → 182, 2.75 → 3 → 109, 0.71 → 1 → 85.
    const QImage plain = decode(ArtImageProcessor::eightBitPNG(flat(3, 3), false));
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            ASSERT_EQ(plain.pixel(x, y), qRgb(182, 109, 85));
        }
    }
    const QImage clear =
        decode(ArtImageProcessor::eightBitPNG(flat(6, 6, QColor(255, 255, 255, 0)), false));
    EXPECT_EQ(clear.pixel(5, 5), qRgb(0, 0, 0));
    EXPECT_FALSE(clear.hasAlphaChannel());

    // Mid-grey (128): 3.51 red and green, 1.51 blue; table entries from 8 up lift all three
    // channels to the next level, so two neighbouring colours alternate.
    const QImage dithered =
        decode(ArtImageProcessor::eightBitPNG(flat(8, 8, QColor(128, 128, 128)), true));
    ASSERT_EQ(dithered.size(), QSize(32, 32));
    std::set<QRgb> colours;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            colours.insert(dithered.pixel(x, y));
            // A 4 × 4 pattern of grid pixels, each 4 × 4 output pixels.
            ASSERT_EQ(dithered.pixel(x, y), dithered.pixel(x % 16, y % 16));
            ASSERT_EQ(dithered.pixel(x, y), dithered.pixel(x / 4 * 4, y / 4 * 4));
        }
    }
    EXPECT_EQ(dithered.pixel(0, 0), qRgb(109, 109, 85));       // d = −0.46875
    EXPECT_EQ(dithered.pixel(0, 3 * 4), qRgb(146, 146, 170));  // d = +0.46875
    EXPECT_EQ(colours, (std::set<QRgb>{qRgb(109, 109, 85), qRgb(146, 146, 170)}));
}

TEST(ArtImageProcessor, SavesTheLookForReview) {
    QImage photo(640, 400, QImage::Format_ARGB32);
    QPainter painter(&photo);
    QLinearGradient sky(0, 0, 640, 400);
    sky.setColorAt(0, QColor(20, 40, 120));
    sky.setColorAt(0.6, QColor(240, 140, 60));
    sky.setColorAt(1, QColor(250, 230, 200));
    painter.fillRect(photo.rect(), sky);
    painter.setBrush(QColor(250, 240, 120));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(420, 180), 70, 70);
    painter.setBrush(QColor(30, 80, 40, 200));
    painter.drawRect(0, 300, 640, 100);
    painter.end();
    for (const bool dither : {false, true}) {
        const QByteArray png = ArtImageProcessor::eightBitPNG(encode(photo), dither);
        QFile file(QString::fromStdString(
            testing::outputPath(dither ? "art-8bit-dither.png" : "art-8bit-plain.png")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(png);
    }
}

QString storeFailure(const std::function<void()>& action) {
    try {
        action();
    } catch (const AIError& error) {
        return error.localizedDescription();
    } catch (const FileSystemError& error) {
        return QStringLiteral("fs: ") + error.localizedDescription();
    }
    return {};
}

TEST(ArtImageStore, NamesFilesBesideTheDeck) {
    const QUuid first = QUuid::createUuid();
    const QUuid second = QUuid::createUuid();
    const QString a = ArtImageStore::savedDeckDestination(QStringLiteral("/d/Aula.md"), first);
    const QString b = ArtImageStore::savedDeckDestination(QStringLiteral("/d/Aula.md"), second);
    EXPECT_EQ(a, QStringLiteral("/d/images/art-") + first.toString(QUuid::WithoutBraces).toLower() +
                     QStringLiteral(".png"));
    EXPECT_EQ(a.toLower(), a);
    EXPECT_EQ(a.left(a.size() - 40), b.left(b.size() - 40));
}

TEST(ArtImageStore, WritesOnlyNewValidPngs) {
    QTemporaryDir root;
    const QString deck = root.filePath(QStringLiteral("Aula.md"));
    const QByteArray png = flat(2, 2);
    const QString inImages = ArtImageStore::savedDeckDestination(deck, QUuid::createUuid());

    EXPECT_EQ(ArtImageStore::save(png, inImages, deck),
              QStringLiteral("images/") + QFileInfo(inImages).fileName());
    QFile written(inImages);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), png);
    written.close();

    // An existing file: the system's error, the file untouched.
    const QString again = storeFailure([&] { ArtImageStore::save(flat(3, 3), inImages, deck); });
    EXPECT_TRUE(again.startsWith(QStringLiteral("fs: "))) << again.toStdString();
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), png);

    const QString refused = QStringLiteral("A imagem recebida não é um PNG válido.");
    const QString elsewhere = root.filePath(QStringLiteral("a (1)/x.png"));
    EXPECT_EQ(storeFailure([&] {
                  ArtImageStore::save(encode(QImage(2, 2, QImage::Format_RGB32), "JPEG"), elsewhere,
                                      deck);
              }),
              refused);
    QByteArray huge = png;
    huge.resize(12'000'001);
    EXPECT_EQ(storeFailure([&] { ArtImageStore::save(huge, elsewhere, deck); }), refused);
    EXPECT_FALSE(QDir(root.filePath(QStringLiteral("a (1)"))).exists());

    // Elsewhere: the absolute URL, parentheses escaped for Markdown.
    const QString path = ArtImageStore::save(png, elsewhere, deck);
    EXPECT_TRUE(path.startsWith(QStringLiteral("file:///"))) << path.toStdString();
    EXPECT_TRUE(path.endsWith(QStringLiteral("/a%20%281%29/x.png"))) << path.toStdString();
    EXPECT_EQ(ArtImageStore::blockPath(inImages, std::nullopt).left(8), QStringLiteral("file:///"));
}

}  // namespace
}  // namespace lumora
