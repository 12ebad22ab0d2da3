// Sair with several edited documents: every one is asked about, in the windows' order, with
// each question running an event loop of its own as a real one does; the answers decide
// what is saved, what stays open and what is recorded for the next start. What the user
// can do while a question is open (a second start handing over a file, Sair again, closing
// another window) changes nothing of that.
#include "document/file/platform_document.h"
#include "document/session/document_session.h"
#include "tests/ui/window/window_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace lumora {
namespace {

using Answer = DocumentChooser::SaveAnswer;

// Edited packages, each in a folder of its own, open in windows in their order.
struct EditedDecks : testing::ControllerFixture {
    std::vector<QString> paths;
    std::vector<QByteArray> before;

    explicit EditedDecks(int count) {
        for (int i = 0; i < count; ++i) {
            const QString package = QStringLiteral("pasta%1/deck%1.lumora").arg(i);
            scratch.write(package + QStringLiteral("/presentation.md"),
                          QStringLiteral("# Deck %1\n").arg(i).toUtf8());
            scratch.write(package + QStringLiteral("/configuration.json"), R"({"version": 1})");
            paths.push_back(canonicalDocumentPath(scratch.path(package)));
            before.push_back(testing::treeDigest(paths.back()));
        }
        for (const QString& path : paths) {
            DocumentWindow* window = controller->open(path);
            EXPECT_NE(window, nullptr);
            if (window != nullptr) {
                DocumentSession& session = window->session();
                session.setSourceText(session.sourceText() + QStringLiteral("\n---\n\n# Nova\n"));
            }
        }
    }

    static QString name(int index) { return QStringLiteral("deck%1").arg(index); }
    QString text(int index) const {
        QFile file(paths[size_t(index)] + QStringLiteral("/presentation.md"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // What lies in a package's folder besides the package: a save's leftovers.
    QStringList besides(int index) const {
        QStringList names = QFileInfo(paths[size_t(index)])
                                .dir()
                                .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        names.removeAll(QFileInfo(paths[size_t(index)]).fileName());
        return names;
    }
};

struct QuitCase {
    const char* name;
    int windows;
    std::vector<Answer> answers;
    // The window whose save fails (its folder is a file by then); -1 for none.
    int failingSave;
    // How many windows are asked about, and how many stay open.
    int asked;
    int staying;
};

TEST(DocumentController, QuitAsksAboutEveryEditedDocumentInTheWindowsOrder) {
    const std::vector<QuitCase> cases = {
        {"one, saved", 1, {Answer::save}, -1, 1, 0},
        {"four, all saved", 4, {Answer::save, Answer::save, Answer::save, Answer::save}, -1, 4, 0},
        {"four, none saved",
         4,
         {Answer::discard, Answer::discard, Answer::discard, Answer::discard},
         -1,
         4,
         0},
        {"four, cancelled at the third",
         4,
         {Answer::discard, Answer::save, Answer::cancel},
         -1,
         3,
         2},
        {"four, the third save fails", 4, {Answer::save, Answer::save, Answer::save}, 2, 3, 2},
        {"ten, none saved", 10, std::vector<Answer>(10, Answer::discard), -1, 10, 0},
    };
    for (const QuitCase& each : cases) {
        SCOPED_TRACE(each.name);
        EditedDecks decks(each.windows);
        decks.chooser.answers.assign(each.answers.begin(), each.answers.end());
        decks.chooser.whileAsking = [](const QString&) {};
        const QString failingFolder = each.failingSave >= 0
                                          ? QFileInfo(decks.paths[size_t(each.failingSave)]).path()
                                          : QString();
        if (!failingFolder.isEmpty()) {
            // A path through a file cannot be written, whoever runs the tests.
            ASSERT_TRUE(QDir().rename(failingFolder, failingFolder + QStringLiteral("-fora")));
            ASSERT_TRUE(decks.scratch.write(QFileInfo(failingFolder).fileName(), "arquivo").size() >
                        0);
        }

        const bool ended = decks.controller->closeAllAndQuit();

        if (!failingFolder.isEmpty()) {
            ASSERT_TRUE(QFile::remove(failingFolder));
            ASSERT_TRUE(QDir().rename(failingFolder + QStringLiteral("-fora"), failingFolder));
        }
        EXPECT_EQ(ended, each.staying == 0);
        std::vector<QString> expectedNames;
        for (int i = 0; i < each.asked; ++i) {
            expectedNames.push_back(EditedDecks::name(i));
        }
        EXPECT_EQ(decks.chooser.askedNames, expectedNames);
        // The last windows stay open, in their order, still edited.
        const auto& open = decks.controller->windows();
        ASSERT_EQ(int(open.size()), each.staying);
        for (int i = 0; i < each.staying; ++i) {
            const int index = each.windows - each.staying + i;
            EXPECT_EQ(open[size_t(i)]->filePath(), decks.paths[size_t(index)]);
            EXPECT_TRUE(open[size_t(i)]->document().isDocumentEdited());
            EXPECT_TRUE(open[size_t(i)]->isVisible());
        }
        // On disk: a saved document holds its edit; any other is as it was, with nothing
        // left beside it.
        for (int i = 0; i < each.windows; ++i) {
            const bool saved = i < int(each.answers.size()) && i != each.failingSave &&
                               each.answers[size_t(i)] == Answer::save;
            if (saved) {
                EXPECT_TRUE(decks.text(i).contains(QStringLiteral("# Nova"))) << i;
            } else {
                EXPECT_EQ(testing::treeDigest(decks.paths[size_t(i)]), decks.before[size_t(i)])
                    << i;
            }
            EXPECT_EQ(decks.besides(i), QStringList()) << i;
        }
        // Recorded for the next start: every document when the program ends; the ones left
        // open when the quit stopped.
        QStringList recorded;
        for (int i = each.windows - (ended ? each.windows : each.staying); i < each.windows; ++i) {
            recorded << decks.paths[size_t(i)];
        }
        EXPECT_EQ(decks.controller->recorded(), recorded);
    }
}

// Markdown written elsewhere and new documents: what reopens is each document under the file
// its answer left it with, the package "Salvar" made for it, nothing for a new one not saved.
TEST(DocumentController, QuitRecordsTheFilesTheAnswersGave) {
    testing::ControllerFixture fixture;
    const QString first = fixture.scratch.write(u"aula1/aula1.md"_s, "# Aula 1\n");
    const QString second = fixture.scratch.write(u"aula2/aula2.md"_s, "# Aula 2\n");
    for (const QString& path : {first, second}) {
        ASSERT_NE(fixture.controller->open(path), nullptr);
    }
    fixture.controller->create();
    fixture.controller->create();
    for (const auto& window : fixture.controller->windows()) {
        DocumentSession& session = window->session();
        session.setSourceText(session.sourceText() + u"\n---\n\n# Nova\n"_s);
    }
    const QString firstPackage = fixture.scratch.path(u"aula1/aula1.lumora"_s);
    const QString newPackage = fixture.scratch.path(u"nova.lumora"_s);
    fixture.chooser.packages = {firstPackage, newPackage};
    fixture.chooser.answers = {Answer::save, Answer::discard, Answer::save, Answer::discard};

    ASSERT_TRUE(fixture.controller->closeAllAndQuit());

    EXPECT_TRUE(QFileInfo(firstPackage + u"/presentation.md"_s).isFile());
    EXPECT_TRUE(QFileInfo(newPackage + u"/presentation.md"_s).isFile());
    EXPECT_EQ(fixture.controller->recorded(),
              (QStringList{firstPackage, canonicalDocumentPath(second), newPackage}));
}

TEST(DocumentController, WhatHappensWhileAQuitQuestionIsOpenLeavesTheQuitWhole) {
    EditedDecks decks(4);
    testing::Scratch other;
    other.write(QStringLiteral("mais.lumora/presentation.md"), "# Mais\n");
    other.write(QStringLiteral("mais.lumora/configuration.json"), R"({"version": 1})");
    const QString handed = canonicalDocumentPath(other.path(QStringLiteral("mais.lumora")));
    bool quitAgain = true;
    bool handedOpened = false;
    // While the second document is asked about: a second start hands over a file, Sair is
    // chosen again in another window, and the user closes the last window by hand (its own
    // question opens inside this one).
    decks.chooser.whileAsking = [&](const QString& name) {
        if (name != EditedDecks::name(1)) {
            return;
        }
        decks.controller->handOver({handed});
        handedOpened = decks.controller->windowFor(handed) != nullptr;
        quitAgain = decks.controller->closeAllAndQuit();
        decks.controller->windowFor(decks.paths[3])->close();
    };

    EXPECT_TRUE(decks.controller->closeAllAndQuit());

    EXPECT_FALSE(quitAgain);
    EXPECT_EQ(decks.chooser.askedNames,
              (std::vector<QString>{EditedDecks::name(0), EditedDecks::name(1),
                                    EditedDecks::name(3), EditedDecks::name(2)}));
    // The handed-over document opened and closed with the rest, unasked: it had no edits.
    EXPECT_TRUE(handedOpened);
    EXPECT_TRUE(decks.controller->windows().empty());
    // Recorded: the documents open when the quit began.
    EXPECT_EQ(decks.controller->recorded(), QStringList(decks.paths.begin(), decks.paths.end()));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(testing::treeDigest(decks.paths[size_t(i)]), decks.before[size_t(i)]) << i;
    }
}

}  // namespace
}  // namespace lumora
