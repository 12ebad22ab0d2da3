// The file document: creation, undoable text replacement, snapshots and saving.
#include "document/file/deck_document.h"
#include "document/file/document_file_error.h"
#include "document/file/platform_document.h"
#include "document/project/package_files.h"
#include "package_support.h"
#include "platform/resources.h"

#include <QFileInfo>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using testing::Scratch;

TEST(DeckDocument, NewDocuments) {
    const auto blank = DeckDocument::create();
    EXPECT_TRUE(blank->startsWithBundledTour());
    EXPECT_FALSE(blank->text().isEmpty());
    EXPECT_EQ(blank->preparedState().assetDirectory, Resources::path(QStringLiteral("Examples")));
    const auto empty = DeckDocument::create(QString());
    EXPECT_FALSE(empty->startsWithBundledTour());
    EXPECT_EQ(empty->preparedState().assetDirectory, std::nullopt);
    const auto imported = DeckDocument::create(QStringLiteral("# A"), {}, QStringLiteral("/a"));
    imported->adoptProjectImport(QStringLiteral("/src/notes.md"));
    imported->adoptProjectImport(QStringLiteral("/other/x.md"));
    EXPECT_EQ(imported->projectImportSourceURL(), QStringLiteral("/src/notes.md"));
    EXPECT_EQ(imported->sourceAssetDirectory(), QStringLiteral("/src"));
}

TEST(DeckDocument, ReplaceTextIsOneNamedUndoStep) {
    const auto document = DeckDocument::create(QStringLiteral("one"));
    document->replaceText(QStringLiteral("quiet"), nullptr, QStringLiteral("x"));
    EXPECT_EQ(document->text(), QStringLiteral("quiet"));
    QUndoStack stack;
    int assignments = 0;
    const auto listener = document->registrar().addListener([&](int) { ++assignments; });
    document->replaceText(QStringLiteral("two"), &stack, QStringLiteral("Editar apresentação"));
    EXPECT_EQ(assignments, 1);  // push() runs redo(): one assignment
    EXPECT_EQ(document->preparedState().markdown, QStringLiteral("two"));
    stack.undo();
    EXPECT_EQ(document->text(), QStringLiteral("quiet"));
    EXPECT_EQ(stack.redoText(), QStringLiteral("Editar apresentação"));
    stack.redo();
    EXPECT_EQ(document->text(), QStringLiteral("two"));
    EXPECT_EQ(stack.undoText(), QStringLiteral("Editar apresentação"));
    document->registrar().removeListener(listener);
}

TEST(DeckDocument, ReadsTextAndPackages) {
    const Scratch scratch;
    EXPECT_THROW(DeckDocument::read(scratch.write(QStringLiteral("bad.md"), "\xff\xfe"),
                                    DocumentContentType::deckMarkdown),
                 DocumentFileError);
    scratch.write(QStringLiteral("p.lumora/presentation.md"), "# Oi");
    try {
        (void)DeckDocument::read(scratch.path(QStringLiteral("p.lumora")),
                                 DocumentContentType::plainText);
        FAIL();
    } catch (const ProjectError& error) {
        EXPECT_EQ(error.payload(), QStringLiteral("configuration.json está ausente"));
    }
    scratch.write(QStringLiteral("p.lumora/configuration.json"),
                  R"({"version":1,"background":"#1"})");
    const auto document = DeckDocument::read(scratch.path(QStringLiteral("p.lumora")),
                                             DocumentContentType::plainText);
    EXPECT_TRUE(document->loadedAsProject());
    EXPECT_EQ(document->text(), QStringLiteral("---\nbackground: #1\n---\n# Oi"));
}

TEST(DeckDocument, SnapshotsAndWriteErrors) {
    const auto document = DeckDocument::create(QStringLiteral("# A"));
    const auto markdown = document->snapshot(DocumentContentType::deckMarkdown);
    EXPECT_EQ(markdown.markdown, QStringLiteral("# A"));
    EXPECT_FALSE(markdown.project);
    try {
        (void)document->fileWrapper(markdown, DocumentContentType::deckMarkdown);
        FAIL();
    } catch (const DocumentFileError& error) {
        EXPECT_EQ(error.localizedDescription(),
                  QStringLiteral("Salve a apresentação como um projeto .lumora. Para criar "
                                 "Markdown, use Exportar Lumora Markdown."));
    }
    try {
        (void)document->fileWrapper(markdown, DocumentContentType::lumoraProject);
        FAIL();
    } catch (const ProjectError& error) {
        EXPECT_EQ(error.payload(), QStringLiteral("o snapshot do pacote está ausente"));
    }
}

TEST(DeckDocument, SaveOnAWorkerWritesAPackageAndReportsLeftOutMedia) {
    const Scratch scratch;
    const auto document = DeckDocument::create(QStringLiteral("# A\n\n![](/nowhere/x.png)\n"));
    PlatformDocument native(document, std::nullopt, QStringLiteral("text/markdown"));
    std::optional<PlatformDocument::SaveResult> result;
    const QString target = scratch.path(QStringLiteral("Talk.lumora"));
    native.save(target, [&](const PlatformDocument::SaveResult& r) { result = r; });
    ASSERT_TRUE(testing::waitUntil([&] { return result.has_value(); }, 10000));
    EXPECT_TRUE(result->succeeded) << result->error.toStdString();
    EXPECT_EQ(result->skippedNotice,
              QStringLiteral("Projeto salvo sem algumas mídias: A mídia referenciada não foi "
                             "encontrada: /nowhere/x.png."));
    EXPECT_EQ(native.fileURL(), target);
    EXPECT_FALSE(native.isDraft());
    EXPECT_EQ(native.displayName(), QStringLiteral("Talk"));
    const auto reopened = DeckDocument::read(target, DocumentContentType::lumoraProject);
    EXPECT_EQ(reopened->text(), document->text());
}

}  // namespace
}  // namespace lumora
