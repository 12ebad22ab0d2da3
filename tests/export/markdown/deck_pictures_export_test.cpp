// Every picture a deck shows goes with both Markdown exports: the dialect export copies each
// beside the text at its path, the plain one gathers each into "imagens" and points every
// reference it writes, Markdown or HTML, at a file that is there.
#include "export/markdown/lumora_markdown_export.h"
#include "export/markdown/plain_markdown_export.h"
#include "export/media/referenced_media_paths.h"

#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "tests/support/thirteen_ways.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <cmark-gfm.h>
#include <gtest/gtest.h>

namespace lumora {
namespace {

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
    LumoraMarkdownExport value;
    value.markdown = ThirteenWays::text();
    value.directory = source.path();
    value.referencedPaths = LumoraProject::referencedLocalAssetPaths(value.markdown);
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

}  // namespace
}  // namespace lumora
