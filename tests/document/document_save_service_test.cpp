// Binding a window's platform document: text files become unsaved projects.
#include "document/session/document_save_service.h"
#include "document/file/platform_document.h"
#include "session_support.h"

#include <QFile>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using testing::SessionFixture;

TEST(SaveService, TextImportByTypeOrExtension) {
    EXPECT_TRUE(DocumentSaveService::isTextImport(QStringLiteral("no/such-type"),
                                                  QStringLiteral("/a/NOTES.TXT")));
    EXPECT_TRUE(
        DocumentSaveService::isTextImport(QStringLiteral("text/x-csrc"), QStringLiteral("/a/x.c")));
    EXPECT_FALSE(DocumentSaveService::isTextImport(std::nullopt, QStringLiteral("/a/Talk.lumora")));
}

TEST(SaveService, AMarkdownFileBecomesAnEditedUntitledProject) {
    SessionFixture f;
    const QString path = f.scratch.write(QStringLiteral("src/notes.md"), "# Notas\n");
    const auto document = DeckDocument::read(path, DocumentContentType::deckMarkdown);
    PlatformDocument native(document, path, QStringLiteral("text/markdown"));
    f.session->synchronize(document, path, false);
    DocumentSaveBridge bridge(f.session.get(), [&] { return &native; });
    bridge.requestBinding();
    bridge.requestBinding();
    EXPECT_TRUE(bridge.bindingScheduled());
    ASSERT_TRUE(testing::waitUntil([&] { return f.session->nativeDocument() != nullptr; }, 1000));
    EXPECT_EQ(native.fileURL(), std::nullopt);
    EXPECT_EQ(native.displayName(), QStringLiteral("notes"));
    EXPECT_TRUE(native.isDocumentEdited());
    EXPECT_EQ(document->projectImportSourceURL(), path);
    EXPECT_EQ(f.session->fileURL(), std::nullopt);
    EXPECT_EQ(f.session->directory(), f.scratch.path(QStringLiteral("src")));
    // The text file itself is never written.
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    EXPECT_EQ(file.readAll(), QByteArray("# Notas\n"));
    bridge.detach();
    EXPECT_EQ(f.session->nativeDocument(), nullptr);
}

TEST(SaveService, ANewerBridgeKeepsItsBinding) {
    SessionFixture f;
    const auto document = f.open(QStringLiteral("# A\n"));
    PlatformDocument native(document, std::nullopt, DocumentContentTypes::lumoraProjectIdentifier);
    auto older = std::make_unique<DocumentSaveBridge>(f.session.get(), [&] { return &native; });
    older->requestBinding();
    testing::runEventLoop(20);
    DocumentSaveBridge newer(f.session.get(), [&] { return &native; });
    newer.requestBinding();
    testing::runEventLoop(20);
    EXPECT_EQ(f.session->nativeDocumentBindingID(), newer.bindingID());
    older.reset();
    EXPECT_EQ(f.session->nativeDocument(), &native);
}

}  // namespace
}  // namespace lumora
