#include "export/html/native_html_page.h"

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

TEST(NativeHTMLPage, AssemblesThePageShell) {
    const QString page =
        NativeHTMLPage::assemble(u"A & <B> \"C\" &amp;"_s, u"css"_s, u"BODY"_s, u"js"_s);
    const QString head =
        u"<!doctype html><html lang=\"pt-BR\"><meta charset=\"utf-8\"><meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>"_s;
    EXPECT_EQ(head.toUtf8().size(), 131);
    EXPECT_EQ(
        page,
        head +
            u"A &amp; &lt;B&gt; &quot;C&quot; &amp;amp;</title>\n<style>css</style><body><div id=\"canvas\">BODY</div>\n<script>js</script></body></html>"_s);
}

TEST(NativeHTMLPage, InlinesOnlyTheFontsTheStyleSheetNames) {
    QTemporaryDir folder;
    writeFile(folder.filePath(u"fonts/X.WOFF2"_s), QByteArray("wf"));
    writeFile(folder.filePath(u"fonts/unused.ttf"_s), QByteArray("tt"));
    writeFile(folder.filePath(u"fonts/notes.txt"_s), QByteArray("no"));
    const QString sheet = NativeHTMLPage::inliningFonts(
        u"a{src:url(\"fonts/X.WOFF2\")} b{src:url(fonts/X.WOFF2)} c{x:fonts/notes.txt}"_s,
        folder.filePath(u"fonts"_s));
    EXPECT_EQ(
        sheet,
        u"a{src:url(\"data:font/woff2;base64,d2Y=\")} b{src:url(data:font/woff2;base64,d2Y=)} c{x:fonts/notes.txt}"_s);
    EXPECT_THROW(NativeHTMLPage::inliningFonts(u"x"_s, folder.filePath(u"nenhuma"_s)),
                 HTMLPageError);
}

TEST(NativeHTMLPage, WritesOnceAndNothingWhenCancelled) {
    QTemporaryDir folder;
    const QString web = folder.filePath(u"web"_s);
    writeFile(web + u"/theme.css"_s, QByteArray("body{}"));
    writeFile(web + u"/player.js"_s, QByteArray("void 0;"));
    QDir().mkpath(web + u"/fonts"_s);
    const QString destination = folder.filePath(u"Aula.html"_s);
    double reported = 0;
    NativeHTMLPage::write(
        u"title: Aula <1>\n\n# Olá\n"_s, std::nullopt, destination, {},
        [&](double value) { reported = value; }, web);
    const QString page = QString::fromUtf8(readFile(destination));
    EXPECT_TRUE(page.contains(u"<title>Aula &lt;1&gt;</title>\n<style>body{}</style>"_s));
    EXPECT_TRUE(page.contains(u"<section class=\"slide layout-cover active show-rules\""_s));
    EXPECT_TRUE(page.endsWith(u"<script>void 0;</script></body></html>"_s));
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1);  // no temporary left

    CancellationSource cancelled;
    cancelled.cancel();
    const QString other = folder.filePath(u"Outra.html"_s);
    EXPECT_THROW(NativeHTMLPage::write(u"# A\n"_s, std::nullopt, other, cancelled.token(), {}, web),
                 CancellationError);
    EXPECT_FALSE(QFile::exists(other));
}

}  // namespace
}  // namespace lumora
