// The package icon and the monitor that keeps it current.
#include "document/icon/project_document_icon.h"
#include "document/icon/package_icon_installer.h"
#include "document/icon/package_icon_monitor.h"
#include "package_support.h"
#include "tests/support/pixel_counts.h"
#include "tests/support/test_output.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QUrl>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using lumora::testing::pixelsNear;

using testing::Scratch;

struct RecordingInstaller final : PackageIconInstaller {
    int installs = 0;
    bool accept = true;
    bool setIcon(const QImage&, const QString&) override {
        ++installs;
        return accept;
    }
};

QByteArray previewBytes() {
    QImage image(640, 360, QImage::Format_RGB32);
    image.fill(QColor(8, 12, 11));
    for (int x = 0; x < 640; ++x) {
        for (int y = 150; y < 210; ++y) {
            image.setPixelColor(x, y, QColor(45, 212, 168));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST(FinderIcon, DrawsTheFramedPreview) {
    EXPECT_FALSE(ProjectDocumentIcon::finderIcon("not an image"));
    const auto icon = ProjectDocumentIcon::finderIcon(previewBytes());
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->size(), QSize(1024, 1024));
    icon->save(QString::fromStdString(testing::outputPath("icon-1024.png")));
    // The preview fills 884 × 497 at (70, 275) from the top; the tile is dark around it.
    EXPECT_EQ(icon->pixelColor(512, 275 + 248).green(), 212);
    EXPECT_LT(icon->pixelColor(60, 60).red(), 30);
    EXPECT_EQ(icon->pixelColor(10, 10).alpha(), 0);
}

TEST(FinderIcon, TheBadgeIsTheApplicationsIcon) {
    const auto icon = ProjectDocumentIcon::finderIcon(previewBytes());
    ASSERT_TRUE(icon);
    // The badge square, 166 points at (785, 791) from the top: the program's icon, a dark
    // tile with the monitor drawn in teal, not the blue plate with initials.
    const QRect badge(785, 791, 166, 166);
    icon->copy(badge).save(QString::fromStdString(testing::outputPath("icon-badge.png")));
    EXPECT_EQ(pixelsNear(*icon, badge, QColor(43, 143, 250), 12), 0);
    EXPECT_GT(pixelsNear(*icon, badge, QColor(0x2D, 0xD4, 0xA8), 16), 166 * 166 / 20);
    EXPECT_LT(icon->pixelColor(badge.left() + 20, badge.center().y()).lightness(), 60);
}

TEST(FinderIcon, EffectsNeedTheGpu) {
    EXPECT_FALSE(ProjectDocumentIcon::applyEffects(QImage(4, 4, QImage::Format_RGB32), {}, {}));
    EXPECT_EQ(ProjectDocumentIcon::fnv1a("a"), 0xaf63dc4c8601ec8cull);
}

TEST(ThumbnailInstaller, WritesTheFreedesktopThumbnails) {
    const Scratch scratch;
    const QString package = scratch.path(QStringLiteral("My Talk.lumora"));
    QDir().mkpath(package);
    ThumbnailCacheIconInstaller installer(scratch.path(QStringLiteral("cache")));
    ASSERT_TRUE(installer.setIcon(*ProjectDocumentIcon::finderIcon(previewBytes()), package));
    const QImage large(installer.thumbnailPath(package, QStringLiteral("large")));
    EXPECT_EQ(large.text(QStringLiteral("Thumb::URI")),
              QUrl::fromLocalFile(package).toString(QUrl::FullyEncoded));
    EXPECT_FALSE(large.text(QStringLiteral("Thumb::MTime")).isEmpty());
    EXPECT_EQ(large.width(), 256);
    EXPECT_TRUE(QFile::exists(installer.thumbnailPath(package, QStringLiteral("normal"))));
}

TEST(IconMonitor, AttachingInstallsAtOnceAndBurstsGiveOneRead) {
    const Scratch scratch;
    const QString package = scratch.path(QStringLiteral("T.LUMORA"));
    scratch.write(QStringLiteral("T.LUMORA/preview.png"), previewBytes());
    auto installer = std::make_shared<RecordingInstaller>();
    ProjectDocumentIcon::Monitor monitor(installer);
    monitor.attach(std::nullopt);
    EXPECT_FALSE(monitor.url());
    monitor.attach(QStringLiteral("/a/notes.md"));
    EXPECT_FALSE(monitor.url());
    monitor.attach(package);
    EXPECT_TRUE(monitor.isWatchingParent());
    EXPECT_TRUE(monitor.isWatchingRoot());
    ASSERT_TRUE(testing::waitUntil([&] { return installer->installs == 1; }, 150));
    const int reads = monitor.packageReads();
    QElapsedTimer clock;
    clock.start();
    qint64 lastWrite = 0;
    for (int i = 0; i < 10; ++i) {
        scratch.write(QStringLiteral("T.LUMORA/other-%1.txt").arg(i), "x");
        lastWrite = clock.elapsed();
        testing::runEventLoop(10);
    }
    ASSERT_TRUE(testing::waitUntil([&] { return monitor.packageReads() > reads; }, 1000));
    // The read waits the settling time after the last change of the burst is seen, which is
    // after it was written.
    EXPECT_GE(clock.elapsed() - lastWrite, 180);
    testing::runEventLoop(300);
    EXPECT_EQ(monitor.packageReads(), reads + 1);
    EXPECT_EQ(installer->installs, 1);  // the stamp did not change
    // A new preview with the same bytes but a new time installs again.
    testing::runEventLoop(20);
    scratch.write(QStringLiteral("T.LUMORA/preview.png"), previewBytes());
    ASSERT_TRUE(testing::waitUntil([&] { return installer->installs == 2; }, 1000));
    monitor.stop();
    EXPECT_FALSE(monitor.isWatchingParent());
}

TEST(IconMonitor, FollowsAReplacedPackageFolder) {
    const Scratch scratch;
    const QString package = scratch.path(QStringLiteral("R.lumora"));
    scratch.write(QStringLiteral("R.lumora/preview.png"), previewBytes());
    auto installer = std::make_shared<RecordingInstaller>();
    ProjectDocumentIcon::Monitor monitor(installer);
    monitor.attach(package);
    ASSERT_TRUE(testing::waitUntil([&] { return installer->installs == 1; }, 500));
    scratch.write(QStringLiteral("next/preview.png"), previewBytes());
    QDir(package).removeRecursively();
    QDir().rename(scratch.path(QStringLiteral("next")), package);
    ASSERT_TRUE(testing::waitUntil([&] { return installer->installs == 2; }, 1000));
}

}  // namespace
}  // namespace lumora
