// Every picture a deck shows travels with its package: a Markdown file saved as a new
// package and a package saved elsewhere keep each picture, byte for byte, at its path; a
// picture from outside the folder, however the Markdown names it, is taken in or named in the
// save's notice, while a package's own paths never read outside it; and the saved package,
// opened from its new place, shows each slide's picture.
#include "base/sha256.h"
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "document/file/deck_document.h"
#include "document/file/document_content_type.h"
#include "document/file/platform_document.h"
#include "engine/native_slide_asset_loader.h"
#include "package_support.h"
#include "render/media/image_lookup.h"
#include "render/slide/options.h"
#include "render/slide/renderer.h"
#include "tests/support/course_deck.h"
#include "tests/support/test_output.h"
#include "tests/support/thirteen_ways.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSet>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using testing::CourseDeck;
using testing::Scratch;
using testing::ThirteenWays;

// Saves a Markdown text whose pictures lie in `folder` as a new package at `package`.
PlatformDocument::SaveResult saveMarkdownAsPackage(const QString& text, const QString& folder,
                                                   const QString& package) {
    QDir().mkpath(QFileInfo(package).absolutePath());
    const auto document = DeckDocument::create(text, {}, folder);
    PlatformDocument native(document, std::nullopt, QStringLiteral("text/markdown"));
    return native.saveNow(package);
}

void expectEveryPicture(const QString& package) {
    for (const ThirteenWays::Picture& picture : ThirteenWays::pictures()) {
        EXPECT_EQ(ThirteenWays::fileBytes(package + u'/' + picture.path),
                  ThirteenWays::bytes(picture))
            << picture.path.toStdString();
    }
}

TEST(DeckPicturesSave, EveryShownPictureTravelsByteForByte) {
    const Scratch scratch;
    const QString lesson = scratch.path(QStringLiteral("aula"));
    ThirteenWays::writePictures(lesson);
    const QString first = scratch.path(QStringLiteral("outra/História.lumora"));
    const auto saved = saveMarkdownAsPackage(ThirteenWays::text(), lesson, first);
    ASSERT_TRUE(saved.succeeded) << saved.error.toStdString();
    EXPECT_EQ(saved.skippedNotice, QString());
    expectEveryPicture(first);

    // "Salvar como" of the package to yet another place, the first folder gone.
    QDir(lesson).removeRecursively();
    const auto reopened = DeckDocument::read(first, DocumentContentType::lumoraProject);
    PlatformDocument native(reopened, first, DocumentContentTypes::lumoraProjectIdentifier);
    const QString second = scratch.path(QStringLiteral("terceira/Cópia.lumora"));
    QDir().mkpath(QFileInfo(second).absolutePath());
    const auto again = native.saveNow(second);
    ASSERT_TRUE(again.succeeded) << again.error.toStdString();
    EXPECT_EQ(again.skippedNotice, QString());
    expectEveryPicture(second);
}

TEST(DeckPicturesSave, PicturesInTextFromOutsideAreTakenInOrNamed) {
    const Scratch scratch;
    const QByteArray bytes = testing::pngBytes(5, 4);
    const QString outside = scratch.write(QStringLiteral("fora/café.png"), bytes);
    scratch.write(QStringLiteral("fora/segredo.png"), "-----BEGIN PRIVATE KEY-----\n");
    QDir().mkpath(scratch.path(QStringLiteral("aula")));
    const QString text = QStringLiteral(
                             "# Fora\n\n- ![grão](%1) Arábica\n\n"
                             "O trem <img src=\"../fora/café.png\"> chegou.\n\n"
                             "Não ![](../fora/segredo.png) e ![](../fora/falta.png)\n")
                             .arg(outside);
    const QString package = scratch.path(QStringLiteral("pacote/Aula.lumora"));
    const auto saved = saveMarkdownAsPackage(text, scratch.path(QStringLiteral("aula")), package);
    ASSERT_TRUE(saved.succeeded) << saved.error.toStdString();
    // The absolute path and the path out of the folder name one file: it is taken in once,
    // under its digest name, and both references are rewritten. What is no picture, and
    // what is not there, stay as written and are named.
    const QString name = QStringLiteral("imported-") +
                         QString::fromStdString(base::sha256Hex(outside.toUtf8().toStdString())) +
                         QStringLiteral(".png");
    EXPECT_EQ(ThirteenWays::fileBytes(package + u'/' + name), bytes);
    const QString presentation =
        QString::fromUtf8(ThirteenWays::fileBytes(package + QStringLiteral("/presentation.md")));
    EXPECT_TRUE(presentation.contains(QStringLiteral("- ![grão](") + name + u')'))
        << presentation.toStdString();
    EXPECT_TRUE(presentation.contains(QStringLiteral("<img src=\"") + name + u'"'))
        << presentation.toStdString();
    EXPECT_EQ(saved.skippedNotice,
              QStringLiteral("Projeto salvo sem algumas mídias: A mídia referenciada não pôde ser "
                             "lida: ../fora/segredo.png. A mídia referenciada não foi encontrada: "
                             "../fora/falta.png."));
    EXPECT_EQ(QDir(package).entryList({QStringLiteral("imported-*")}, QDir::Files),
              QStringList{name});
}

// The package opened from where it went, each slide prepared and drawn as the stage does it:
// every slide shows its own picture's colour. The drawings go to `sheetName` for a look.
void expectEachSlideShows(const QString& package,
                          const std::vector<ThirteenWays::Picture>& pictures,
                          const std::string& sheetName) {
    NativeMediaImages::installSourceResolver({});
    const auto reopened = DeckDocument::read(package, DocumentContentType::lumoraProject);
    const auto deck = DeckParser::parse(reopened->text());
    ASSERT_EQ(deck->slides.get().size(), pictures.size());
    NativeSlideAssetLoader loader;
    const NativeSlideRenderer renderer;
    QImage sheet(4 * 320, 4 * 180, QImage::Format_RGB32);
    sheet.fill(Qt::black);
    QPainter painter(&sheet);
    for (int i = 0; i < int(pictures.size()); ++i) {
        const Slide& slide = *deck->slides.get()[size_t(i)];
        const NativeSlideAssets assets =
            loader.load(NativeSlideAssetLoader::plan(
                            slide, QUrl::fromLocalFile(package),
                            NativeSlideOptions::resolve(*deck, slide).backgroundImage.value),
                        {});
        const QImage image = renderer
                                 .render(*deck, i, package, {}, nullptr, &assets, 640,
                                         NativeSlideRenderer::Layer::composite, {})
                                 .image;
        painter.drawImage(QRect((i % 4) * 320, (i / 4) * 180, 320, 180), image);
        EXPECT_GT(ThirteenWays::pixelsShowing(image, pictures[size_t(i)]), 40)
            << "slide " << i + 1 << ": " << pictures[size_t(i)].path.toStdString();
    }
    painter.end();
    sheet.save(QString::fromStdString(testing::outputPath(sheetName)));
}

TEST(DeckPicturesSave, SavedPackageShowsEachSlidesPictureFromItsNewPlace) {
    const Scratch scratch;
    const QString lesson = scratch.path(QStringLiteral("aula"));
    ThirteenWays::writePictures(lesson);
    const QString package = scratch.path(QStringLiteral("outra/História.lumora"));
    ASSERT_TRUE(saveMarkdownAsPackage(ThirteenWays::text(), lesson, package).succeeded);
    QDir(lesson).removeRecursively();
    expectEachSlideShows(package, ThirteenWays::pictures(), "saved-package-slides.png");
}

// A lesson of a course names its pictures one folder up, with dots, two folders up and by
// an absolute path: saved as a package, each is taken in byte for byte and its reference
// rewritten, so the package shows them all once the course's folders are gone; saved again
// elsewhere, it keeps them.
TEST(DeckPicturesSave, ACoursesLessonTakesInPicturesFromWhereverItNamesThem) {
    const Scratch scratch;
    const QString root = scratch.path();
    const QString lesson = CourseDeck::write(root);
    const QString package = scratch.path(QStringLiteral("entregas/Aula.lumora"));
    QDir().mkpath(QFileInfo(package).absolutePath());
    const auto document =
        DeckDocument::create(CourseDeck::text(root), {}, QFileInfo(lesson).absolutePath());
    PlatformDocument native(document, std::nullopt, QStringLiteral("text/markdown"));
    const auto saved = native.saveNow(package);
    ASSERT_TRUE(saved.succeeded) << saved.error.toStdString();
    EXPECT_EQ(saved.skippedNotice, QString());
    // The open deck names them as the package does from then on.
    EXPECT_FALSE(document->text().contains(QStringLiteral("../")))
        << document->text().toStdString();

    // Every file of the package apart from its text and settings is one of the pictures.
    std::vector<ThirteenWays::Picture> colours;
    QSet<QByteArray> expected;
    for (const CourseDeck::Picture& picture : CourseDeck::pictures(root)) {
        colours.push_back({picture.written, picture.colour.colour});
        expected.insert(ThirteenWays::bytes(picture.colour));
    }
    CourseDeck::moveAway(root);
    QSet<QByteArray> kept;
    QDirIterator members(package, QDir::Files, QDirIterator::Subdirectories);
    while (members.hasNext()) {
        const QString member = members.next();
        if (member.endsWith(QStringLiteral(".png")) &&
            !member.endsWith(QStringLiteral("/preview.png"))) {
            kept.insert(ThirteenWays::fileBytes(member));
        }
    }
    EXPECT_EQ(kept, expected);
    const QString presentation =
        QString::fromUtf8(ThirteenWays::fileBytes(package + QStringLiteral("/presentation.md")));
    EXPECT_FALSE(presentation.contains(QStringLiteral("../"))) << presentation.toStdString();
    EXPECT_FALSE(presentation.contains(root)) << presentation.toStdString();
    expectEachSlideShows(package, colours, "course-package-slides.png");

    // Saved again from the open deck, as the program does once the package is its folder.
    document->setPreparedResources(package, std::nullopt);
    const auto resaved = native.saveNow(package);
    ASSERT_TRUE(resaved.succeeded) << resaved.error.toStdString();
    EXPECT_EQ(resaved.skippedNotice, QString());
    expectEachSlideShows(package, colours, "course-package-resaved-slides.png");

    const auto reopened = DeckDocument::read(package, DocumentContentType::lumoraProject);
    PlatformDocument copied(reopened, package, DocumentContentTypes::lumoraProjectIdentifier);
    const QString copy = scratch.path(QStringLiteral("copia/Aula.lumora"));
    QDir().mkpath(QFileInfo(copy).absolutePath());
    const auto again = copied.saveNow(copy);
    ASSERT_TRUE(again.succeeded) << again.error.toStdString();
    EXPECT_EQ(again.skippedNotice, QString());
    expectEachSlideShows(copy, colours, "course-package-copy-slides.png");
}

// A package's own text naming a file beside the package reads nothing outside it; the save
// names it as before.
TEST(DeckPicturesSave, APackagesPathsOutOfItStillReadNothing) {
    const Scratch scratch;
    scratch.write(QStringLiteral("x.png"), testing::pngBytes(5, 4));
    const QString package = scratch.path(QStringLiteral("Aula.lumora"));
    scratch.write(QStringLiteral("Aula.lumora/presentation.md"), "# Fora\n\n![](../x.png)\n");
    scratch.write(QStringLiteral("Aula.lumora/configuration.json"), R"({"version": 1})");
    const auto opened = DeckDocument::read(package, DocumentContentType::lumoraProject);
    PlatformDocument native(opened, package, DocumentContentTypes::lumoraProjectIdentifier);
    const QString copy = scratch.path(QStringLiteral("copia/Aula.lumora"));
    QDir().mkpath(QFileInfo(copy).absolutePath());
    const auto saved = native.saveNow(copy);
    ASSERT_TRUE(saved.succeeded) << saved.error.toStdString();
    EXPECT_EQ(saved.skippedNotice,
              QStringLiteral("Projeto salvo sem algumas mídias: A mídia usa um caminho "
                             "inseguro: ../x.png."));
    QDirIterator members(copy, QDir::Files | QDir::System, QDirIterator::Subdirectories);
    while (members.hasNext()) {
        EXPECT_NE(ThirteenWays::fileBytes(members.next()), testing::pngBytes(5, 4))
            << members.filePath().toStdString();
    }
}

}  // namespace
}  // namespace lumora
