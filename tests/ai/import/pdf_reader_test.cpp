#include "ai/import/local_source_importer.h"

#include "platform/ai_error.h"

#include "import_failure.h"

#include "../../support/test_output.h"

#include <poppler-qt6.h>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace lumora {
namespace {

using testing::failure;

// One PDF page per entry: text drawn as text, or (prefixed "image:") drawn into a picture
// so that the page has no text layer; "" leaves the page blank.
QString makePdf(const QString& path, const QStringList& pages) {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A5));
    writer.setResolution(144);
    QPainter painter(&writer);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            writer.newPage();
        }
        const QString& page = pages[i];
        if (page.startsWith(QStringLiteral("image:"))) {
            QImage picture(900, 240, QImage::Format_RGB32);
            picture.fill(Qt::white);
            QPainter pen(&picture);
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPixelSize(90);
            pen.setFont(font);
            pen.setPen(Qt::black);
            pen.drawText(picture.rect(), Qt::AlignCenter, page.mid(6));
            pen.end();
            painter.drawImage(QRect(40, 80, 600, 160), picture);
        } else if (!page.isEmpty()) {
            painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
            painter.drawText(QPoint(40, 80), page);
        }
    }
    painter.end();
    return path;
}

TEST(PdfImport, ReadsTextLayersAndRecognisesPagesWithoutText) {
    QTemporaryDir dir;
    const QString path =
        makePdf(dir.filePath("relatorio.pdf"), {QStringLiteral("Primeira página com texto."),
                                                QStringLiteral("image:Olá, mundo"), QString()});
    // What the recogniser is given, for a reviewer.
    {
        const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
        const std::unique_ptr<Poppler::Page> page = document->page(1);
        const double scale =
            std::min(1600.0 / page->pageSizeF().width(), 2200.0 / page->pageSizeF().height());
        page->renderToImage(72 * scale, 72 * scale)
            .save(QString::fromStdString(testing::outputPath("scanned-page-2.png")));
    }
    const AISource source = LocalSourceImporter::read(path);
    EXPECT_EQ(source.kind, AISource::Kind::pdf);
    EXPECT_EQ(source.title, QStringLiteral("relatorio.pdf"));
    ASSERT_EQ(source.parts.size(), 2u);
    EXPECT_EQ(source.parts[0].location, QStringLiteral("Página 1"));
    EXPECT_EQ(source.parts[0].text, QStringLiteral("Primeira página com texto."));
    EXPECT_EQ(source.parts[1].location, QStringLiteral("Página 2"));
    EXPECT_TRUE(source.parts[1].text.contains(QStringLiteral("Olá, mundo")))
        << source.parts[1].text.toStdString();
    EXPECT_EQ(source.warnings,
              QStringList({"Página 2: texto reconhecido de imagem. Confira números e nomes.",
                           "Página 3: texto reconhecido de imagem. Confira números e nomes.",
                           "Página 3: nenhum texto extraído.",
                           "Figuras e gráficos não são interpretados nesta entrega. A ordem de "
                           "leitura de colunas e tabelas pode exigir conferência."}));
}

TEST(PdfImport, RefusesLockedUnreadableAndLongDocuments) {
    QTemporaryDir dir;
    const QString locked = QStringLiteral(
        "Não foi possível ler o PDF. Verifique se está protegido "
        "por senha.");
    const QString plain = makePdf(dir.filePath("aberto.pdf"), {QStringLiteral("segredo")});
    const QString protectedPath = dir.filePath("senha.pdf");
    ASSERT_EQ(QProcess::execute(QStringLiteral("qpdf"), {"--encrypt", "usuario", "dono", "256",
                                                         "--", plain, protectedPath}),
              0);
    EXPECT_EQ(failure([&] { LocalSourceImporter::read(protectedPath); }), locked);

    QFile broken(dir.filePath("quebrado.pdf"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("%PDF-1.7 nada aqui");
    broken.close();
    EXPECT_EQ(failure([&] { LocalSourceImporter::read(broken.fileName()); }), locked);

    QStringList pages;
    for (int i = 0; i < 151; ++i) {
        pages << QStringLiteral("p%1").arg(i + 1);
    }
    const QString longPath = makePdf(dir.filePath("longo.pdf"), pages);
    EXPECT_EQ(failure([&] { LocalSourceImporter::read(longPath); }),
              "O piloto aceita PDFs de até 150 páginas.");
    pages.removeLast();
    EXPECT_EQ(LocalSourceImporter::read(makePdf(dir.filePath("150.pdf"), pages)).parts.size(),
              150u);
}

TEST(PdfImport, RunsOffTheMainThreadAndStopsWhenCancelled) {
    QTemporaryDir dir;
    const QString path =
        makePdf(dir.filePath("a.pdf"), {QStringLiteral("um"), QStringLiteral("dois")});
    std::optional<AISource> read;
    bool cancelled = false;
    CancellationSource cancel;
    std::thread worker([&] {
        read = LocalSourceImporter::read(path);
        cancel.cancel();
        try {
            LocalSourceImporter::read(path, cancel.token());
        } catch (const CancellationError&) {
            cancelled = true;
        }
    });
    worker.join();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->parts.size(), 2u);
    EXPECT_TRUE(cancelled);
}

}  // namespace
}  // namespace lumora
