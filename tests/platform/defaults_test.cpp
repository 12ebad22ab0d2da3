#include "platform/defaults.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lumora {
namespace {

void expectTypedReads(Defaults& defaults) {
    defaults.setValue("flag", true);
    defaults.setValue("seconds", 3.5);
    defaults.setValue("count", 4);
    defaults.setValue("name", QStringLiteral("Aparência"));
    defaults.setValue("blob", QByteArray("{\"a\":1}"));
    EXPECT_EQ(defaults.boolean("flag"), true);
    EXPECT_EQ(defaults.number("seconds"), 3.5);
    EXPECT_EQ(defaults.number("count"), 4.0);
    EXPECT_EQ(defaults.string("name"), QStringLiteral("Aparência"));
    EXPECT_EQ(defaults.data("blob"), QByteArray("{\"a\":1}"));
    // The wrong kind reads as nothing, so callers fall back to their defaults.
    EXPECT_FALSE(defaults.boolean("seconds"));
    EXPECT_FALSE(defaults.number("name"));
    EXPECT_FALSE(defaults.string("flag"));
    EXPECT_FALSE(defaults.number("missing"));
    defaults.remove("flag");
    EXPECT_FALSE(defaults.contains("flag"));
    EXPECT_TRUE(defaults.keys().contains("seconds"));
}

TEST(Defaults, MemoryStoreReadsEachKindStrictly) {
    MemoryDefaults defaults;
    expectTypedReads(defaults);
}

TEST(Defaults, SettingsStoreReadsEachKindStrictlyAndPersists) {
    QTemporaryDir folder;
    const QString path = folder.filePath("settings.ini");
    {
        SettingsDefaults defaults(path);
        expectTypedReads(defaults);
    }
    SettingsDefaults reopened(path);
    EXPECT_EQ(reopened.number("seconds"), 3.5);
    EXPECT_EQ(reopened.string("name"), QStringLiteral("Aparência"));
}

}  // namespace
}  // namespace lumora
