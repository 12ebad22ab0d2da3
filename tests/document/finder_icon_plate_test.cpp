// The package icon's badge in a program whose resources hold no icon: the blue plate with the
// initials, centred. Its own program: the resource folder is chosen once, before first use.
#include "document/icon/project_document_icon.h"
#include "tests/support/test_output.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lumora {
namespace {

TEST(FinderIcon, WithoutAnIconTheBadgeIsThePlateWithTheInitials) {
    const QTemporaryDir emptyResources;
    qputenv("LUMORA_RESOURCES", QFile::encodeName(emptyResources.path()));

    QImage preview(320, 180, QImage::Format_RGB32);
    preview.fill(QColor(8, 12, 11));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    preview.save(&buffer, "PNG");
    const auto icon = ProjectDocumentIcon::finderIcon(bytes);
    ASSERT_TRUE(icon);
    const QRect badge(785, 791, 166, 166);
    icon->copy(badge).save(QString::fromStdString(testing::outputPath("icon-plate.png")));
    const QColor plate = icon->pixelColor(badge.left() + 10, badge.center().y());
    EXPECT_NEAR(plate.red(), 43, 3);
    EXPECT_NEAR(plate.green(), 143, 3);
    EXPECT_NEAR(plate.blue(), 250, 3);
    // The white lettering sits in the middle of the plate.
    QRect letters;
    for (int y = badge.top(); y <= badge.bottom(); ++y) {
        for (int x = badge.left(); x <= badge.right(); ++x) {
            if (icon->pixelColor(x, y).lightness() > 235) {
                letters |= QRect(x, y, 1, 1);
            }
        }
    }
    ASSERT_FALSE(letters.isEmpty());
    EXPECT_GT(letters.width(), 60);
    EXPECT_NEAR(letters.center().x(), badge.center().x(), 4);
    EXPECT_NEAR(letters.center().y(), badge.center().y(), 8);
}

}  // namespace
}  // namespace lumora
