#include "platform/app_support.h"
#include "platform/logging.h"
#include "platform/resources.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace lumora {
namespace {

TEST(Resources, RootHoldsTheBlankExample) {
    EXPECT_TRUE(QFileInfo::exists(Resources::path("Examples/LumoraBlank.md"))) << Resources::root().toStdString();
    EXPECT_EQ(Resources::previews(), Resources::root() + "/Previews");
}

TEST(AppSupport, FolderIsLumoraUnderTheDataHome) {
    QStandardPaths::setTestModeEnabled(true);
    const QString folder = AppSupport::folder();
    EXPECT_TRUE(folder.endsWith("/Lumora/"));
    EXPECT_TRUE(QDir(folder).exists());
    EXPECT_EQ(AppSupport::path("Editorial"), folder + "Editorial");
    QStandardPaths::setTestModeEnabled(false);
}

TEST(Logging, CategoriesAreNamedAfterTheType) {
    const QLoggingCategory& category = logCategory("DeckParser");
    EXPECT_STREQ(category.categoryName(), "studio.vellmark.lumora.DeckParser");
    EXPECT_EQ(&logCategory("DeckParser"), &category);
}

}  // namespace
}  // namespace lumora
