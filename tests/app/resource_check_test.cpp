#include "app/resource_check.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lumora {
namespace {

TEST(ResourceCheck, NamesEachMissingResource) {
    QTemporaryDir root;
    EXPECT_EQ(ResourceCheck::missingResources(root.path()), ResourceCheck::requiredResources());
    for (const QString& relative : ResourceCheck::requiredResources()) {
        const QString path = root.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_TRUE(ResourceCheck::missingResources(root.path()).isEmpty());
    EXPECT_EQ(ResourceCheck::run(root.path()), 0);
    QFile::remove(root.filePath("art-placeholder.png"));
    EXPECT_EQ(ResourceCheck::missingResources(root.path()), QStringList{"art-placeholder.png"});
    EXPECT_NE(ResourceCheck::run(root.path()), 0);
}

TEST(ResourceCheck, TheSourceTreeResourcesAreComplete) {
    EXPECT_TRUE(ResourceCheck::missingResources(LUMORA_SOURCE_RESOURCES).isEmpty());
}

}  // namespace
}  // namespace lumora
