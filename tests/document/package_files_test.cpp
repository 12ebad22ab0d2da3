// Reading packages from disk and the safe save.
#include "document/project/package_files.h"
#include "base/json.h"
#include "deck/deck_parser.h"
#include "document/file/deck_document.h"
#include "document/project/lumora_project.h"
#include "package_support.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lumora {
namespace {

using testing::Scratch;

QString writePackage(const Scratch& scratch, const QString& name, const QByteArray& markdown,
                     const QByteArray& configuration = R"({"version": 1})") {
    scratch.write(name + QStringLiteral("/presentation.md"), markdown);
    scratch.write(name + QStringLiteral("/configuration.json"), configuration);
    return scratch.path(name);
}

QString loadError(const QString& path) {
    try {
        (void)LumoraProject::load(PackageFiles::read(path));
    } catch (const ProjectError& error) {
        return error.localizedDescription();
    }
    return {};
}

TEST(PackageRead, ChecksInOrder) {
    const Scratch scratch;
    const QString bad =
        writePackage(scratch, QStringLiteral("a.lumora"), "# \xff\xfe oi", R"({"version": 2})");
    EXPECT_EQ(loadError(bad),
              QStringLiteral("O projeto Lumora está incompleto: presentation.md está "
                             "ausente ou não é UTF-8."));
    const QString noConfiguration = scratch.path(QStringLiteral("b.lumora"));
    scratch.write(QStringLiteral("b.lumora/presentation.md"), "# Oi");
    EXPECT_EQ(loadError(noConfiguration),
              QStringLiteral("O projeto Lumora está incompleto: configuration.json está ausente."));
    const QString folderPreview = writePackage(scratch, QStringLiteral("c.lumora"), "# Oi");
    QDir().mkpath(folderPreview + QStringLiteral("/preview.png"));
    EXPECT_EQ(loadError(folderPreview),
              QStringLiteral("O projeto Lumora está incompleto: preview.png não é um arquivo."));
    EXPECT_EQ(loadError(scratch.write(QStringLiteral("plain.md"), "# Oi")),
              QStringLiteral("O projeto Lumora está incompleto: o documento não é um pacote."));
}

TEST(PackageRead, LinksAndSpecialFilesAreNeverFollowed) {
    const Scratch scratch;
    const QString secret = scratch.write(QStringLiteral("secret.txt"), "top secret");
    const QString linked = writePackage(scratch, QStringLiteral("l.lumora"), "# Oi");
    ASSERT_EQ(::symlink(QFile::encodeName(secret).constData(),
                        QFile::encodeName(linked + QStringLiteral("/media.png")).constData()),
              0);
    const QString unsupported =
        QStringLiteral("O projeto Lumora está incompleto: há um item de tipo não suportado.");
    EXPECT_EQ(loadError(linked), unsupported);
    const QString fifo = writePackage(scratch, QStringLiteral("f.lumora"), "# Oi");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo + QStringLiteral("/pipe")).constData(), 0600), 0);
    EXPECT_EQ(loadError(fifo), unsupported);
}

TEST(PackageRead, MembersStayOnDiskUntilRead) {
    const Scratch scratch;
    const QString package = writePackage(scratch, QStringLiteral("v.lumora"), "# Oi");
    QFile video(package + QStringLiteral("/clip.mp4"));
    ASSERT_TRUE(video.open(QIODevice::WriteOnly));
    ASSERT_TRUE(video.resize(300'000'000));  // sparse: nothing of it may be read to open
    video.close();
    const auto loaded = LumoraProject::load(PackageFiles::read(package));
    const PackageEntry& clip = loaded.retainedChildren.at(QStringLiteral("clip.mp4"));
    EXPECT_EQ(clip.filePath(), package + QStringLiteral("/clip.mp4"));
    EXPECT_EQ(clip.size(), 300'000'000);
}

TEST(PackageSave, FailureAtAnyStepLeavesTheOldPackage) {
    const Scratch scratch;
    const QString package = writePackage(scratch, QStringLiteral("t.lumora"), "# Old");
    scratch.write(QStringLiteral("t.lumora/img/a.png"), testing::pngBytes());
    const QByteArray before = testing::treeDigest(package);
    const auto loaded = LumoraProject::load(PackageFiles::read(package));
    const auto snapshot =
        LumoraProject::snapshot(QStringLiteral("# New"), package, std::nullopt,
                                loaded.retainedChildren, loaded.configurationData, true);
    for (const char* failing : {"member", "flush", "swap"}) {
        int members = 0;
        EXPECT_ANY_THROW(PackageFiles::write(snapshot.children, package, [&](const char* step) {
            if (std::string_view(step) == failing &&
                (std::string_view(step) != "member" || ++members == 2)) {
                throw PackageWriteError(QStringLiteral("falha injetada"));
            }
        })) << failing;
        EXPECT_EQ(testing::treeDigest(package), before) << failing;
        // No temporary sibling is left behind.
        EXPECT_EQ(
            QDir(scratch.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("t.lumora")});
    }
    const PackageEntry written = PackageFiles::write(snapshot.children, package);
    const auto reloaded = LumoraProject::load(PackageFiles::read(package));
    EXPECT_EQ(reloaded.cleanMarkdown, QStringLiteral("# New"));
    // Unreferenced media stay; the written tree points into the new package.
    EXPECT_TRUE(reloaded.retainedChildren.contains(QStringLiteral("img")));
    EXPECT_EQ(written.members().at(QStringLiteral("presentation.md")).filePath(),
              package + QStringLiteral("/presentation.md"));
}

QStringList siblings(const Scratch& scratch) {
    return QDir(scratch.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// A save killed at any step keeps the old package; the hidden tree it leaves is removed by
// the next save, or by the next open, of that package, and only of that package.
TEST(PackageSave, KilledSavesLeaveTheOldPackageAndTheirLeftoversGoNextTime) {
    for (const bool thenOpen : {false, true}) {
        for (const char* killedAt : {"member", "flush", "swap"}) {
            SCOPED_TRACE(std::string(killedAt) + (thenOpen ? ", then open" : ", then save"));
            const Scratch scratch;
            const QString package = writePackage(scratch, QStringLiteral("t.lumora"), "# Old");
            scratch.write(QStringLiteral("t.lumora/img/a.png"), testing::pngBytes());
            scratch.write(QStringLiteral(".other.lumora.saving-abc/presentation.md"), "# Other");
            const QByteArray before = testing::treeDigest(package);
            const auto loaded = LumoraProject::load(PackageFiles::read(package));
            const auto snapshot =
                LumoraProject::snapshot(QStringLiteral("# New"), package, std::nullopt,
                                        loaded.retainedChildren, loaded.configurationData, true);

            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                int members = 0;
                PackageFiles::write(snapshot.children, package, [&](const char* step) {
                    if (std::string_view(step) == killedAt &&
                        (std::string_view(step) != "member" || ++members == 2)) {
                        ::raise(SIGKILL);
                    }
                });
                ::_exit(0);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
            EXPECT_EQ(testing::treeDigest(package), before);
            const QStringList left = siblings(scratch);
            ASSERT_EQ(left.size(), 3) << left.join(' ').toStdString();
            EXPECT_TRUE(left.filter(QStringLiteral(".t.lumora.saving-")).size() == 1);

            if (thenOpen) {
                const auto document =
                    DeckDocument::read(package, DocumentContentType::lumoraProject);
                EXPECT_EQ(document->text(), QStringLiteral("# Old"));
                EXPECT_EQ(testing::treeDigest(package), before);
            } else {
                PackageFiles::write(snapshot.children, package);
                EXPECT_EQ(LumoraProject::load(PackageFiles::read(package)).cleanMarkdown,
                          QStringLiteral("# New"));
            }
            EXPECT_EQ(siblings(scratch), (QStringList{QStringLiteral(".other.lumora.saving-abc"),
                                                      QStringLiteral("t.lumora")}));
        }
    }
}

// A tree that a running save holds is not a leftover; nothing is removed while the package
// itself is missing.
TEST(PackageSave, CleanUpSparesRunningSavesAndMissingPackages) {
    const Scratch scratch;
    const QString package = writePackage(scratch, QStringLiteral("t.lumora"), "# Old");
    scratch.write(QStringLiteral(".t.lumora.saving-run/presentation.md"), "# Running");
    const int held = ::open(QFile::encodeName(scratch.path(QStringLiteral(".t.lumora.saving-run"))),
                            O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    PackageFiles::removeSaveLeftovers(package);
    EXPECT_TRUE(siblings(scratch).contains(QStringLiteral(".t.lumora.saving-run")));
    ::close(held);

    QDir(package).removeRecursively();
    PackageFiles::removeSaveLeftovers(package);
    EXPECT_TRUE(siblings(scratch).contains(QStringLiteral(".t.lumora.saving-run")));
    writePackage(scratch, QStringLiteral("t.lumora"), "# Back");
    PackageFiles::removeSaveLeftovers(package);
    EXPECT_EQ(siblings(scratch), QStringList{QStringLiteral("t.lumora")});
}

TEST(PackageSave, SnapshotKeepsRetainedCopiesAndLeavesBadMediaOut) {
    const Scratch scratch;
    const QString folder = scratch.path(QStringLiteral("deck"));
    scratch.write(QStringLiteral("deck/here.png"), testing::pngBytes());
    PackageMembers retained;
    LumoraProject::set(PackageEntry::regular("kept"), QStringLiteral("gone.png"), retained);
    const QString outside = scratch.write(QStringLiteral("outside.png"), testing::pngBytes());
    ASSERT_EQ(::symlink(QFile::encodeName(outside).constData(),
                        QFile::encodeName(folder + QStringLiteral("/link.png")).constData()),
              0);
    const QString markdown = QStringLiteral(
        "# A\n\n![](here.png)\n\n![](gone.png)\n\n![](missing.png)\n\n![](link.png)\n");
    const auto snapshot =
        LumoraProject::snapshot(markdown, folder, std::nullopt, retained, std::nullopt, false);
    EXPECT_EQ(snapshot.children.at(QStringLiteral("gone.png")).bytes(), QByteArray("kept"));
    EXPECT_TRUE(snapshot.children.contains(QStringLiteral("here.png")));
    // A link out of the Markdown file's folder is the author's picture, and is taken in.
    EXPECT_EQ(snapshot.children.at(QStringLiteral("link.png")).bytes(), testing::pngBytes());
    ASSERT_EQ(snapshot.skippedMedia.size(), 1u);
    EXPECT_EQ(snapshot.skippedMedia[0], ProjectError::missingAsset(QStringLiteral("missing.png")));
    // The strict lister still fails on the first unsafe path.
    EXPECT_THROW(LumoraProject::referencedLocalAssetPaths(QStringLiteral("![](/etc/passwd)")),
                 ProjectError);
}

// A header as YAML writes it (comments, indented keys, a space before the colon) is the
// header the deck reader reads: its configuration keys move to "configuration.json" and come
// back from it with the same meaning, and every other byte of the text stays as written.
TEST(PackageSave, ConfigurationKeysMoveOutOfEveryFormOfHeader) {
    const QString body = QStringLiteral("\n# A\n\ntexto\n");
    const struct {
        const char* markdown;
        const char* clean;
        const char* reopened;  // null: the markdown itself
    } cases[] = {
        {"---\nlumora-visual: {\"x\":1}\nbackground: #101010\ntitle: T\n---\n",
         "---\ntitle: T\n---\n", nullptr},
        {"---\n# vim: set spell spelllang=pt_br sw=4:\nlumora-visual: {\"x\":1}\nbackground: "
         "#101010\ntitle: T\n---\n",
         "---\n# vim: set spell spelllang=pt_br sw=4:\ntitle: T\n---\n", nullptr},
        {"---\n    lumora-visual: {\"x\":1}\n    background: #101010\n    title: T\n---\n",
         "---\n    title: T\n---\n", nullptr},
        {"---\ntitle : T\nlumora-visual : {\"x\":1}\nbackground : #101010\n---\n",
         "---\ntitle : T\n---\n",
         "---\nlumora-visual: {\"x\":1}\nbackground: #101010\ntitle : T\n---\n"},
        {"---\ntitle: T\n\n# the look\nlumora-visual: {\"x\":1}\n  # dark\nbackground: "
         "#101010\n---\n",
         "---\ntitle: T\n\n# the look\n  # dark\n---\n",
         "---\nlumora-visual: {\"x\":1}\nbackground: #101010\ntitle: T\n\n# the look\n  # "
         "dark\n---\n"},
    };
    const Scratch scratch;
    int n = 0;
    for (const auto& c : cases) {
        const QString markdown = QString::fromUtf8(c.markdown) + body;
        SCOPED_TRACE(markdown.toStdString());
        const QString package = scratch.path(QStringLiteral("p%1.lumora").arg(++n));
        const auto snapshot =
            LumoraProject::snapshot(markdown, std::nullopt, std::nullopt, {}, std::nullopt, false);
        PackageFiles::write(snapshot.children, package);
        const auto loaded = LumoraProject::load(PackageFiles::read(package));
        EXPECT_EQ(loaded.cleanMarkdown.toStdString(), c.clean + body.toStdString());
        const auto configuration =
            base::json::parse(loaded.configurationData.toStdString()).value_or(nullptr);
        EXPECT_EQ(base::json::string(configuration, "lumora-visual"), R"({"x":1})");
        EXPECT_EQ(base::json::string(configuration, "background"), "#101010");
        EXPECT_EQ(base::json::string(configuration, "title"), std::nullopt);
        EXPECT_EQ(loaded.effectiveMarkdown.toStdString(),
                  (c.reopened ? c.reopened : c.markdown) + body.toStdString());
        // Read as before the save, and the header drawn on no slide, with or without the
        // configuration.
        const auto before = DeckParser::parse(markdown);
        for (const QString& text : {loaded.cleanMarkdown, loaded.effectiveMarkdown}) {
            const auto deck = DeckParser::parse(text);
            ASSERT_EQ(deck->slides.get().size(), 1u);
            EXPECT_EQ(deck->slides.get().front()->displayTitle(), QStringLiteral("A"));
            EXPECT_EQ(deck->firstValue(QStringLiteral("title")), QStringLiteral("T"));
        }
        const auto after = DeckParser::parse(loaded.effectiveMarkdown);
        for (const char* key : {"lumora-visual", "background", "title"}) {
            EXPECT_EQ(after->firstValue(QString::fromUtf8(key)),
                      before->firstValue(QString::fromUtf8(key)))
                << key;
        }
    }
}

TEST(PackageSave, StoringUnderAFileFails) {
    PackageMembers members;
    LumoraProject::set(PackageEntry::regular("x"), QStringLiteral("a"), members);
    try {
        LumoraProject::set(PackageEntry::regular("y"), QStringLiteral("a/b.png"), members);
        FAIL();
    } catch (const ProjectError& error) {
        EXPECT_EQ(error.localizedDescription(),
                  QStringLiteral("O projeto Lumora está incompleto: a deveria ser uma pasta."));
    }
}

}  // namespace
}  // namespace lumora
