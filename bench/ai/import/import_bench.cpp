// The importers' costs: a 50-page text PDF (target: under 2 s), a 40-slide PPTX (under
// 500 ms), opening a ZIP of 4,096 entries (under 10 ms), and matching 200 cited excerpts
// in a 200 KB page (under 50 ms).
#include "ai/import/local_source_importer.h"
#include "ai/import/research_verifier.h"
#include "ai/import/zip_archive.h"
#include "tests/ai/import/zip_builder.h"

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace lumora;

const QString kSentence = QStringLiteral("A apresentação resume o relatório anual da equipe. ");

void textPdf(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("relatorio.pdf");
    {
        QPdfWriter writer(path);
        QPainter painter(&writer);
        painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
        for (int page = 0; page < 50; ++page) {
            if (page > 0) {
                writer.newPage();
            }
            for (int line = 0; line < 20; ++line) {
                painter.drawText(
                    QPoint(200, 300 + line * 400),
                    QStringLiteral("Página %1, linha %2: ").arg(page + 1).arg(line) + kSentence);
            }
        }
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(LocalSourceImporter::read(path));
    }
}
BENCHMARK(textPdf)->Unit(benchmark::kMillisecond);

void pptx(benchmark::State& state) {
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    QByteArray list;
    QByteArray rels = "<Relationships xmlns=\"r\">";
    std::vector<testing::ZipMember> members;
    for (int n = 1; n <= 40; ++n) {
        const QByteArray number = QByteArray::number(n);
        list += "<p:sldId id=\"" + QByteArray::number(255 + n) + "\" r:id=\"rId" + number + "\"/>";
        rels += "<Relationship Id=\"rId" + number + "\" Type=\"" + rel +
                "/slide\" Target=\"slides/slide" + number + ".xml\"/>";
        QByteArray slide = "<p:sld xmlns:p=\"p\" xmlns:a=\"a\"><p:cSld><p:spTree>";
        for (int p = 0; p < 8; ++p) {
            slide += "<p:sp><p:txBody><a:p><a:r><a:rPr lang=\"pt-BR\"/><a:t>" + kSentence.toUtf8() +
                     "</a:t></a:r></a:p></p:txBody></p:sp>";
        }
        members.push_back(
            {"ppt/slides/slide" + number + ".xml", slide + "</p:spTree></p:cSld></p:sld>"});
        members.push_back({"ppt/slides/_rels/slide" + number + ".xml.rels",
                           "<Relationships xmlns=\"r\"><Relationship Id=\"rId1\" Type=\"" + rel +
                               "/notesSlide\" Target=\"../notesSlides/notesSlide" + number +
                               ".xml\"/></Relationships>"});
        members.push_back({"ppt/notesSlides/notesSlide" + number + ".xml",
                           "<p:notes xmlns:a=\"a\"><a:p><a:r><a:t>Nota do slide " + number +
                               "</a:t></a:r></a:p></p:notes>"});
    }
    members.push_back(
        {"ppt/presentation.xml", "<p:presentation xmlns:p=\"p\" xmlns:r=\"r\"><p:sldIdLst>" + list +
                                     "</p:sldIdLst></p:presentation>"});
    members.push_back({"ppt/_rels/presentation.xml.rels", rels + "</Relationships>"});
    QTemporaryDir dir;
    const QString path = testing::writeFile(dir.filePath("deck.pptx"), testing::buildZip(members));
    for (auto _ : state) {
        benchmark::DoNotOptimize(LocalSourceImporter::read(path));
    }
}
BENCHMARK(pptx)->Unit(benchmark::kMillisecond);

void openZip(benchmark::State& state) {
    std::vector<testing::ZipMember> members;
    for (int i = 0; i < 4096; ++i) {
        members.push_back({"ppt/slides/member" + QByteArray::number(i) + ".xml", "x", 0});
    }
    const QByteArray bytes = testing::buildZip(members);
    for (auto _ : state) {
        ZipArchive archive(bytes);
        benchmark::DoNotOptimize(archive.isEmpty());
    }
}
BENCHMARK(openZip)->Unit(benchmark::kMillisecond);

void matchExcerpts(benchmark::State& state) {
    QString page;
    while (page.size() < 200'000) {
        page += QStringLiteral("Parágrafo %1: ").arg(page.size()) + kSentence;
    }
    std::vector<AISourcePart> parts;
    for (int i = 0; i < 200; ++i) {
        // Half found, half not: the search runs to the end of the page for those.
        const qsizetype at = (page.size() / 200) * i;
        parts.push_back(
            {QString::number(i), "",
             i % 2 ? page.mid(at, 300) : QStringLiteral("ausente %1 ").arg(i) + kSentence});
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            AIResearchVerifier::match(AIResearchVerifier::flatten(page), parts));
    }
}
BENCHMARK(matchExcerpts)->Unit(benchmark::kMillisecond);

}  // namespace
