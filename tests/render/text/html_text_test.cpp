// HTML in slide text: "<br>" breaks a line, a block of HTML shows its words on the lines a
// browser would break them at, and what a style sheet or a script holds is never text.
#include "render/text/html_text.h"
#include "render/text/inline_markdown.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

StyledText build(const QString& markdown) {
    NativeMarkdownText::Options o;
    o.font = NativeMarkdownText::bodyFont(20);
    o.color = QColor(200, 200, 200);
    o.dimColor = QColor(50, 50, 50);
    return NativeMarkdownText::attributed(markdown, o);
}

TEST(HTMLInSlideText, LineBreakTagsBreakTheLine) {
    const struct {
        const char* markdown;
        const char* text;
    } cases[] = {
        {"Linha um<br>Linha dois", "Linha um\nLinha dois"},
        {"Landslide <br/> avec", "Landslide \navec"},
        {"a<br />b<BR>c", "a\nb\nc"},
        // At the end of a source line the tag breaks it once; at the end of the text, not
        // at all; two tags leave an empty line.
        {"a<br>\nb", "a\nb"},
        {"a<br />\nb<br>", "a\nb"},
        {"a<br><br>b", "a\n\nb"},
        // Spans with breaks between them.
        {"<span>Um</span><br />\n<span>Dois</span>", "Um\nDois"},
        // A paragraph written inside running text stands on its own line.
        {"Antes <p>meio</p> depois", "Antes \nmeio\ndepois"},
        // Other inline tags draw nothing and break nothing.
        {"um <b>dois</b> <span class=\"x\">três</span>", "um dois três"},
        {"a <!-- nota --> b", "a  b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(build(QString::fromUtf8(c.markdown)).text(), QString::fromUtf8(c.text))
            << c.markdown;
    }
}

TEST(HTMLInSlideText, BlocksOfHTMLShowTheirWords) {
    const struct {
        const char* markdown;
        const char* text;
    } cases[] = {
        {"<div class=\"grid\">\n  <div class=\"card\">\n    <h3>Título</h3>\n    "
         "<p>Primeiro &amp; segundo\n    cartão</p>\n  </div>\n  <div class=\"card\">Outro</div>\n"
         "</div>",
         "Título\nPrimeiro & segundo cartão\nOutro"},
        {"<p v-click>Aparece depois</p>", "Aparece depois"},
        {"Texto antes\n<div>no div</div>", "Texto antes\nno div"},
        {"<style>\nli { font-size: 0.8em }\n</style>", ""},
        {"<script>alert(1)</script>", ""},
        {"<!-- só um comentário -->", ""},
        {"<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table>", "a b\nc"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(build(QString::fromUtf8(c.markdown)).text(), QString::fromUtf8(c.text))
            << c.markdown;
    }
}

TEST(HTMLInSlideText, WordsSayWhatTheyLeaveOut) {
    // A picture with an address stands in the words as one character; one without is left
    // out.
    const auto words = NativeHTMLText::words(QStringLiteral(
        "<p>Foto:<img src=\" a.png \" alt=\"x\" width=\"60%\"></p><p>fim<br>  de linha</p>"));
    EXPECT_EQ(words.text, QStringLiteral("Foto:\uFFFC\nfim\nde linha"));
    EXPECT_FALSE(words.leavesOut);
    EXPECT_EQ(words.pictures,
              (std::vector{NativeHTMLText::Picture{QStringLiteral("a.png"), QStringLiteral("x"),
                                                   QStringLiteral("60%"), QString()}}));
    EXPECT_EQ(NativeHTMLText::picture(QStringLiteral("<IMG SRC='b.png' height=40 />")),
              (NativeHTMLText::Picture{QStringLiteral("b.png"), QString(), QString(),
                                       QStringLiteral("40")}));
    EXPECT_EQ(NativeHTMLText::picture(QStringLiteral("<img alt=\"sem endereço\">")), std::nullopt);
    EXPECT_EQ(NativeHTMLText::picture(QStringLiteral("<span>")), std::nullopt);
    for (const char* html :
         {"<img alt=\"x\">", "<style>p{}</style>", "<video src=\"v.mp4\"></video>",
          "<iframe src=\"x\"></iframe>", "<svg><text>t</text></svg>"}) {
        const auto left = NativeHTMLText::words(QString::fromUtf8(html));
        EXPECT_TRUE(left.leavesOut) << html;
        EXPECT_TRUE(left.text.isEmpty()) << html;
    }
    EXPECT_FALSE(NativeHTMLText::words(QStringLiteral("<div><b>só texto</b></div>")).leavesOut);
    EXPECT_EQ(NativeHTMLText::tagRole(QStringLiteral("<br />")),
              NativeHTMLText::TagRole::lineBreak);
    EXPECT_EQ(NativeHTMLText::tagRole(QStringLiteral("</DIV>")),
              NativeHTMLText::TagRole::blockEdge);
    EXPECT_EQ(NativeHTMLText::tagRole(QStringLiteral("<span a=\"<br>\">")),
              NativeHTMLText::TagRole::other);
    EXPECT_EQ(NativeHTMLText::tagRole(QStringLiteral("<!-- <br> -->")),
              NativeHTMLText::TagRole::other);
}

}  // namespace
}  // namespace lumora
