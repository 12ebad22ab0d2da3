// Every picture a deck shows goes with both Markdown exports: the dialect export copies each
// beside the text (at its path, or from outside the deck's folder under a name of its own),
// the plain one gathers each into "imagens" and points every reference it writes, Markdown or
// HTML, at a file that is there.
#include "export/markdown/lumora_markdown_export.h"
#include "export/markdown/plain_markdown_export.h"
#include "export/media/referenced_media_paths.h"

#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "render/media/slide_plan.h"
#include "tests/support/course_deck.h"
#include "tests/support/thirteen_ways.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <cmark-gfm.h>
#include <gtest/gtest.h>

namespace lumora {
namespace {

using testing::CourseDeck;
using testing::ThirteenWays;

// The picture addresses a reader of the written text finds: Markdown pictures and the
// sources of HTML pictures.
QStringList pictureAddresses(const QString& markdown) {
    QStringList found;
    const QByteArray utf8 = markdown.toUtf8();
    cmark_node* document =
        cmark_parse_document(utf8.constData(), static_cast<size_t>(utf8.size()), 0);
    cmark_iter* iterator = cmark_iter_new(document);
    while (cmark_iter_next(iterator) != CMARK_EVENT_DONE) {
        cmark_node* node = cmark_iter_get_node(iterator);
        if (cmark_node_get_type(node) == CMARK_NODE_IMAGE &&
            cmark_iter_get_event_type(iterator) == CMARK_EVENT_ENTER) {
            found << QString::fromUtf8(cmark_node_get_url(node));
        }
    }
    cmark_iter_free(iterator);
    cmark_node_free(document);
    static const QRegularExpression html(QStringLiteral(R"re(<img\b[^>]*\bsrc="([^"]*)")re"));
    for (auto it = html.globalMatch(markdown); it.hasNext();) {
        found << it.next().captured(1);
    }
    return found;
}

class DeckPicturesExportTest : public ::testing::Test {
  protected:
    void SetUp() override { ThirteenWays::writePictures(source.path()); }
    QTemporaryDir source;
    QTemporaryDir destination;
};

TEST_F(DeckPicturesExportTest, DialectExportCopiesEveryShownPictureAtItsPath) {
    const LumoraMarkdownExport value =
        LumoraMarkdownExport::of(ThirteenWays::text(), source.path());
    EXPECT_EQ(value.markdown, ThirteenWays::text());
    value.write(destination.filePath(QStringLiteral("História.md")));
    for (const ThirteenWays::Picture& picture : ThirteenWays::pictures()) {
        EXPECT_EQ(ThirteenWays::fileBytes(destination.filePath(picture.path)),
                  ThirteenWays::bytes(picture))
            << picture.path.toStdString();
    }
}

TEST_F(DeckPicturesExportTest, PlainExportPointsEveryReferenceAtAGatheredFile) {
    const PlainMarkdownExport value(*DeckParser::parse(ThirteenWays::text()), source.path());
    EXPECT_TRUE(value.leftOut.empty());
    const QString folder = destination.filePath(QStringLiteral("História"));
    QDir().mkpath(folder);
    value.write(folder + QStringLiteral("/História.md"));
    const QString written =
        QString::fromUtf8(ThirteenWays::fileBytes(folder + QStringLiteral("/História.md")));

    const QStringList addresses = pictureAddresses(written);
    EXPECT_EQ(addresses.size(), qsizetype(ThirteenWays::pictures().size()))
        << written.toStdString();
    QSet<QByteArray> found;
    for (const QString& address : addresses) {
        EXPECT_TRUE(address.startsWith(QStringLiteral("imagens/"))) << address.toStdString();
        const QByteArray bytes = ThirteenWays::fileBytes(folder + u'/' + address);
        EXPECT_FALSE(bytes.isEmpty()) << "no file for " << address.toStdString();
        found.insert(bytes);
    }
    for (const ThirteenWays::Picture& picture : ThirteenWays::pictures()) {
        EXPECT_TRUE(found.contains(ThirteenWays::bytes(picture))) << picture.path.toStdString();
    }
    // The picture's title and the HTML around an address stay as written.
    EXPECT_TRUE(written.contains(QStringLiteral("![mapa](imagens/mapa.png \"Mapa antigo\")")))
        << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("<img src=\"imagens/sozinha.png\" width=\"200\">")))
        << written.toStdString();
}

// A course's lesson names its pictures one folder up, with dots, two folders up and by an
// absolute path: both exports write each beside the text, and every reference of the written
// text finds its picture there once the course's folders are gone.
TEST(DeckPicturesExport, ACoursesLessonTakesEveryPictureAlong) {
    QTemporaryDir root;
    QTemporaryDir out;
    const QString lesson = CourseDeck::write(root.path());
    const QString folder = QFileInfo(lesson).absolutePath();
    const QString text = CourseDeck::text(root.path());
    QSet<QByteArray> expected;
    for (const CourseDeck::Picture& picture : CourseDeck::pictures(root.path())) {
        expected.insert(ThirteenWays::bytes(picture.colour));
    }

    const LumoraMarkdownExport dialect = LumoraMarkdownExport::of(text, folder);
    ASSERT_FALSE(dialect.referenceError) << dialect.referenceError->toStdString();
    const QString dialectPath = out.filePath(QStringLiteral("dialeto/aula.md"));
    dialect.write(dialectPath);
    const PlainMarkdownExport plain(*DeckParser::parse(text), folder);
    EXPECT_TRUE(plain.leftOut.empty());
    const QString plainPath = out.filePath(QStringLiteral("simples/aula.md"));
    QDir().mkpath(out.filePath(QStringLiteral("simples")));
    plain.write(plainPath);
    CourseDeck::moveAway(root.path());

    for (const QString& path : {dialectPath, plainPath}) {
        const QString written = QString::fromUtf8(ThirteenWays::fileBytes(path));
        QSet<QByteArray> found;
        for (const QString& address : NativeDeckMedia::references(*DeckParser::parse(written))) {
            EXPECT_FALSE(address.startsWith(u'/') || address.startsWith(QStringLiteral("..")))
                << address.toStdString();
            found.insert(ThirteenWays::fileBytes(QFileInfo(path).absolutePath() + u'/' + address));
        }
        EXPECT_EQ(found, expected) << written.toStdString();
    }
}

// A package's own text names nothing outside it: the dialect export of one naming "../x.png"
// is refused as before, with the same words.
TEST(DeckPicturesExport, APackagesPathOutOfItIsStillRefused) {
    QTemporaryDir root;
    QFile file(root.filePath(QStringLiteral("x.png")));
    file.open(QIODevice::WriteOnly);
    file.write(ThirteenWays::bytes(ThirteenWays::pictures().front()));
    file.close();
    QDir().mkpath(root.filePath(QStringLiteral("Aula.lumora")));
    const LumoraMarkdownExport value = LumoraMarkdownExport::of(
        QStringLiteral("# A\n\n![](../x.png)\n"), root.filePath(QStringLiteral("Aula.lumora")));
    EXPECT_EQ(value.referenceError, QStringLiteral("A mídia usa um caminho inseguro: ../x.png."));
    EXPECT_TRUE(value.outsideAssets.empty());
}

}  // namespace
}  // namespace lumora
