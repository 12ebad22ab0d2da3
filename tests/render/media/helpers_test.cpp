// Reading image rows, fitting and gridding rectangles, the modifier words that do not
// apply to a kind of image, and finding the picture of a media path.
#include "engine/renderer_media_resolution.h"
#include "render/media/drawing.h"
#include "render/media/image_lookup.h"
#include "render/media/image_row.h"
#include "render/media/layout.h"
#include "tests/render/test_images.h"

#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using NativeImageRow::Item;

TEST(ImageRowTest, ReadsRowsAndRejectsMixedText) {
    const auto rows =
        NativeImageRow::rows(QStringLiteral("![a](x.png) ![b](y.png)\n\n  ![c](z.png)"));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0], (NativeImageRow::Row{Item{"a", "x.png"}, Item{"b", "y.png"}}));
    EXPECT_EQ((*rows)[1], (NativeImageRow::Row{Item{"c", "z.png"}}));

    const auto empty = NativeImageRow::rows(QStringLiteral("![](x.png)"));
    ASSERT_TRUE(empty);
    EXPECT_EQ((*empty)[0][0], (Item{"", "x.png"}));

    for (const char* text :
         {"Veja ![a](x.png)", "![a](x.png) legenda", "sem imagens", "![a]()", "![a[b]](x.png)",
          "![a](x(1).png)", "![a] (x.png)", "![a](x.png", "![a", "\n\n"}) {
        EXPECT_FALSE(NativeImageRow::rows(QString::fromUtf8(text))) << text;
    }
}

TEST(MediaLayoutTest, FitsFillsAndGrids) {
    using NativeMediaLayout::ContentMode;
    const QRectF square(10, 10, 100, 100);
    EXPECT_EQ(NativeMediaLayout::fitted({200, 100}, square, ContentMode::fit),
              QRectF(0, 0, 100, 50));
    EXPECT_EQ(NativeMediaLayout::fitted({200, 100}, square, ContentMode::fill),
              QRectF(0, 0, 200, 100));
    EXPECT_EQ(NativeMediaLayout::fitted({0, 100}, square, ContentMode::fill), QRectF());

    const auto cells = NativeMediaLayout::grid(QRectF(0, 0, 300, 100), 5, 3, 10);
    ASSERT_EQ(cells.size(), 5u);
    EXPECT_NEAR(cells[0].width(), 93.333, 0.001);
    EXPECT_DOUBLE_EQ(cells[0].height(), 45);
    EXPECT_NEAR(cells[4].x(), 103.333, 0.001);
    EXPECT_DOUBLE_EQ(cells[4].y(), 55);
    EXPECT_TRUE(NativeMediaLayout::grid(QRectF(0, 0, 300, 100), 0, 3, 10).empty());
    // A column count below 1 stacks the cells.
    EXPECT_DOUBLE_EQ(NativeMediaLayout::grid(QRectF(0, 0, 300, 100), 2, 0, 10)[1].y(), 55);
}

TEST(MediaDrawingTest, ReportsModifiersThatDoNotApplyToTheRole) {
    using NativeMediaDrawing::MediaRole;
    const auto report = [](const char* alt, MediaRole role) {
        QStringList warnings;
        NativeMediaDrawing::appendUnsupportedImageModifierWarnings(QString::fromUtf8(alt), role,
                                                                   warnings);
        return warnings;
    };
    const QString prefix = QStringLiteral("Modificador de imagem não suportado: ");
    EXPECT_EQ(report("Foto (c) original", MediaRole::image),
              (QStringList{prefix + "(c)", prefix + "original"}));
    EXPECT_EQ(report("Foto (c) original", MediaRole::slideMedia), QStringList{prefix + "(c)"});
    EXPECT_EQ(report("a position(10,20) filtered", MediaRole::imageRow),
              QStringList{prefix + "filtered"});
    EXPECT_EQ(report("a position(10,20)", MediaRole::image),
              QStringList{prefix + "position(10,20)"});
    EXPECT_TRUE(report("Logo fit 50% alpha(0.5) corner-radius(4) slide-origin(1,2) inline left "
                       "right fill hide autoplay loop mute autoadvance",
                       MediaRole::image)
                    .isEmpty());
}

TEST(MediaImageLookupTest, PrefersPreparedPicturesAndReadsLocalFiles) {
    NativeMediaSourceResolver::installInRenderer();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(testing::quadrants(40, 20).save(folder.filePath(QStringLiteral("foto.png"))));
    ASSERT_TRUE(QFile(folder.filePath(QStringLiteral("falsa.png"))).open(QIODevice::WriteOnly));
    ASSERT_EQ(::mkfifo(folder.filePath(QStringLiteral("fila.png")).toLocal8Bit().constData(), 0600),
              0);

    NativeSlideAssets assets;
    assets.images[QStringLiteral("logo.png")] =
        NativeImageAsset{testing::quadrants(80, 40), QSizeF(40, 20), nullptr};
    assets.videoFrames[QStringLiteral("clip.mp4")] = testing::quadrants(64, 36);

    QStringList warnings;
    const auto logo =
        NativeMediaImages::mediaImage(QStringLiteral("logo.png"), {}, &assets, warnings);
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->size, QSizeF(40, 20));
    const auto frame =
        NativeMediaImages::mediaImage(QStringLiteral("clip.mp4"), {}, &assets, warnings);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->size, QSizeF(64, 36));
    const auto local =
        NativeMediaImages::mediaImage(QStringLiteral("foto.png"), folder.path(), &assets, warnings);
    ASSERT_TRUE(local);
    EXPECT_EQ(local->size, QSizeF(40, 20));
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();

    const struct {
        const char* path;
        QString directory;
        QString warning;
    } failures[] = {
        {"foto.png", {}, "Salve o documento para localizar a mídia pelo caminho relativo."},
        {"", folder.path(), "O endereço da mídia está vazio."},
        {"ftp://h/x.png", folder.path(), "Protocolo de mídia não suportado: ftp."},
        {"falsa.png", folder.path(), "Imagem local indisponível: falsa.png"},
        {"nenhuma.png", folder.path(), "Imagem local indisponível: nenhuma.png"},
        {"fila.png", folder.path(), "Imagem local indisponível: fila.png"},  // never opened
        {"aula.mp4", folder.path(), "Mídia ainda não reproduzida no renderizador nativo: aula.mp4"},
        {"https://example.com/x.png", folder.path(),
         "Imagem remota ou incorporada exige carregamento prévio: https://example.com/x.png"},
    };
    for (const auto& failure : failures) {
        QStringList found;
        EXPECT_FALSE(NativeMediaImages::mediaImage(QString::fromUtf8(failure.path),
                                                   failure.directory, nullptr, found));
        EXPECT_EQ(found, QStringList{failure.warning}) << failure.path;
    }
}

TEST(MediaImageLookupTest, DrawableSizeReplacesDegenerateDimensions) {
    EXPECT_EQ(NativeMediaImages::drawableSize({0, 50}), QSizeF(1, 50));
    EXPECT_EQ(NativeMediaImages::drawableSize({std::numeric_limits<double>::infinity(), 0.5}),
              QSizeF(1, 1));
}

}  // namespace
}  // namespace lumora
