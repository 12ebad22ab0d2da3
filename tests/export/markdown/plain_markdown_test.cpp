#include "export/markdown/markdown_export_error.h"
#include "export/markdown/plain_markdown_export.h"

#include "../export_test_files.h"

#include "deck/deck.h"
#include "deck/deck_parser.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cmark-gfm.h>
#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace lumora {
namespace {

using testing::readFile;
using testing::writeFile;

PlainMarkdownExport exported(const QString& source, const std::optional<QString>& folder) {
    return PlainMarkdownExport(*DeckParser::parse(source), folder);
}

// Every image and link target a Markdown reader finds in the text.
QStringList targets(const QString& markdown) {
    const QByteArray utf8 = markdown.toUtf8();
    cmark_node* document =
        cmark_parse_document(utf8.constData(), static_cast<size_t>(utf8.size()), 0);
    QStringList found;
    cmark_iter* iterator = cmark_iter_new(document);
    while (cmark_iter_next(iterator) != CMARK_EVENT_DONE) {
        cmark_node* node = cmark_iter_get_node(iterator);
        if ((cmark_node_get_type(node) == CMARK_NODE_IMAGE ||
             cmark_node_get_type(node) == CMARK_NODE_LINK) &&
            cmark_iter_get_event_type(iterator) == CMARK_EVENT_ENTER) {
            found << QString::fromUtf8(cmark_node_get_url(node));
        }
    }
    cmark_iter_free(iterator);
    cmark_node_free(document);
    return found;
}

TEST(PlainMarkdownExport, TextWithoutTheDialect) {
    EXPECT_EQ(exported(u"A\n\n---\n\nB\n"_s, std::nullopt).markdown, u"A\n\n---\n\nB\n"_s);
    EXPECT_EQ(exported(QString(), std::nullopt).markdown, QString());
    const auto result = exported(
        u"title: Deck\n\n# [fit] Capa [dim]x[/dim]\n\n---\n\n<!-- tudo\noculto -->\n\n---\n\n@layout content\n[.background: #000000]\n\nTexto\n\n```swift\n[fit] ![a](b.png)\n```\n"_s,
        std::nullopt);
    EXPECT_EQ(result.markdown, u"# Capa x\n\n---\n\nTexto\n\n```swift\n[fit] ![a](b.png)\n```\n"_s)
        << result.markdown.toStdString();
    EXPECT_TRUE(result.assets.empty());
}

TEST(PlainMarkdownExport, NamesAndAlternativeTexts) {
    EXPECT_EQ(PlainMarkdownExport::cleanAlt(u"Gráfico left 50% alpha(0.5) fit"_s), u"Gráfico"_s);
    EXPECT_EQ(PlainMarkdownExport::sanitized(u"Relatório (cópia).png"_s),
              u"Relatorio-copia-.png"_s);
    EXPECT_EQ(PlainMarkdownExport::sanitized(u"***.png"_s), u"png"_s);
    EXPECT_EQ(PlainMarkdownExport::sanitized(u"★★"_s), u"imagem"_s);
    EXPECT_EQ(PlainMarkdownExport::sanitized(u"ＡＢ.png"_s), u"AB.png"_s);
}

TEST(PlainMarkdownExport, GathersMediaUnderSafeUniqueNames) {
    QTemporaryDir root;
    const QString deck = root.filePath(u"deck"_s);
    writeFile(deck + u"/Foto.PNG"_s, QByteArray("one"));
    writeFile(deck + u"/sub/foto.png"_s, QByteArray("two"));
    writeFile(deck + u"/Relatório (cópia).png"_s, QByteArray("three"));
    writeFile(deck + u"/clip.mp4"_s, QByteArray("video"));
    writeFile(root.filePath(u"fora.png"_s), QByteArray("secret"));
    const QString jpeg =
        u"data:image/jpeg;base64,"_s + QString::fromLatin1(QByteArray("jpg").toBase64());
    const auto result = exported(
        u"![Foto inline](Foto.PNG)\n\n![b](sub/foto.png)\n\n![](Relat%C3%B3rio%20%28c%C3%B3pia%29.png)\n\n---\n\n![a](Foto.PNG)\n\n![](%1)\n\n![](%1)\n\n![autoplay loop](clip.mp4)\n\n![x](../fora.png)\n\n![r](https://exemplo.com/r.png)\n"_s
            .arg(jpeg),
        deck);
    EXPECT_EQ(
        result.markdown,
        u"![Foto](imagens/Foto.PNG)\n\n![b](imagens/foto-2.png)\n\n![](imagens/Relatorio-copia-.png)\n\n---\n\n![a](imagens/Foto.PNG)\n\n![](imagens/imagem-4.jpg)\n\n![](imagens/imagem-4.jpg)\n\n[clip.mp4](imagens/clip.mp4)\n\n![x](../fora.png)\n\n![r](https://exemplo.com/r.png)\n"_s)
        << result.markdown.toStdString();
    ASSERT_EQ(result.assets.size(), 5u);

    // Written into a folder chosen as "Aula": Aula/Aula.md and Aula/imagens/.
    const QString markdownPath = root.filePath(u"Aula/Aula.md"_s);
    QDir().mkpath(root.filePath(u"Aula"_s));
    result.write(markdownPath);
    EXPECT_EQ(QDir(root.filePath(u"Aula/imagens"_s)).entryList(QDir::Files, QDir::Name),
              (QStringList{u"Foto.PNG"_s, u"Relatorio-copia-.png"_s, u"clip.mp4"_s, u"foto-2.png"_s,
                           u"imagem-4.jpg"_s}));
    EXPECT_EQ(readFile(root.filePath(u"Aula/imagens/imagem-4.jpg"_s)), QByteArray("jpg"));
    const QString written = QString::fromUtf8(readFile(markdownPath));
    EXPECT_EQ(written, result.markdown);
    // A Markdown reader finds every target of a gathered medium as a written file.
    for (const QString& target : targets(written)) {
        if (target.startsWith(u"imagens/"_s)) {
            EXPECT_TRUE(QFile::exists(root.filePath(u"Aula/"_s + target))) << target.toStdString();
        }
    }
}

TEST(PlainMarkdownExport, MediaLeftBehindAreListedWithTheirReason) {
    QTemporaryDir root;
    const QString deck = root.filePath(u"deck"_s);
    writeFile(deck + u"/foto.png"_s, QByteArray("foto"));
    writeFile(deck + u"/pasta/x.png"_s, QByteArray("x"));
    writeFile(root.filePath(u"fora.png"_s), QByteArray("secret"));
    const QString outside = root.filePath(u"fora.png"_s);
    const QString source =
        u"![](foto.png)\n\nVeja ![](../fora.png) e ![](../fora.png) aqui\n\n![](%1)\n\n"
        "![](falta.png)\n\n![](pasta)\n\n![](https://exemplo.com/r.png)\n"_s.arg(outside);
    using Reason = LeftOutMedium::Reason;
    const auto saved = exported(source, deck);
    // A file outside the folder that is no picture stays behind however it is named.
    EXPECT_EQ(saved.leftOut, (LeftOutMedia{{u"../fora.png"_s, Reason::unavailable},
                                           {outside, Reason::unavailable},
                                           {u"falta.png"_s, Reason::unavailable},
                                           {u"pasta"_s, Reason::unavailable}}));
    ASSERT_EQ(saved.assets.size(), 1u);

    // Without a folder no relative path is read; an absolute one is judged as anywhere.
    const auto unsaved = exported(source, std::nullopt);
    EXPECT_TRUE(unsaved.assets.empty());
    EXPECT_EQ(unsaved.leftOut, (LeftOutMedia{{u"foto.png"_s, Reason::unsavedDocument},
                                             {u"../fora.png"_s, Reason::unsavedDocument},
                                             {outside, Reason::unavailable},
                                             {u"falta.png"_s, Reason::unsavedDocument},
                                             {u"pasta"_s, Reason::unsavedDocument}}));
}

TEST(PlainMarkdownExport, ExportingBesideTheDeckKeepsItsOwnPicture) {
    QTemporaryDir root;
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(root.filePath(u"imagens/foto.png"_s)) ||
                (QDir().mkpath(root.filePath(u"imagens"_s)) &&
                 image.save(root.filePath(u"imagens/foto.png"_s))));
    const QByteArray before = readFile(root.filePath(u"imagens/foto.png"_s));
    const auto result = exported(u"![](imagens/foto.png)\n"_s, root.path());
    result.write(root.filePath(u"deck.md"_s));
    EXPECT_EQ(readFile(root.filePath(u"imagens/foto.png"_s)), before);
    EXPECT_EQ(result.markdown, u"![](imagens/foto.png)\n"_s);
}

TEST(PlainMarkdownExport, AFailedCopyLeavesNoMarkdownFile) {
    QTemporaryDir root;
    writeFile(root.filePath(u"deck/a.png"_s), QByteArray("a"));
    const auto result = exported(u"![](a.png)\n"_s, root.filePath(u"deck"_s));
    // "imagens" cannot be made: a file stands in its place.
    writeFile(root.filePath(u"out/imagens"_s), QByteArray("file"));
    EXPECT_THROW(result.write(root.filePath(u"out/deck.md"_s)), MarkdownExportError);
    EXPECT_FALSE(QFile::exists(root.filePath(u"out/deck.md"_s)));
}

}  // namespace
}  // namespace lumora
