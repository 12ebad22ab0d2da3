#include "export/html/html_sanitizer.h"
#include "export/html/native_inline_html.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace lumora {
namespace {

CustomTextColors textColor() {
    CustomTextColors colors;
    colors.text = {true, QStringLiteral("#112233")};
    return colors;
}

struct Case {
    const char* name;
    QString input;
    QString expected;
};

TEST(NativeInlineHTML, EscapesExactlyFourCharactersInOrder) {
    EXPECT_EQ(NativeInlineHTML::escape(QStringLiteral("A & B <1> \"q\" 'a'")),
              QStringLiteral("A &amp; B &lt;1&gt; &quot;q&quot; 'a'"));
    EXPECT_EQ(NativeInlineHTML::escape(QStringLiteral("&amp;")), QStringLiteral("&amp;amp;"));
}

TEST(NativeInlineHTML, PlainWriter) {
    const std::vector<Case> cases{
        {"ampersand escaped", u"Tom & Jerry"_s, u"Tom &amp; Jerry"_s},
        {"smart punctuation", u"\"Oi\" -- fim..."_s, u"“Oi” – fim…"_s},
        {"emphasis, strong, strike, code", u"*a* **b** ~~c~~ `<d>`"_s,
         u"<em>a</em> <strong>b</strong> <del>c</del> <code>&lt;d&gt;</code>"_s},
        {"line break", u"a\nb"_s, u"a<br>\nb"_s},
        {"dim first word only", u"[dim]um[/dim] dois"_s, u"<span class=\"dim\">um</span> dois"_s},
        {"dim closes at emphasis", u"[dim]a *b* c[/dim]"_s,
         u"<span class=\"dim\">a </span><em>b</em> c"_s},
        {"script link loses its link", u"[x](javascript:alert(1))"_s, u"x"_s},
        {"relative link loses its link", u"[x](notas.html)"_s, u"x"_s},
        {"anchor and mail keep theirs", u"[a](#fim) [b](mailto:a@b.c)"_s,
         u"<a href=\"#fim\">a</a> <a href=\"mailto:a@b.c\">b</a>"_s},
        {"no bare addresses", u"https://a.b"_s, u"https://a.b"_s},
        {"indented code dropped", u"    codigo"_s, u""_s},
        {"inline formula unprotected", u"$$a*b*c$$"_s, u"$$a<em>b</em>c$$"_s},
        {"image with data source", u"![Ícone](data:image/png;base64,AA==)"_s,
         u"<img src=\"data:image/png;base64,AA==\" alt=\"Ícone\">"_s},
        // The lines the stage draws: a line that would start a quote or an item is text.
        {"nested quote line kept", u"quote\n> nested"_s, u"quote<br>\n&gt; nested"_s},
        {"item line kept", u"Teclas:\n- sair"_s, u"Teclas:<br>\n- sair"_s},
        {"runs of spaces kept", u"quit   q `a  b`"_s,
         u"quit<span class=\"spaces\">   </span>q <code>a<span class=\"spaces\">  </span>b</code>"_s},
        {"raw tags closed on the text", u"a <span>b"_s, u"a <span>b</span>"_s},
        {"stray closing tag dropped", u"a </span> b"_s, u"a  b"_s},
        // The stage breaks the line at a block element's edge and at "<br>", not after a
        // last one.
        {"block tags break the line", u"a </div> b <p>c"_s, u"a <br>\nb <br>\nc"_s},
        {"break tags break it once", u"a<br />\nb<BR>"_s, u"a<br>\nb"_s},
        // Comments are hidden where they stand; the rest of the line is text as written.
        {"comment before text", u"<!-- nota --> item *um*"_s, u"item <em>um</em>"_s},
        {"comment after text", u"— Cícero <!-- fonte -->"_s, u"— Cícero"_s},
        {"comment in code kept", u"`<!-- x -->`"_s, u"<code>&lt;!-- x --&gt;</code>"_s},
        // Paragraphs an empty line apart, as the stage draws them.
        {"two paragraphs", u"Primeiro parágrafo.\n\nSegundo parágrafo."_s,
         u"Primeiro parágrafo.<br>\n<br>\nSegundo parágrafo."_s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NativeInlineHTML::render(c.input, CustomTextColors()), c.expected) << c.name;
    }
}

TEST(NativeInlineHTML, ColourWriter) {
    const QString span = u"<span style=\"color:#112233\">"_s;
    const std::vector<Case> cases{
        {"runs of spaces kept", u"a  b"_s, span + u"a<span class=\"spaces\">  </span>b</span>"_s},
        {"plain run coloured", u"oi"_s, span + u"oi</span>"_s},
        {"dim then coloured", u"[dim]a[/dim] b"_s,
         u"<span class=\"dim\">a</span>"_s + span + u" b</span>"_s},
        {"dim across emphasis", u"[dim]a *b* c[/dim]"_s,
         u"<span class=\"dim\">a </span><em><span class=\"dim\">b</span></em><span class=\"dim\"> c</span>"_s},
        {"link, code and strike uncoloured", u"[l](https://a.b) `c` ~~d~~"_s,
         u"<a href=\"https://a.b\">l</a>"_s + span + u" </span><code>c</code>"_s + span +
             u" </span><del>d</del>"_s},
        {"footnote number uncoloured", u"x\uE002¹\uE003"_s, span + u"x</span>¹"_s},
        {"strong without strong colour", u"**b**"_s, u"<strong>b</strong>"_s},
        {"raw span keeps text uncoloured", u"<span>a</span>b"_s,
         u"<span>a</span>"_s + span + u"b</span>"_s},
        {"formula between delimiters", u"$$x<1$$"_s, u"$$x&lt;1$$"_s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NativeInlineHTML::render(c.input, textColor()), c.expected) << c.name;
    }
}

TEST(NativeInlineHTML, RawHTMLKeepsMarkupWithoutActiveParts) {
    EXPECT_EQ(NativeInlineHTML::render(u"<b class=\"x\">ação</b> ok"_s, CustomTextColors()),
              u"<b class=\"x\">ação</b> ok"_s);
    const QString cleaned = NativeInlineHTML::render(
        u"a <script>alert(1)</script> <b onclick=\"x()\">b</b>"_s, CustomTextColors());
    EXPECT_FALSE(HTMLSanitizer::holdsActiveContent(cleaned)) << cleaned.toStdString();
    EXPECT_TRUE(cleaned.contains(u"<b>b</b>"_s)) << cleaned.toStdString();
    // A picture whose address is taken away is not written at all.
    EXPECT_EQ(NativeInlineHTML::render(u"![x](javascript:alert(1))"_s, CustomTextColors()),
              QString());
}

TEST(HTMLSanitizer, CleanMarkupStaysByteIdentical) {
    for (const QString& clean :
         {u"<div class=\"a\" style=\"color:red\">Olá, <em>mundo</em> &amp; ç</div>"_s,
          u"<a href=\"https://exemplo.com\">x</a><img src=\"data:image/png;base64,AA==\">"_s,
          u"<!-- nota --><table><tr><td>1</td></tr></table>"_s, u"texto sem marcação"_s,
          u"<p>aberto"_s}) {
        EXPECT_EQ(HTMLSanitizer::sanitized(clean), clean) << clean.toStdString();
    }
}

TEST(HTMLSanitizer, BalancesEachFragmentOnItsOwn) {
    const std::vector<Case> cases{
        {"balanced markup as written",
         u"<div class=\"a\">Olá, <em>mundo</em> &amp; ç</div><!-- nota --><table><tr><td>1</td></tr></table>"_s,
         u"<div class=\"a\">Olá, <em>mundo</em> &amp; ç</div><!-- nota --><table><tr><td>1</td></tr></table>"_s},
        {"open element closed", u"<div class=\"x\">"_s, u"<div class=\"x\"></div>"_s},
        {"nested open elements closed", u"<div><p>a <span>b"_s,
         u"<div><p>a <span>b</span></p></div>"_s},
        {"stray closing tag dropped", u"</div>"_s, QString()},
        {"stray closing tags after text", u"fim</p></section>"_s, u"fim"_s},
        {"closing tag closes what it holds", u"<div><span>a</div>b"_s,
         u"<div><span>a</span></div>b"_s},
        {"self-closing div closed at once", u"<div h-3 />depois"_s, u"<div h-3 /></div>depois"_s},
        {"void and foreign elements", u"<br><img alt=\"x\"><svg><path d=\"M0\"/></svg>"_s,
         u"<br><img alt=\"x\"><svg><path d=\"M0\"/></svg>"_s},
        {"unfinished comment ended", u"<!-- nota"_s, u"<!-- nota-->"_s},
        {"unfinished start tag dropped", u"a <div class=\"x"_s, u"a "_s},
        {"raw text closed", u"<style>p{color:red}"_s, u"<style>p{color:red}</style>"_s},
        {"plaintext kept as text", u"<plaintext><b>x"_s, u"<pre>&lt;b&gt;x</pre>"_s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HTMLSanitizer::balanced(c.input), c.expected) << c.name;
    }
    // The safety rules hold on balanced markup.
    const QString cleaned =
        HTMLSanitizer::sanitized(HTMLSanitizer::balanced(u"<div onclick=\"x()\"><script>y()"_s));
    EXPECT_EQ(cleaned, u"<div></div>"_s);
}

TEST(HTMLSanitizer, RemovesWhatRunsOrFetches) {
    const std::vector<Case> cases{
        {"script element", u"a<script>alert(1)</script>b"_s, u"ab"_s},
        {"unterminated script", u"a<script>alert(1)"_s, u"a"_s},
        {"handler", u"<b onclick=\"x()\" class=\"k\">b</b>"_s, u"<b class=\"k\">b</b>"_s},
        {"srcdoc", u"<iframe srcdoc=\"<script>x</script>\"></iframe>"_s, u"<iframe></iframe>"_s},
        {"script address", u"<a href=\" JaVa\tscript:x\">l</a>"_s, u"<a>l</a>"_s},
        {"vbscript address", u"<a href=\"vbscript:x\">l</a>"_s, u"<a>l</a>"_s},
        {"html data address", u"<a href=\"data:text/html,x\">l</a>"_s, u"<a>l</a>"_s},
        {"remote picture", u"<img src=\"https://x.y/p.png\" alt=\"p\">"_s, QString()},
        {"style fetch", u"<div style=\"background:url(https://x)\">d</div>"_s, u"<div>d</div>"_s},
        {"meta refresh", u"<meta http-equiv=\"refresh\" content=\"0;url=x\">t"_s, u"t"_s},
        {"second copy of a handler", u"<b onclick=\"a\" onclick=\"b\">x</b>"_s, u"<b>x</b>"_s},
        {"split script", u"<scr<script></script>ipt>alert(1)</script>"_s, QString()},
        {"handler name holding null characters",
         u"<b oncli"_s + QString(56, QChar(0)) + u":x)</b>"_s, QString()},
    };
    for (const Case& c : cases) {
        const QString out = HTMLSanitizer::sanitized(c.input);
        EXPECT_FALSE(HTMLSanitizer::holdsActiveContent(out)) << c.name << ": " << out.toStdString();
        EXPECT_FALSE(HTMLSanitizer::holdsActiveContent(
            NativeInlineHTML::render(c.input, CustomTextColors())))
            << c.name;
        if (!c.expected.isNull()) {
            EXPECT_EQ(out, c.expected) << c.name;
        }
    }
}

}  // namespace
}  // namespace lumora
