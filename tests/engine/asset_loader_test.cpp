// Preparing a slide: its references, the images loaded once each, looping GIFs, warnings in
// the order met, and cancellation around every load.
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "engine/native_slide_asset_loader.h"
#include "render/media/image_lookup.h"
#include "render/media/slide_plan.h"
#include "render/slide/renderer.h"
#include "tests/support/event_wait.h"
#include "tests/support/gif_builder.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/pixel_counts.h"
#include "tests/support/test_output.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace lumora {
namespace {

class AssetLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        QImage image(3, 2, QImage::Format_RGB32);
        image.fill(Qt::red);
        image.save(folder.filePath(QStringLiteral("a.png")));
        QFile gif(folder.filePath(QStringLiteral("anim.gif")));
        ASSERT_TRUE(gif.open(QIODevice::WriteOnly));
        gif.write(testing::simpleAnimation(4, 4, 3));
    }

    std::shared_ptr<Deck> deck(const char* markdown) {
        return DeckParser::parse(QString::fromUtf8(markdown));
    }
    const Slide& firstSlide(const std::shared_ptr<Deck>& d) { return *d->slides.get().front(); }
    std::optional<QUrl> directory() const { return QUrl::fromLocalFile(folder.path()); }

    NativeSlideAssets load(const Slide& slide, const QString& background = {},
                           std::optional<QUrl> where = std::nullopt, bool unsaved = false) {
        const std::optional<QUrl> folderURL =
            unsaved ? std::nullopt : std::optional(where.value_or(*directory()));
        return loader.load(NativeSlideAssetLoader::plan(slide, folderURL, background), {});
    }

    QTemporaryDir folder;
    NativeSlideAssetLoader loader;
};

TEST_F(AssetLoaderTest, SameImageTwiceLoadsOnce) {
    const auto d = deck("![](a.png)\n\n![](a.png)\n");
    EXPECT_EQ(NativeSlideMediaPlan::items(firstSlide(d)).size(), 2u);
    EXPECT_EQ(NativeSlideMediaPlan::paths(firstSlide(d)), QStringList{QStringLiteral("a.png")});
    const NativeSlideAssets assets = load(firstSlide(d), QStringLiteral("a.png"));
    EXPECT_EQ(assets.images.size(), 1u);
    EXPECT_EQ(assets.media.size(), 2u);
    EXPECT_TRUE(assets.warnings.isEmpty());
    EXPECT_EQ(loader.store().contentReads(), 1);
}

TEST_F(AssetLoaderTest, WarningsPerReference) {
    // Unresolvable twice: two warnings; missing twice: one.
    const auto unresolvable = deck("![](ftp://x/a.png)\n\n![](ftp://x/a.png)\n");
    EXPECT_EQ(load(firstSlide(unresolvable)).warnings,
              QStringList(2, QStringLiteral("Protocolo de mídia não suportado: ftp.")));
    const auto missing = deck("![](b.png)\n\n![](b.png)\n");
    EXPECT_EQ(load(firstSlide(missing)).warnings,
              QStringList{QStringLiteral("Imagem não encontrada: b.png.")});
    // A path of blanks is a reference all the same, and an empty one.
    const auto blank = deck("![](   )\n");
    ASSERT_EQ(NativeSlideMediaPlan::items(firstSlide(blank)).size(), 1u);
    EXPECT_EQ(load(firstSlide(blank)).warnings,
              QStringList{QStringLiteral("O endereço da mídia está vazio.")});
    // A bad background is reported once; an unsaved deck cannot find relative paths.
    EXPECT_EQ(load(firstSlide(missing), QStringLiteral("ftp://x/bg.png")).warnings.size(), 2);
    EXPECT_EQ(
        load(firstSlide(missing), {}, std::nullopt, true).warnings,
        QStringList(
            2, QStringLiteral("Salve o documento para localizar a mídia pelo caminho relativo.")));
}

TEST_F(AssetLoaderTest, MediaLoopsAndRows) {
    const auto d = deck(
        "![](clip.mp4)\n\n![](song.mp3)\n\n![](anim.gif) ![loop](a.png)\n\n"
        "![loop](anim.gif)\n");
    const NativeSlideAssets assets = load(firstSlide(d));
    const auto& blocks = firstSlide(d).blocks.get();
    EXPECT_EQ(assets.media.at(blocks[0]->id).kind, NativeMediaSource::Kind::video);
    EXPECT_EQ(assets.media.at(blocks[1]->id).kind, NativeMediaSource::Kind::audio);
    // The row's last image is its block's source.
    const auto& row = std::get<NativeMediaSource::Local>(assets.media.at(blocks[2]->id).location);
    EXPECT_TRUE(row.file.toLocalFile().endsWith(QStringLiteral("a.png")));
    EXPECT_EQ(assets.images.size(), 2u);
    EXPECT_TRUE(assets.images.at(QStringLiteral("anim.gif")).animation);
    // Only the first reference of a path says whether it loops.
    EXPECT_EQ(assets.loopingGIFPaths, std::set<QString>{QStringLiteral("a.png")});
    EXPECT_TRUE(assets.videoFrames.empty());
}

TEST_F(AssetLoaderTest, PicturesInTextAreLoadedToo) {
    testing::LoopbackHTTPServer server;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage(3, 2, QImage::Format_RGB32).save(&buffer, "PNG");
    server.answer(QStringLiteral("/a.png"), {200, "image/png", png});
    const QString found = server.url(QStringLiteral("/a.png")).toString();
    const QString missing = server.url(QStringLiteral("/falta.png")).toString();
    const QString source =
        QStringLiteral(
            "# Título ![](%1)\n\nVeja <img src=\"%1\"> e ![x](a.png)\n\n- ![](%2)\n\n"
            "> ![](data:image/png;base64,%3)\n\n| c |\n|---|\n| ![](%1) |\n")
            .arg(found, missing, QString::fromLatin1(png.toBase64()));
    const auto d = deck(source.toUtf8().constData());
    // Files, addresses and data alike: whoever draws with these assets finds them all.
    const NativeSlideAssets assets = load(firstSlide(d));
    EXPECT_EQ(assets.images.size(), 3U);
    EXPECT_TRUE(assets.images.contains(found));
    EXPECT_TRUE(assets.images.contains(QStringLiteral("a.png")));
    EXPECT_EQ(assets.unloadedPaths, std::set<QString>{missing});
    EXPECT_EQ(assets.warnings,
              QStringList{QStringLiteral(
                  "Não foi possível baixar a imagem. Verifique o endereço e a conexão.")});
    EXPECT_TRUE(assets.media.empty());
    EXPECT_EQ(server.hits(QStringLiteral("/a.png")), 1);
}

// A caller that prepares the slide's assets draws its local pictures in text as it draws its
// picture blocks, with no resolver installed by the program's start-up.
TEST_F(AssetLoaderTest, PreparedPicturesInTextAreDrawnWithoutTheStartUpResolver) {
    NativeMediaImages::installSourceResolver({});
    QImage green(60, 40, QImage::Format_RGB32);
    green.fill(QColor(0, 255, 0));
    green.save(folder.filePath(QStringLiteral("verde.png")));
    QImage magenta(60, 40, QImage::Format_RGB32);
    magenta.fill(QColor(255, 0, 255));
    magenta.save(folder.filePath(QStringLiteral("magenta.png")));
    const auto d = deck(
        "# Café\n\n- ![grão](verde.png) Arábica\n\nO trem <img src=\"magenta.png\"> chegou.\n");
    const NativeSlideAssets assets = load(firstSlide(d));
    const NativeSlideRenderResult result =
        NativeSlideRenderer().render(*d, 0, folder.path(), {}, nullptr, &assets, 1280,
                                     NativeSlideRenderer::Layer::composite, {});
    result.image.save(QString::fromStdString(testing::outputPath("text-pictures.png")));
    EXPECT_GT(testing::pixelsNear(result.image, QColor(0, 255, 0), 10), 200);
    EXPECT_GT(testing::pixelsNear(result.image, QColor(255, 0, 255), 10), 200);
    EXPECT_FALSE(result.warnings.join(u'\n').contains(QStringLiteral("indisponível")))
        << result.warnings.join(u'\n').toStdString();
}

TEST_F(AssetLoaderTest, CancellationStopsBeforeAndAfterEachLoad) {
    const auto d = deck("![](a.png)\n");
    CancellationSource cancelled;
    cancelled.cancel();
    EXPECT_THROW(loader.load(NativeSlideAssetLoader::plan(firstSlide(d), directory(), {}),
                             cancelled.token()),
                 CancellationError);

    std::optional<std::optional<NativeSlideAssets>> delivered;
    CancellationSource source;
    loader.prepare(firstSlide(d), directory(), {}, source.token(),
                   [&](std::optional<NativeSlideAssets> assets) { delivered = assets; });
    source.cancel();
    ASSERT_TRUE(testing::waitUntil([&] { return delivered.has_value(); }));
    EXPECT_FALSE(*delivered);

    delivered.reset();
    loader.prepare(firstSlide(d), directory(), {}, {},
                   [&](std::optional<NativeSlideAssets> assets) {
                       EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
                       delivered = assets;
                   });
    ASSERT_TRUE(testing::waitUntil([&] { return delivered.has_value(); }));
    ASSERT_TRUE(*delivered);
    EXPECT_EQ((*delivered)->images.size(), 1u);
}

}  // namespace
}  // namespace lumora
