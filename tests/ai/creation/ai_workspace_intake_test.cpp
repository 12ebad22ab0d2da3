#include "ai/import/local_source_importer.h"
#include "tests/support/event_wait.h"
#include "workspace_fixture.h"

#include <QFile>

namespace lumora::testing {
namespace {

const QString kLimit =
    QStringLiteral("O piloto aceita até 10 fontes e 80.000 caracteres no total.");

AISource sourceOf(qsizetype characters) {
    AISource source;
    source.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    source.title = QStringLiteral("Material");
    for (qsizetype left = characters, n = 1; left > 0; left -= 6000, ++n) {
        source.parts.push_back({source.id + QStringLiteral("-%1").arg(n), QStringLiteral("Texto"),
                                QString(std::min<qsizetype>(left, 6000), u'a')});
    }
    return source;
}

class IntakeTest : public WorkspaceTest {
  protected:
    QString file(const QString& name, const QByteArray& bytes) const {
        QFile made(home.filePath(name));
        EXPECT_TRUE(made.open(QIODevice::WriteOnly));
        made.write(bytes);
        return made.fileName();
    }
    void importAndWait(AIWorkspace& workspace, const QStringList& paths) {
        workspace.importFiles(paths);
        ASSERT_TRUE(workspace.importing.get());
        ASSERT_TRUE(waitUntil([&] { return !workspace.importing.get(); }));
        EXPECT_FALSE(workspace.importTask);
    }
};

TEST_F(IntakeTest, PastedTextIsAddedWithinTheLimits) {
    struct Case {
        std::vector<qsizetype> existing;
        qsizetype pasted;
        bool accepted;
    };
    const Case cases[] = {
        {std::vector<qsizetype>(9, 10), 10, true},
        {std::vector<qsizetype>(10, 10), 10, false},
        {{79'000}, 1'000, true},
        {{79'000}, 1'001, false},
    };
    for (const Case& c : cases) {
        AIWorkspace workspace(archive());
        std::vector<AISource> existing;
        for (const qsizetype characters : c.existing) {
            existing.push_back(sourceOf(characters));
        }
        workspace.sources.set(existing);
        workspace.notice.set(QStringLiteral("anterior"));
        const QString pasted(c.pasted, u'p');
        workspace.pastedText.set(pasted);
        workspace.addPasted();
        if (c.accepted) {
            ASSERT_EQ(workspace.sources.get().size(), existing.size() + 1);
            const AISource& added = workspace.sources.get().back();
            EXPECT_EQ(added.title, QStringLiteral("Texto colado"));
            EXPECT_EQ(added.parts.front().location, QStringLiteral("Texto"));
            EXPECT_EQ(workspace.pastedText.get(), QString());
            EXPECT_FALSE(workspace.notice.get().has_value());
        } else {
            EXPECT_EQ(workspace.sources.get().size(), existing.size());
            EXPECT_EQ(workspace.notice.get(), kLimit);
            EXPECT_EQ(workspace.pastedText.get(), pasted);
        }
    }

    // The same text twice is two sources.
    AIWorkspace workspace(archive());
    for (int i = 0; i < 2; ++i) {
        workspace.pastedText.set(QStringLiteral("Mesmo texto."));
        workspace.addPasted();
    }
    EXPECT_EQ(workspace.sources.get().size(), 2u);
    // Blank text is refused by the source builder, whose sentence is shown.
    workspace.pastedText.set(QStringLiteral("  \n "));
    workspace.addPasted();
    EXPECT_EQ(workspace.notice.get(),
              QStringLiteral("Não foi encontrado texto utilizável neste material."));
}

TEST_F(IntakeTest, FilesAreReadInOrderUntilTheFirstFailure) {
    const QString a = file(QStringLiteral("a.txt"), "Primeiro arquivo.");
    const QString b = file(QStringLiteral("b.pdf"), "isto não é um PDF");
    const QString c = file(QStringLiteral("c.md"), "# Terceiro");
    QString expected;
    try {
        LocalSourceImporter::read(b);
    } catch (const std::exception& error) {
        expected = QStringLiteral("b.pdf: ") + QString::fromUtf8(error.what());
    }
    ASSERT_FALSE(expected.isEmpty());

    AIWorkspace workspace(archive());
    importAndWait(workspace, {a, b, c});
    ASSERT_EQ(workspace.sources.get().size(), 1u);
    EXPECT_EQ(workspace.sources.get()[0].title, QStringLiteral("a.txt"));
    EXPECT_EQ(workspace.notice.get(), expected);

    importAndWait(workspace, {c, a});
    ASSERT_EQ(workspace.sources.get().size(), 3u);
    EXPECT_EQ(workspace.sources.get()[1].title, QStringLiteral("c.md"));
    EXPECT_FALSE(workspace.notice.get().has_value());
}

TEST_F(IntakeTest, AFileOverTheLimitNamesItselfAndStopsTheImport) {
    const QString a = file(QStringLiteral("a.txt"), QByteArray(1'001, 'a'));
    const QString b = file(QStringLiteral("b.txt"), "b");
    AIWorkspace workspace(archive());
    workspace.sources.set({sourceOf(79'000)});
    importAndWait(workspace, {a, b});
    EXPECT_EQ(workspace.sources.get().size(), 1u);
    EXPECT_EQ(workspace.notice.get(), QStringLiteral("a.txt: ") + kLimit);
}

TEST_F(IntakeTest, ImportsWaitTheirTurnAndCancellationSaysNothing) {
    const QString a = file(QStringLiteral("a.txt"), "Um.");
    AIWorkspace workspace(archive());
    workspace.importFiles({a});
    // While a file import runs, a page import or another file import is ignored, pasting
    // is not.
    workspace.pageAddress.set(QStringLiteral("https://exemplo.invalid/"));
    workspace.addPage();
    workspace.importFiles({a, a});
    workspace.pastedText.set(QStringLiteral("Colado."));
    workspace.addPasted();
    ASSERT_TRUE(waitUntil([&] { return !workspace.importing.get(); }));
    EXPECT_EQ(workspace.sources.get().size(), 2u);
    EXPECT_EQ(workspace.pageAddress.get(), QStringLiteral("https://exemplo.invalid/"));

    workspace.importFiles({a, a, a});
    workspace.task->cancel();
    ASSERT_TRUE(waitUntil([&] { return !workspace.importing.get(); }));
    EXPECT_EQ(workspace.sources.get().size(), 2u);
    EXPECT_FALSE(workspace.notice.get().has_value());

    // A work fixes the material.
    auto locked = workspaceWith(finishedWork({roomySlide(QStringLiteral("Um"))}));
    locked->importFiles({a});
    EXPECT_FALSE(locked->importing.get());
}

}  // namespace
}  // namespace lumora::testing
