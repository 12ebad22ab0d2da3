// The PDF export read back the way readers see it: pages, links, pixels, failures.
#include "export/pdf/pdf_export.h"
#include "deck/deck_parser.h"
#include "export/export_service.h"
#include "export/pdf/pdf_links.h"
#include "export/pdf/pdf_page_document.h"
#include "package_support.h"
#include "render/slide/renderer.h"
#include "tests/support/test_output.h"

#include <poppler-qt6.h>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QThreadPool>
#include <QtEndian>
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace lumora {
namespace {

const QString linkDeck = QStringLiteral(
    "# Primeiro\n\n"
    "Veja [o site](https://example.com/a?b=1), [grite](HTTPS://x), [escreva](mailto:a@b.c), "
    "[vá](#fim) e [oculto](#oculto).\n\n---\n\n"
    "<!-- <a id='oculto'></a> -->\n\n---\n\n"
    "# Fim <a id='fim'></a>\n");

QString run(const QString& program, const QStringList& arguments, int* status = nullptr) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    if (status) {
        *status = process.exitCode();
    }
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

// The /Rect of every annotation of a page, as written.
std::vector<QRectF> linkRects(const QString& path, int page) {
    QPDF pdf;
    pdf.processFile(path.toStdString().c_str());
    std::vector<QRectF> rects;
    QPDFObjectHandle annotations = QPDFPageDocumentHelper(pdf)
                                       .getAllPages()
                                       .at(std::size_t(page))
                                       .getObjectHandle()
                                       .getKey("/Annots");
    for (int i = 0; i < annotations.getArrayNItems(); ++i) {
        QPDFObjectHandle rect = annotations.getArrayItem(i).getKey("/Rect");
        const double x1 = rect.getArrayItem(0).getNumericValue();
        const double y1 = rect.getArrayItem(1).getNumericValue();
        rects.emplace_back(x1, y1, rect.getArrayItem(2).getNumericValue() - x1,
                           rect.getArrayItem(3).getNumericValue() - y1);
    }
    return rects;
}

ExportJob jobFor(const QString& source, const QString& destination) {
    ExportJob job;
    job.source = source;
    job.destination = destination;
    job.progress = [](double) {};
    return job;
}

TEST(PdfLinks, BezelScaleAndBoundsFollowTheDepth) {
    const QRectF whole(0, 0, 1280, 720);
    const QRectF bezel = PdfLinks::pageBounds(whole, 0.5);
    EXPECT_NEAR(bezel.x(), 76.8, 1e-4);
    EXPECT_NEAR(bezel.y(), 43.2, 1e-4);
    EXPECT_NEAR(bezel.width(), 1126.4, 1e-4);
    EXPECT_NEAR(bezel.height(), 633.6, 1e-4);
    EXPECT_EQ(PdfLinks::pageBounds(whole, std::nullopt), whole);
    struct Case {
        double depth;
        float scale;
    };
    for (const Case& c : {Case{0.0, 0.96f}, Case{0.5, 0.88f}, Case{1.0, 0.80f}, Case{1.7, 0.80f},
                          Case{-3.0, 0.96f}, Case{std::nan(""), 0.88f}, Case{INFINITY, 0.88f}}) {
        EXPECT_FLOAT_EQ(PdfLinks::bezelScale(c.depth), c.scale) << c.depth;
    }
    // Single precision, as the bezel shader gets it.
    EXPECT_EQ(PdfLinks::bezelScale(0.5), 0.88f);
}

TEST(PdfLinks, OnlyWebAndMailSchemesAsWrittenOpen) {
    EXPECT_EQ(PdfLinks::openableAddress(QStringLiteral("https://example.com/a b")),
              std::nullopt);  // not a URL
    EXPECT_EQ(PdfLinks::openableAddress(QStringLiteral("http://x.org/")), "http://x.org/");
    EXPECT_EQ(PdfLinks::openableAddress(QStringLiteral("mailto:a@b.c")), "mailto:a@b.c");
    for (const char* refused : {"HTTPS://x", "Http://x", "ftp://x", "javascript:alert(1)",
                                "file:///etc/passwd", "#fim", "", "relativo/arquivo"}) {
        EXPECT_EQ(PdfLinks::openableAddress(QString::fromUtf8(refused)), std::nullopt) << refused;
    }
}

TEST(PdfExport, PagesAndLinksReadBackInEveryReader) {
    testing::Scratch scratch;
    const QString path = scratch.path(QStringLiteral("Aula com espaço.pdf"));
    std::vector<double> progress;
    ExportJob job = jobFor(linkDeck + QStringLiteral("\n---\n\n# Três\n"), path);
    job.progress = [&](double value) { progress.push_back(value); };
    PdfExport::write(job);
    EXPECT_EQ(progress, std::vector<double>({1.0 / 3, 2.0 / 3, 1.0}));

    int status = -1;
    const QString check = run(QStringLiteral("qpdf"), {QStringLiteral("--check"), path}, &status);
    EXPECT_EQ(status, 0) << check.toStdString();
    const QString info = run(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(info.contains(QStringLiteral("Pages:           3"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("1280 x 720 pts"))) << info.toStdString();

    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    ASSERT_TRUE(document);
    ASSERT_EQ(document->numPages(), 3);
    const std::unique_ptr<Poppler::Page> first = document->page(0);
    EXPECT_EQ(first->pageSizeF(), QSizeF(1280, 720));
    const std::vector<std::unique_ptr<Poppler::Link>> links = first->links();
    // The upper-case scheme and the link to the hidden slide give nothing; order is kept.
    ASSERT_EQ(links.size(), 3u);
    const auto* site = dynamic_cast<const Poppler::LinkBrowse*>(links[0].get());
    const auto* mail = dynamic_cast<const Poppler::LinkBrowse*>(links[1].get());
    const auto* jump = dynamic_cast<const Poppler::LinkGoto*>(links[2].get());
    ASSERT_TRUE(site && mail && jump);
    EXPECT_EQ(site->url(), QStringLiteral("https://example.com/a?b=1"));
    EXPECT_EQ(mail->url(), QStringLiteral("mailto:a@b.c"));
    EXPECT_EQ(jump->destination().pageNumber(), 2);  // "Fim", the second page
    EXPECT_NEAR(jump->destination().top(), 0.0, 1e-6);

    // Each area is where the renderer put the link (poppler measures from the top left).
    const std::shared_ptr<Deck> deck = DeckParser::parse(job.source);
    const NativeSlideRenderResult rendered = NativeSlideRenderer().render(
        *deck, 0, {}, {}, nullptr, nullptr, 1280, NativeSlideRenderer::Layer::composite,
        NativeSlideRenderer::Screen{true, false, false});
    ASSERT_GE(rendered.links.size(), 1u);
    const QRectF frame = rendered.links[0].frame;
    const QRectF area = links[0]->linkArea().normalized();
    // poppler reports areas in whole points.
    EXPECT_NEAR(area.left() * 1280, frame.left(), 1.0);
    EXPECT_NEAR((1 - area.bottom()) * 720, frame.top(), 1.0);
    EXPECT_NEAR(area.width() * 1280, frame.width(), 1.0);
}

// An image whose pixel at (x, y) is `pixel(x, y)`, filled row by row.
QImage imageOf(QSize size, const std::function<QRgb(int, int)>& pixel) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            line[x] = pixel(x, y);
        }
    }
    return image;
}

// A page compressed over its own pixels, rows padded as a canvas's may be, is the same
// stream as one compressed from a copy.
TEST(PdfPageDocument, CompressingInPlaceMakesTheSameStream) {
    std::mt19937 noise(7);
    for (const QSize size : {QSize(1, 1), QSize(1, 9), QSize(9, 1), QSize(301, 173)}) {
        // Noise on a gradient: runs the predictor turns to zeros, and bytes it cannot.
        const QImage image = imageOf(
            size, [&](int x, int y) { return qRgb(x % 256, (y * 3) % 256, int(noise() % 256)); });
        const std::size_t lineBytes = std::size_t(size.width()) * 4 + 12;
        std::vector<unsigned char> canvas(lineBytes * std::size_t(size.height()));
        for (int y = 0; y < size.height(); ++y) {
            std::memcpy(canvas.data() + lineBytes * std::size_t(y), image.constScanLine(y),
                        std::size_t(size.width()) * 4);
        }
        PdfPageDocument::Compressor compressor;
        EXPECT_EQ(compressor.compressInPlace(canvas.data(), size.width(), size.height(), lineBytes),
                  PdfPageDocument::compressImage(image))
            << size.width() << "x" << size.height();
    }
}

// The stream inflates to rows that, each added to the row above, give back every pixel's
// red, green and blue, whatever the width (pixels are predicted four at a time) and however
// the bytes of neighbouring samples wrap.
TEST(PdfPageDocument, CompressedRowsGiveBackThePixels) {
    std::mt19937 noise(11);
    for (const QSize size : {QSize(1, 3), QSize(4, 2), QSize(7, 5), QSize(301, 17)}) {
        const QImage image = imageOf(size, [&](int, int) {
            return qRgb(int(noise() % 256), int(noise() % 256), int(noise() % 256));
        });
        const QByteArray deflated = PdfPageDocument::compressImage(image);
        const qsizetype rowBytes = qsizetype(size.width()) * 3 + 1;
        const quint32 expected = quint32(rowBytes * size.height());
        QByteArray sized(4, '\0');
        qToBigEndian(expected, sized.data());
        const QByteArray rows = qUncompress(sized + deflated);
        ASSERT_EQ(rows.size(), qsizetype(expected)) << size.width();
        std::vector<std::uint8_t> above(std::size_t(size.width()) * 3, 0);
        for (int y = 0; y < size.height(); ++y) {
            const auto* row =
                reinterpret_cast<const std::uint8_t*>(rows.constData()) + rowBytes * qsizetype(y);
            EXPECT_EQ(row[0], 2) << "the PNG up filter";
            for (int x = 0; x < size.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                const int channels[3] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
                for (int c = 0; c < 3; ++c) {
                    std::uint8_t& sample = above[std::size_t(x) * 3 + std::size_t(c)];
                    sample = std::uint8_t(sample + row[1 + x * 3 + c]);
                    ASSERT_EQ(sample, channels[c])
                        << size.width() << "x" << size.height() << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST(PdfExport, APageAt144DpiIsTheRenderersImage) {
    testing::Scratch scratch;
    const QString path = scratch.path(QStringLiteral("a.pdf"));
    PdfExport::write(jobFor(linkDeck, path));
    const QString prefix = scratch.path(QStringLiteral("page"));
    int status = -1;
    // Cairo draws a 1:1 image as it is; poppler's Splash rasteriser (pdftoppm) resamples text
    // edges even at 1:1, so it cannot show an exact match.
    run(QStringLiteral("pdftocairo"),
        {QStringLiteral("-r"), QStringLiteral("144"), QStringLiteral("-f"), QStringLiteral("1"),
         QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"), path, prefix},
        &status);
    ASSERT_EQ(status, 0);
    const QImage page =
        QImage(prefix + QStringLiteral("-1.png")).convertToFormat(QImage::Format_RGB888);
    const std::shared_ptr<Deck> deck = DeckParser::parse(linkDeck);
    const QImage expected =
        NativeSlideRenderer()
            .render(*deck, 0, {}, {}, nullptr, nullptr, 2560, NativeSlideRenderer::Layer::composite,
                    NativeSlideRenderer::Screen{true, false, false})
            .image.convertToFormat(QImage::Format_RGB888);
    ASSERT_EQ(page.size(), QSize(2560, 1440));
    page.save(QString::fromStdString(testing::outputPath("page-144dpi.png")));
    int worst = 0;
    int differing = 0;
    QRect where;
    for (int y = 0; y < page.height(); ++y) {
        const uchar* a = page.constScanLine(y);
        const uchar* b = expected.constScanLine(y);
        for (int x = 0; x < page.width() * 3; ++x) {
            const int difference = std::abs(int(a[x]) - int(b[x]));
            worst = std::max(worst, difference);
            if (difference > 2) {
                ++differing;
                where |= QRect(x / 3, y, 1, 1);
            }
        }
    }
    EXPECT_EQ(differing, 0) << where.x() << "," << where.y() << " " << where.width() << "x"
                            << where.height();
    EXPECT_LE(worst, 2);
}

TEST(PdfExport, TheEffectImageAndItsBezelMoveTheLinks) {
    testing::Scratch scratch;
    const QString path = scratch.path(QStringLiteral("bezel.pdf"));
    ExportJob job = jobFor(linkDeck, path);
    job.parameters.showBezel = true;
    job.parameters.bezelDepth = 0.5;
    // A stand-in effect: a dark frame for the bezel and a marker in the top-left corner, which
    // must stay top-left on the page.
    job.effect = [](const QImage& image) -> std::optional<QImage> {
        QImage out = image.convertToFormat(QImage::Format_RGB32);
        QPainter painter(&out);
        painter.setPen(QPen(QColor(22, 23, 24), 154));
        painter.drawRect(out.rect());
        painter.fillRect(0, 0, 60, 60, Qt::red);
        return out;
    };
    PdfExport::write(job);
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    ASSERT_TRUE(document);
    const std::unique_ptr<Poppler::Page> first = document->page(0);
    const QImage picture = first->renderToImage(144, 144);
    picture.save(QString::fromStdString(testing::outputPath("page-with-bezel.png")));
    EXPECT_EQ(picture.pixelColor(10, 10), QColor(Qt::red));
    EXPECT_NE(picture.pixelColor(10, picture.height() - 10), QColor(Qt::red));

    const std::shared_ptr<Deck> deck = DeckParser::parse(linkDeck);
    const NativeSlideRenderResult rendered = NativeSlideRenderer().render(
        *deck, 0, {}, {}, nullptr, nullptr, 1280, NativeSlideRenderer::Layer::composite,
        NativeSlideRenderer::Screen{true, false, true});
    const QRectF expected = PdfLinks::pageBounds(rendered.links[0].frame, 0.5);
    const std::vector<QRectF> written = linkRects(path, 0);
    ASSERT_EQ(written.size(), 3u);
    EXPECT_NEAR(written[0].x(), expected.x(), 1e-4);
    EXPECT_NEAR(written[0].y(), expected.y(), 1e-4);
    EXPECT_NEAR(written[0].width(), expected.width(), 1e-4);
    EXPECT_NEAR(written[0].height(), expected.height(), 1e-4);
}

// Links in every kind of text the stage draws: an agenda of numbered jumps, list items,
// table cells, a quote, a paragraph and footnotes.
const QString linksEverywhereDeck = QStringLiteral(
    "## Agenda\n\n"
    "1. [Abertura](#a)\n2. [Listas](#b)\n3. [Tabelas](#c)\n4. [Notas](#d)\n5. [Fim](#e)\n\n---\n\n"
    "## Listas <a id='a'></a>\n\n- Veja [o guia](https://example.com/guia)\n"
    "- Um item comprido que quebra a linha e leva [um link em duas linhas de texto corrido "
    "até o fim](https://example.com/longo) do cartão\n  - Detalhe com [outro](#b)\n\n---\n\n"
    "## Tabelas <a id='b'></a>\n\n| Recurso | Guia |\n|---|---|\n"
    "| PDF | [guia do PDF](https://example.com/pdf) |\n| HTML | [guia do HTML](mailto:a@b.c) |\n"
    "\n---\n\n"
    "## Notas <a id='c'></a>\n\n> Citação com [fonte](https://example.com/citacao)\n\n"
    "Texto com nota[^1].\n\n[^1]: Veja [a fonte](https://example.com/fonte).\n\n---\n\n"
    "## Fim <a id='d'></a> <a id='e'></a>\n\nObrigado.\n");

int annotationCount(const QString& path, int page) {
    return int(linkRects(path, page).size());
}

TEST(PdfExport, EveryLinkTheSlideDrawsHasItsArea) {
    testing::Scratch scratch;
    const QString path = scratch.path(QStringLiteral("links.pdf"));
    PdfExport::write(jobFor(linksEverywhereDeck, path));
    const std::shared_ptr<Deck> deck = DeckParser::parse(linksEverywhereDeck);
    // At least: five agenda jumps; two list links (the long one on two lines) and a jump;
    // two cells; the quote, the note.
    const int least[] = {5, 4, 2, 2, 0};
    for (int slide = 0; slide < 5; ++slide) {
        const NativeSlideRenderResult rendered = NativeSlideRenderer().render(
            *deck, slide, {}, {}, nullptr, nullptr, 1280, NativeSlideRenderer::Layer::composite,
            NativeSlideRenderer::Screen{true, false, false});
        EXPECT_GE(int(rendered.links.size()), least[slide]) << "slide " << slide;
        EXPECT_EQ(annotationCount(path, slide), int(rendered.links.size())) << "slide " << slide;
        for (const NativeSlideLink& link : rendered.links) {
            EXPECT_TRUE(QRectF(0, 0, 1280, 720).contains(link.frame)) << "slide " << slide;
            EXPECT_GT(link.frame.width(), 1);
        }
    }
    // The agenda's numbers jump to their slides, in order.
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    ASSERT_TRUE(document);
    const std::vector<std::unique_ptr<Poppler::Link>> agenda = document->page(0)->links();
    ASSERT_EQ(agenda.size(), 5u);
    const int targets[] = {2, 3, 4, 5, 5};
    for (std::size_t i = 0; i < agenda.size(); ++i) {
        const auto* jump = dynamic_cast<const Poppler::LinkGoto*>(agenda[i].get());
        ASSERT_TRUE(jump) << i;
        EXPECT_EQ(jump->destination().pageNumber(), targets[i]) << i;
    }
}

// This program never runs the application's start-up: the export still draws diagrams.
TEST(PdfExport, DrawsDiagramsWithoutTheProgramsStartUp) {
    testing::Scratch scratch;
    const QString path = scratch.path(QStringLiteral("diagram.pdf"));
    const QString source =
        QStringLiteral("## Fluxo\n\n```mermaid\nflowchart LR\n  A[Texto] --> B[Slides]\n```\n");
    PdfExport::write(jobFor(source, path));
    const std::shared_ptr<Deck> deck = DeckParser::parse(source);
    const NativeSlideRenderResult rendered = NativeSlideRenderer().render(
        *deck, 0, {}, {}, nullptr, nullptr, 1280, NativeSlideRenderer::Layer::composite,
        NativeSlideRenderer::Screen{true, false, false});
    for (const QString& warning : rendered.warnings) {
        EXPECT_FALSE(warning.startsWith(QStringLiteral("Diagrama Mermaid inválido")))
            << warning.toStdString();
    }
    const auto diagram = std::find_if(
        rendered.elements.begin(), rendered.elements.end(),
        [](const NativeSlideElement& element) { return element.kind == BlockKind::mermaid; });
    ASSERT_NE(diagram, rendered.elements.end());
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    ASSERT_TRUE(document);
    const QImage page = document->page(0)->renderToImage(72, 72);
    page.save(QString::fromStdString(testing::outputPath("page-with-diagram.png")));
    // The error box fills its top-left corner with its own brown; a diagram leaves the canvas.
    const QRectF frame = diagram->frame;
    const QPoint corner(int(frame.left() + 6), int(720 - frame.bottom() + 6));
    EXPECT_NE(page.pixelColor(corner), QColor(35, 29, 18));
    EXPECT_GT(frame.height(), 72);
}

TEST(PdfExport, FailureAndCancellationWriteNothing) {
    const int poolSize = QThreadPool::globalInstance()->maxThreadCount();
    testing::Scratch scratch;
    const QString path = scratch.write(QStringLiteral("old.pdf"), "old");
    try {
        PdfExport::write(jobFor(QStringLiteral("---\n\n---\n"), path));
        ADD_FAILURE() << "an all-blank deck exported";
    } catch (const ExportService::ExportError& error) {
        EXPECT_STREQ(error.what(), "Não foi possível gerar a exportação.");
    }
    CancellationSource cancellation;
    ExportJob job = jobFor(linkDeck + QStringLiteral("\n---\n\n# Três\n"), path);
    job.cancellation = cancellation.token();
    job.progress = [&](double) { cancellation.cancel(); };
    EXPECT_THROW(PdfExport::write(job), CancellationError);
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old");
    EXPECT_EQ(QDir(scratch.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("old.pdf")});
    // The threads a stopped export borrowed from the shared pool are given back.
    EXPECT_EQ(QThreadPool::globalInstance()->maxThreadCount(), poolSize);
}

}  // namespace
}  // namespace lumora
