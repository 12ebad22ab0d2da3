// The editorial state file of a document location.
#include "document/editorial/ai_editorial_archive.h"
#include "package_support.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace lumora {
namespace {

TEST(EditorialArchive, PrivateFilesNamedByTheStandardisedPath) {
    const testing::Scratch scratch;
    const AIEditorialArchive archive(scratch.path(QStringLiteral("Lumora/Editorial")));
    EXPECT_EQ(archive.fileURL(QStringLiteral("/a/b/../Talk.lumora")),
              archive.fileURL(QStringLiteral("/a/./Talk.lumora")));
    EXPECT_TRUE(
        archive.fileURL(QStringLiteral("/a/Talk.lumora")).endsWith(QStringLiteral(".json")));
    AIEditorialState state;
    state.summary = QStringLiteral("Revisar");
    EXPECT_FALSE(state.isEmpty());
    EXPECT_TRUE(AIEditorialState{}.isEmpty());
    archive.write(state, QStringLiteral("/a/Talk.lumora"));
    const QFileInfo file(archive.fileURL(QStringLiteral("/a/Talk.lumora")));
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_FALSE(file.permissions() & others);
    EXPECT_TRUE(file.permissions() & QFileDevice::WriteOwner);
    EXPECT_FALSE(QFileInfo(archive.directory()).permissions() & others);
    EXPECT_EQ(archive.read(QStringLiteral("/a/Talk.lumora")), state);
    EXPECT_EQ(archive.read(QStringLiteral("/a/Other.lumora")), std::nullopt);
}

}  // namespace
}  // namespace lumora
