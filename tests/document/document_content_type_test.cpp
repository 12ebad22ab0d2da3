// The document's content types as the desktop's MIME database knows them, with the
// program's own type installed into a private data folder first.
#include "document/file/document_content_type.h"
#include "package_support.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using testing::Scratch;

TEST(DocumentContentTypes, RecognisesPackagesMarkdownAndTextAsTheDesktopDoes) {
    // Before the first lookup: the database reads its folders once.
    const QTemporaryDir data;
    ASSERT_TRUE(QDir().mkpath(data.filePath("mime/packages")));
    ASSERT_TRUE(QFile::copy(LUMORA_MIME_PACKAGE,
                            data.filePath("mime/packages/studio.vellmark.lumora.xml")));
    ASSERT_EQ(QProcess::execute("update-mime-database", {data.filePath("mime")}), 0);
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));

    const QMimeType package =
        QMimeDatabase().mimeTypeForName(DocumentContentTypes::lumoraProjectMimeName);
    ASSERT_TRUE(package.isValid());
    EXPECT_EQ(package.comment(), QStringLiteral("Apresentação do Lumora"));
    EXPECT_TRUE(package.globPatterns().contains(QStringLiteral("*.lumora")));

    const Scratch scratch;
    QDir().mkpath(scratch.path("Aula.lumora"));
    scratch.write("Sem nome/presentation.md", "# Olá\n");
    scratch.write("Sem nome/configuration.json", "{\"version\":1}");
    QDir().mkpath(scratch.path("Fotos"));
    const struct {
        QString path;
        std::optional<DocumentContentType> type;
    } cases[] = {
        {scratch.path("Aula.lumora"), DocumentContentType::lumoraProject},
        {scratch.path("Sem nome"), DocumentContentType::lumoraProject},
        {scratch.path("Fotos"), std::nullopt},
        {scratch.write("notas.md", "# Notas\n"), DocumentContentType::deckMarkdown},
        {scratch.write("roteiro.txt", "Texto simples\n"), DocumentContentType::plainText},
        {scratch.write("foto.png", testing::pngBytes()), std::nullopt},
        {scratch.path("ausente.md"), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DocumentContentTypes::contentType(c.path), c.type) << c.path.toStdString();
    }
}

}  // namespace
}  // namespace lumora
