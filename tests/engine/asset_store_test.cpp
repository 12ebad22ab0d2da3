// The image cache: local files by revision, remote images from a loopback server, embedded
// data, the size and dimension limits, SVG sizes, orientation and animated GIFs.
#include "engine/native_asset_store.h"
#include "engine/native_gif_animation.h"
#include "tests/support/event_wait.h"
#include "tests/support/gif_builder.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/resident_memory.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace lumora {
namespace {

using Case = NativeAssetError::Case;
using testing::HTTPAnswer;

NativeMediaSource local(const QString& path) {
    return {NativeMediaSource::Kind::image,
            NativeMediaSource::Local{QUrl::fromLocalFile(path), {}}};
}
NativeMediaSource remote(const QUrl& url) {
    return {NativeMediaSource::Kind::image, NativeMediaSource::Remote{url}};
}
NativeMediaSource data(const QByteArray& bytes) {
    return {NativeMediaSource::Kind::image,
            NativeMediaSource::Data{QStringLiteral("image/png"), bytes}};
}

QByteArray png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray smallPNG() {
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    return png(image);
}

void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

std::optional<Case> failure(const NativeImageLoad& load) {
    if (const auto* error = std::get_if<NativeAssetError>(&load)) {
        return error->errorCase;
    }
    return std::nullopt;
}

const NativeImageAsset& asset(const NativeImageLoad& load) {
    return std::get<NativeImageAsset>(load);
}

TEST(NativeAssetStore, LocalFilesAreReadOncePerRevision) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("a.png"));
    NativeAssetStore store;
    const NativeImageLoad missing = store.loadImage(local(path));
    EXPECT_EQ(failure(missing), Case::missingLocalAsset);
    EXPECT_EQ(std::get<NativeAssetError>(missing).errorDescription(),
              QStringLiteral("Imagem não encontrada: a.png."));

    write(path, smallPNG());
    EXPECT_EQ(asset(store.loadImage(local(path))).logicalSize, QSizeF(3, 2));
    store.loadImage(local(path));
    EXPECT_EQ(store.contentReads(), 1);

    QImage bigger(5, 4, QImage::Format_RGB32);
    bigger.fill(Qt::blue);
    write(path, png(bigger));
    EXPECT_EQ(asset(store.loadImage(local(path))).logicalSize, QSizeF(5, 4));
    EXPECT_EQ(store.contentReads(), 2);
}

TEST(NativeAssetStore, NonRegularAndOversizedFilesStayUnread) {
    QTemporaryDir folder;
    const QString pipe = folder.filePath(QStringLiteral("pipe.png"));
    ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    NativeAssetStore store;
    const NativeImageLoad fromPipe = store.loadImage(local(pipe));
    EXPECT_EQ(failure(fromPipe), Case::unreadableLocalAsset);
    EXPECT_EQ(std::get<NativeAssetError>(fromPipe).errorDescription(),
              QStringLiteral("Não foi possível ler a imagem: pipe.png."));
    EXPECT_EQ(failure(store.loadImage(local(folder.path()))), Case::unreadableLocalAsset);

    const QString big = folder.filePath(QStringLiteral("big.png"));
    QByteArray bytes = smallPNG();
    bytes.resize(20'000'001);
    write(big, bytes);
    EXPECT_EQ(failure(store.loadImage(local(big))), Case::imageTooLarge);
    EXPECT_EQ(store.contentReads(), 0);
}

TEST(NativeAssetStore, OtherMediaAreNoImages) {
    NativeAssetStore store;
    for (const auto kind : {NativeMediaSource::Kind::video, NativeMediaSource::Kind::audio}) {
        const NativeImageLoad load =
            store.loadImage({kind, NativeMediaSource::Local{QUrl::fromLocalFile("/x.mp4"), {}}});
        EXPECT_EQ(std::get<NativeAssetError>(load).errorDescription(),
                  QStringLiteral("Este recurso não é uma imagem."));
    }
    const NativeImageLoad youTube =
        store.loadImage({NativeMediaSource::Kind::youTube,
                         NativeMediaSource::YouTube{QStringLiteral("abcdefghijk"), 0}});
    EXPECT_EQ(failure(youTube), Case::unsupportedMedia);
}

TEST(NativeAssetStore, DimensionLimits) {
    NativeAssetStore store;
    // One bit per pixel keeps the big pictures small in memory.
    const auto mono = [](int width, int height) {
        QImage image(width, height, QImage::Format_Mono);
        image.fill(0);
        return png(image);
    };
    EXPECT_EQ(asset(store.loadImage(data(mono(16'384, 6'103)))).logicalSize, QSizeF(16'384, 6'103));
    const NativeImageLoad tooMany = store.loadImage(data(mono(16'384, 6'104)));
    EXPECT_EQ(std::get<NativeAssetError>(tooMany).errorDescription(),
              QStringLiteral("A imagem excede o limite de dimensões suportado."));
    EXPECT_EQ(failure(store.loadImage(data(mono(16'385, 1)))), Case::imageTooLarge);
    EXPECT_EQ(failure(store.loadImage(data("not an image"))), Case::invalidImage);
}

TEST(NativeAssetStore, ReadsTheFormatsOfTheImagePlugins) {
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::yellow);
    NativeAssetStore store;
    for (const char* format : {"webp", "tiff", "jpeg", "bmp"}) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(image.save(&buffer, format)) << format;
        const NativeImageLoad load = store.loadImage(data(bytes));
        ASSERT_FALSE(failure(load)) << format;
        EXPECT_EQ(asset(load).logicalSize, QSizeF(3, 2)) << format;
    }
}

TEST(NativeAssetStore, SVGKeepsItsPointSize) {
    NativeAssetStore store;
    const QByteArray svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='100.5' height='50'>"
        "<rect width='100.5' height='50' fill='red'/></svg>";
    const NativeImageLoad load = store.loadImage(data(svg));
    const NativeImageAsset& image = asset(load);
    EXPECT_EQ(image.image.size(), QSize(101, 50));
    EXPECT_EQ(image.logicalSize, QSizeF(100.5, 50));
    const QByteArray boxed =
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 30 20'><circle r='5'/></svg>";
    EXPECT_EQ(asset(store.loadImage(data(boxed))).logicalSize, QSizeF(30, 20));
}

TEST(NativeAssetStore, OrientedJPEGIsUpright) {
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    ASSERT_TRUE(writer.write(image));
    NativeAssetStore store;
    const NativeImageLoad load = store.loadImage(data(bytes));
    const NativeImageAsset& upright = asset(load);
    EXPECT_EQ(upright.logicalSize, QSizeF(20, 40));
    EXPECT_EQ(upright.image.size(), QSize(20, 40));
}

TEST(NativeAssetStore, AnimatedGIFsAreScaledAndStillsAreNot) {
    NativeAssetStore store;
    testing::GIFPlan plan{4000, 1000};
    plan.frames = {testing::GIFFramePlan{0, 0, 4, 4}, testing::GIFFramePlan{4, 0, 4, 4}};
    const NativeImageLoad animatedLoad = store.loadImage(data(testing::buildGIF(plan)));
    const NativeImageAsset& animated = asset(animatedLoad);
    EXPECT_EQ(animated.image.size(), QSize(2048, 512));
    ASSERT_TRUE(animated.animation);
    EXPECT_EQ(animated.animation->frameCount(), 2);
    plan.frames.pop_back();
    const NativeImageLoad stillLoad = store.loadImage(data(testing::buildGIF(plan)));
    const NativeImageAsset& still = asset(stillLoad);
    EXPECT_EQ(still.image.size(), QSize(4000, 1000));
    EXPECT_FALSE(still.animation);
}

TEST(NativeAssetStore, UnplayableAnimatedGIFsAreRefused) {
    NativeAssetStore store;
    const QByteArray tooMany = testing::simpleAnimation(2, 2, 601);
    const QByteArray gif = testing::simpleAnimation(8, 8, 3);
    const QByteArray cut = gif.left(gif.size() - 6);
    for (const QByteArray& bytes : {tooMany, cut}) {
        const NativeImageLoad load = store.loadImage(data(bytes));
        ASSERT_EQ(failure(load), Case::invalidAnimatedGIF);
        EXPECT_EQ(std::get<NativeAssetError>(load).errorDescription(),
                  QStringLiteral("O GIF animado não pôde ser reproduzido. Use um arquivo completo "
                                 "com até 600 frames, 16 milhões de pixels e 10 minutos por "
                                 "ciclo."));
    }
}

TEST(NativeAssetStore, RemoteImages) {
    testing::LoopbackHTTPServer server;
    server.answer("/ok.png", {200, "image/png", smallPNG()});
    server.answer("/untyped", {200, "", smallPNG()});
    server.answer("/page", {200, "text/html; charset=utf-8", "<html></html>"});
    QByteArray huge = smallPNG();
    huge.resize(20'000'001);
    server.answer("/huge.png", {200, "image/png", huge});
    server.answer("/declared.gif", {200, "image/gif", "GIF89a", {}, 64'000'001});
    server.answer("/moved", {302, "", {}, "/ok.png"});
    server.answer("/loop", {302, "", {}, "/loop"});
    server.answer("/elsewhere", {302, "", {}, "file:///etc/hostname"});

    NativeAssetStore store;
    EXPECT_EQ(asset(store.loadImage(remote(server.url("/ok.png")))).logicalSize, QSizeF(3, 2));
    store.loadImage(remote(server.url("/ok.png")));
    EXPECT_EQ(server.hits("/ok.png"), 1);
    EXPECT_EQ(asset(store.loadImage(remote(server.url("/untyped")))).logicalSize, QSizeF(3, 2));
    EXPECT_EQ(asset(store.loadImage(remote(server.url("/moved")))).logicalSize, QSizeF(3, 2));

    const struct {
        const char* path;
        Case expected;
    } failures[] = {
        {"/missing.png", Case::remoteDownloadFailed}, {"/page", Case::unsupportedRemoteResponse},
        {"/huge.png", Case::remoteAssetTooLarge},     {"/declared.gif", Case::remoteAssetTooLarge},
        {"/loop", Case::remoteDownloadFailed},        {"/elsewhere", Case::remoteDownloadFailed},
    };
    for (const auto& f : failures) {
        EXPECT_EQ(failure(store.loadImage(remote(server.url(f.path)))), f.expected) << f.path;
    }
    EXPECT_EQ(server.hits("/loop"), 11);
    // Failed downloads are tried again.
    store.loadImage(remote(server.url("/missing.png")));
    EXPECT_EQ(server.hits("/missing.png"), 2);
    const NativeImageLoad notFound = store.loadImage(remote(server.url("/missing.png")));
    EXPECT_EQ(
        std::get<NativeAssetError>(notFound).errorDescription(),
        QStringLiteral("Não foi possível baixar a imagem. Verifique o endereço e a conexão."));
    EXPECT_EQ(
        std::get<NativeAssetError>(store.loadImage(remote(server.url("/page")))).errorDescription(),
        QStringLiteral("O endereço não retornou uma imagem."));
    EXPECT_EQ(std::get<NativeAssetError>(store.loadImage(remote(server.url("/huge.png"))))
                  .errorDescription(),
              QStringLiteral("A imagem remota excede o limite de 20 MB (64 MB para GIF)."));
}

// The most the kernel lets one loopback connection hold in its receive and send buffers
// (the last field of tcp_rmem and tcp_wmem); 8 MB where they cannot be read.
qint64 largestSocketBuffers() {
    qint64 total = 0;
    for (const char* path : {"/proc/sys/net/ipv4/tcp_rmem", "/proc/sys/net/ipv4/tcp_wmem"}) {
        QFile file(QString::fromLatin1(path));
        if (!file.open(QIODevice::ReadOnly)) {
            return 8'000'000;
        }
        total += file.readAll().simplified().split(' ').value(2).toLongLong();
    }
    return total > 0 ? total : 8'000'000;
}

// A body without a declared length, far larger than its cap: the client stops reading close
// to the cap of its type, and holds no more than about twice the cap meanwhile.
TEST(NativeAssetStore, AnEndlessRemoteBodyStopsAtItsCap) {
    constexpr qint64 megabyte = 1'000'000;
    const struct {
        const char* path;
        QByteArray start;
        qint64 cap;
    } cases[] = {
        {"/endless.png", smallPNG().left(16), NativeImageDecoding::imageByteLimit},
        {"/endless.gif", "GIF89a", NativeImageDecoding::gifByteLimit},
    };
    testing::LoopbackHTTPServer server;
    for (const auto& c : cases) {
        HTTPAnswer answer{200, "image/png", c.start};
        answer.streamBytes = 200 * megabyte;
        server.answer(c.path, answer);
        NativeAssetStore store;
        testing::resetPeakResident();
        const qint64 before = testing::peakResidentBytes();
        EXPECT_EQ(failure(store.loadImage(remote(server.url(c.path)))), Case::remoteAssetTooLarge);
        EXPECT_LT(testing::peakResidentBytes() - before, 2 * c.cap + 16 * megabyte) << c.path;
        // Beyond the cap, only what Qt's bounded read buffer and the kernel's socket buffers
        // still took after the client stopped reading.
        EXPECT_LT(server.sentBytes(c.path), c.cap + 2 * megabyte + largestSocketBuffers())
            << c.path;
        EXPECT_GE(server.sentBytes(c.path), c.cap) << c.path;
    }
}

// A server that accepts and never answers holds only the loads waiting for its image: a load
// of another image goes on at once, and a cancelled wait returns without the answer.
TEST(NativeAssetStore, ASilentServerHoldsNoOtherLoad) {
    testing::LoopbackHTTPServer server;
    HTTPAnswer silent;
    silent.silent = true;
    server.answer("/stuck.png", silent);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("a.png"));
    write(path, smallPNG());

    NativeAssetStore store;
    std::atomic<bool> stuckReturned = false;
    store.enqueue([&] {
        store.loadImage(remote(server.url("/stuck.png")));
        stuckReturned = true;
    });
    ASSERT_TRUE(testing::waitUntil([&] { return server.hits("/stuck.png") == 1; }));
    std::atomic<bool> localLoaded = false;
    store.enqueue([&] { localLoaded = !failure(store.loadImage(local(path))); });
    ASSERT_TRUE(testing::waitUntil([&] { return bool(localLoaded); }));
    EXPECT_FALSE(stuckReturned);

    // A second wait for the same address shares the fetch, and leaves when cancelled.
    CancellationSource cancel;
    std::atomic<bool> waitEnded = false;
    store.enqueue([&] {
        EXPECT_EQ(failure(store.loadImage(remote(server.url("/stuck.png")), cancel.token())),
                  Case::remoteDownloadFailed);
        waitEnded = true;
    });
    testing::runEvents(200);
    EXPECT_FALSE(waitEnded);
    cancel.cancel();
    ASSERT_TRUE(testing::waitUntil([&] { return bool(waitEnded); }));
    EXPECT_EQ(server.hits("/stuck.png"), 1);
    EXPECT_FALSE(stuckReturned);
    // Closing the store stops the fetch instead of waiting for its time-out.
}

TEST(NativeAssetStore, GIFDataMayBeLargerThanOtherImages) {
    EXPECT_TRUE(
        NativeImageDecoding::permitsImageData(QByteArray(64'000'000, 'x').replace(0, 6, "GIF87a")));
    EXPECT_FALSE(NativeImageDecoding::permitsImageData(QByteArray(20'000'001, 'x')));
    EXPECT_TRUE(NativeImageDecoding::permitsImageData(QByteArray(20'000'000, 'x')));
}

}  // namespace
}  // namespace lumora
