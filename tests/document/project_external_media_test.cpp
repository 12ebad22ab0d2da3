// Media named by absolute paths or file URLs taken into the package, and what stays out.
#include "document/project/project_external_media.h"
#include "base/sha256.h"
#include "deck/art_prompt_block.h"
#include "document/project/lumora_project.h"
#include "package_support.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace lumora {
namespace {

using testing::Scratch;

const QByteArray kConfiguration = R"({"version": 1})";

QString digestOf(const QString& path) {
    return QString::fromStdString(base::sha256Hex(path.toUtf8().toStdString()));
}

TEST(ExternalMedia, ImportsUnderTheDigestNameKeepingTheSuffix) {
    const Scratch scratch;
    const QString photo = scratch.write(QStringLiteral("d/Photo.PNG"), testing::pngBytes());
    const QString markdown = QStringLiteral("# A\n\n![](") + photo +
                             QStringLiteral("?v=2#top)\n\n![](file://") + photo +
                             QStringLiteral(")\n");
    const auto prepared = ProjectExternalMedia::prepare(markdown, {}, kConfiguration);
    const QString name = QStringLiteral("imported-") + digestOf(photo) + QStringLiteral(".png");
    EXPECT_EQ(prepared.markdown, QStringLiteral("# A\n\n![](") + name +
                                     QStringLiteral("?v=2#top)\n\n![](") + name +
                                     QStringLiteral(")\n"));
    ASSERT_EQ(prepared.assets.size(), 1u);
    EXPECT_EQ(prepared.assets.at(name).bytes(), testing::pngBytes());
    EXPECT_TRUE(
        QString::fromUtf8(prepared.configuration).contains(QStringLiteral("\"importedMedia\"")));
    EXPECT_TRUE(prepared.skipped.empty());
}

TEST(ExternalMedia, TakenNamesInAnyCaseGetACounter) {
    const Scratch scratch;
    const QString photo = scratch.write(QStringLiteral("x.png"), testing::pngBytes());
    const QString base = QStringLiteral("imported-") + digestOf(photo);
    PackageMembers children;
    children.emplace(base.toUpper() + QStringLiteral(".PNG"), PackageEntry::regular("old"));
    const auto prepared = ProjectExternalMedia::prepare(
        QStringLiteral("![](") + photo + QLatin1Char(')'), children, kConfiguration);
    EXPECT_TRUE(prepared.assets.contains(base + QStringLiteral("-2.png")));
}

TEST(ExternalMedia, PrivateFilesFifosAndFoldersStayOutAndTheSaveGoesOn) {
    const Scratch scratch;
    const QString key = scratch.write(QStringLiteral("home/.ssh/id_rsa"),
                                      "-----BEGIN OPENSSH PRIVATE KEY-----\nabc\n");
    const QString fifo = scratch.path(QStringLiteral("pipe.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = scratch.path(QStringLiteral("folder.png"));
    QDir().mkpath(folder);
    const QString good = scratch.write(QStringLiteral("good.png"), testing::pngBytes());
    const QString markdown =
        QStringLiteral("# A\n\n![](%1)\n\n![](%2)\n\n![](%3)\n\n![](%4)\n\n![](%5)\n")
            .arg(key, fifo, folder, good, scratch.path(QStringLiteral("none.png")));
    const auto snapshot =
        LumoraProject::snapshot(markdown, std::nullopt, std::nullopt, {}, std::nullopt, false);
    // Only the image came in; the other references stay as written.
    int imported = 0;
    for (const auto& [name, entry] : snapshot.children) {
        imported += name.startsWith(QStringLiteral("imported-")) ? 1 : 0;
    }
    EXPECT_EQ(imported, 1);
    EXPECT_TRUE(snapshot.markdown.contains(key));
    ASSERT_EQ(snapshot.skippedMedia.size(), 4u);
    EXPECT_EQ(snapshot.skippedMedia[0], ProjectError::unreadableAsset(key));
    EXPECT_EQ(snapshot.skippedMedia[1], ProjectError::unreadableAsset(fifo));
    EXPECT_EQ(snapshot.skippedMedia[2], ProjectError::unreadableAsset(folder));
    EXPECT_EQ(snapshot.skippedMedia[3],
              ProjectError::missingAsset(scratch.path(QStringLiteral("none.png"))));
    for (const auto& [name, entry] : snapshot.children) {
        if (entry.isRegular()) {
            EXPECT_FALSE(entry.bytes()->contains("PRIVATE KEY")) << name.toStdString();
        }
    }
}

TEST(ExternalMedia, UnsafeReferencesAndRelativeOnesAreLeftAlone) {
    const QString markdown = QStringLiteral(
        "# A\n\n![](file://server/x.png)\n\n![](rel/a.png)\n\n![](https://e.com/x.png)\n");
    const auto prepared = ProjectExternalMedia::prepare(markdown, {}, kConfiguration);
    EXPECT_EQ(prepared.markdown, markdown);
    EXPECT_EQ(prepared.configuration, kConfiguration);
    ASSERT_EQ(prepared.skipped.size(), 1u);
    EXPECT_EQ(prepared.skipped[0],
              ProjectError::unsafeAssetPath(QStringLiteral("file://server/x.png")));
}

TEST(ExternalMedia, LinesAndRangesCountUtf16FromTheMark) {
    const auto lines = ProjectExternalMedia::sourceLines(QString(QChar(0xFEFF)) +
                                                         QStringLiteral("a\r\nb\rc\u2028d"));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], (ProjectExternalMedia::Line{QStringLiteral("a"), 1}));
    EXPECT_EQ(lines[1].location, 4);
    EXPECT_EQ(lines[3], (ProjectExternalMedia::Line{QStringLiteral("d"), 8}));
    const auto found = ProjectExternalMedia::mediaOccurrences(
        QStringLiteral("---\nbackground-image: '/x/y.png'\nfooter: <<<\nbackground-image: "
                       "/no.png\n>>>\n---\n\n# é\n\n![](/a.png)\n"));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].path, QStringLiteral("/x/y.png"));
    EXPECT_EQ(found[1].path, QStringLiteral("/a.png"));
}

// The header's background picture is found on the line the deck reader reads it from,
// however YAML writes the header.
TEST(ExternalMedia, FindsTheBackgroundInEveryFormOfHeader) {
    for (const char* header :
         {"---\n# vim: set spell:\nbackground-image: /x/y.png\n---\n",
          "---\n    title: T\n    background-image: '/x/y.png'\n---\n",
          "---\ntitle : T\n# fundo\nbackground-image : /x/y.png cover\n---\n"}) {
        SCOPED_TRACE(header);
        const QString markdown = QString::fromUtf8(header) + QStringLiteral("\n# A\n");
        const auto found = ProjectExternalMedia::mediaOccurrences(markdown);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].path, QStringLiteral("/x/y.png"));
        EXPECT_EQ(markdown.mid(found[0].location, found[0].length), QStringLiteral("/x/y.png"));
    }
}

TEST(ExternalMedia, ArtResultMarkerPathIsRewritten) {
    const Scratch scratch;
    const QString art = scratch.write(QStringLiteral("art.png"), testing::pngBytes());
    const QString marker = ArtPromptBlock::resultMarkerText(
        ArtPromptBlock::fingerprintOf(QStringLiteral("a cat")), art);
    const QString markdown = QStringLiteral("# A\n\n<!-- ART: a cat -->\n\n") + marker +
                             QStringLiteral("\n\n![](") + art + QStringLiteral(")\n");
    const auto prepared = ProjectExternalMedia::prepare(markdown, {}, kConfiguration);
    const QString name = QStringLiteral("imported-") + digestOf(art) + QStringLiteral(".png");
    EXPECT_FALSE(prepared.markdown.contains(art)) << prepared.markdown.toStdString();
    EXPECT_TRUE(prepared.markdown.contains(QStringLiteral(" ") + name + QStringLiteral(" -->")));
}

}  // namespace
}  // namespace lumora
