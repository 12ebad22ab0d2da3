#include "export/markdown/lumora_markdown_export.h"
#include "export/markdown/markdown_export_error.h"

#include "../export_test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace lumora {
namespace {

using testing::readFile;
using testing::writeFile;

using Case = LumoraMarkdownExportError::Case;

struct LumoraMarkdownExportTest : ::testing::Test {
    QTemporaryDir root;
    QString deck() const { return root.filePath(u"deck"_s); }
    QString out() const { return root.filePath(u"out"_s); }
    void SetUp() override {
        writeFile(deck() + u"/x.png"_s, QByteArray("x"));
        writeFile(deck() + u"/fotos/y.png"_s, QByteArray("y"));
        writeFile(root.filePath(u"segredo.png"_s), QByteArray("s"));
        QFile::link(root.filePath(u"segredo.png"_s), deck() + u"/link.png"_s);
    }
    LumoraMarkdownExport exportOf(QStringList paths, std::optional<QString> directory) const {
        return {u"# A\n![](x.png)\n"_s, std::move(directory), std::move(paths), std::nullopt};
    }
};

TEST_F(LumoraMarkdownExportTest, CopiesMediaBesideTheText) {
    const auto value = exportOf({u"x.png"_s, u"fotos/y.png"_s, u"x.png"_s}, deck());
    value.write(out() + u"/Aula.md"_s);
    EXPECT_EQ(readFile(out() + u"/Aula.md"_s), QByteArray("# A\n![](x.png)\n"));
    EXPECT_EQ(readFile(out() + u"/fotos/y.png"_s), QByteArray("y"));
    EXPECT_EQ(readFile(out() + u"/x.png"_s), QByteArray("x"));
    // Into the deck's own folder: nothing to copy, the text is written.
    value.write(deck() + u"/copia.md"_s);
    EXPECT_EQ(readFile(deck() + u"/x.png"_s), QByteArray("x"));
}

TEST_F(LumoraMarkdownExportTest, RefusesBeforeWritingAnything) {
    struct Refusal {
        QStringList paths;
        std::optional<QString> directory;
        QString destination;
        Case expected;
        QString message;
    };
    writeFile(out() + u"/fotos/y.png"_s, QByteArray("different"));
    const std::vector<Refusal> refusals{
        {{u"foto.png"_s},
         std::nullopt,
         u"Aula.md"_s,
         Case::missingSourceDirectory,
         u"Salve a apresentação antes de exportar a mídia local “foto.png”."_s},
        {{u"link.png"_s},
         deck(),
         u"Aula.md"_s,
         Case::invalidLocalPath,
         u"A mídia local “link.png” aponta para fora da pasta da apresentação."_s},
        {{u"../segredo.png"_s},
         deck(),
         u"Aula.md"_s,
         Case::invalidLocalPath,
         u"A mídia local “../segredo.png” aponta para fora da pasta da apresentação."_s},
        {{u"x.png"_s, u"fotos/y.png"_s},
         deck(),
         u"Aula.md"_s,
         Case::destinationConflict,
         u"Já existe um arquivo diferente no destino para “fotos/y.png”."_s},
        {{u"x.png"_s},
         deck(),
         u"x.png"_s,
         Case::assetCollidesWithMarkdown,
         u"A mídia “x.png” ocuparia o lugar do Markdown exportado."_s},
        {{u"falta.png"_s},
         deck(),
         u"Aula.md"_s,
         Case::missingAsset,
         u"A mídia local “falta.png” não foi encontrada."_s},
        {{u"fotos"_s},
         deck(),
         u"Aula.md"_s,
         Case::missingAsset,
         u"A mídia local “fotos” não foi encontrada."_s},
    };
    for (const Refusal& refusal : refusals) {
        try {
            exportOf(refusal.paths, refusal.directory).write(out() + u'/' + refusal.destination);
            ADD_FAILURE() << refusal.message.toStdString();
        } catch (const LumoraMarkdownExportError& error) {
            EXPECT_EQ(error.errorCase(), refusal.expected) << refusal.message.toStdString();
            EXPECT_EQ(error.localizedDescription(), refusal.message);
        }
        EXPECT_FALSE(QFile::exists(out() + u"/Aula.md"_s));
        EXPECT_FALSE(QFile::exists(out() + u"/x.png"_s)) << refusal.message.toStdString();
    }
    EXPECT_EQ(readFile(out() + u"/fotos/y.png"_s), QByteArray("different"));
}

TEST_F(LumoraMarkdownExportTest, AFailedReferenceScanWritesNothing) {
    LumoraMarkdownExport value{u"# A\n"_s, deck(), {}, u"A mídia usa um caminho inseguro: /x."_s};
    EXPECT_THROW(value.write(out() + u"/Aula.md"_s), MarkdownExportError);
    EXPECT_FALSE(QFile::exists(out()));
}

}  // namespace
}  // namespace lumora
