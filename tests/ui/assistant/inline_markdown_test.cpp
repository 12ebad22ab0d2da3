#include "ui/assistant/inline_markdown.h"

#include <QTextDocument>

#include <gtest/gtest.h>

namespace lumora::ui {
namespace {

// A compact spelling of the runs: "**x**" strong, "*x*" emphasis, "`x`" code, "[x](url)"
// an openable link, "|" between runs.
QString spell(const std::vector<InlineRun>& runs) {
    QStringList parts;
    for (const InlineRun& run : runs) {
        QString part = run.text;
        if (run.code) {
            part = u'`' + part + u'`';
        }
        if (run.emphasis) {
            part = u'*' + part + u'*';
        }
        if (run.strong) {
            part = QStringLiteral("**") + part + QStringLiteral("**");
        }
        if (!run.link.isEmpty()) {
            part = u'[' + part + QStringLiteral("](") + run.link.toString() + u')';
        }
        parts << part;
    }
    return parts.join(u'|');
}

struct Case {
    const char* input;
    const char* runs;
};

TEST(InlineMarkdown, RendersInlineSyntaxAndKeepsEverythingElseLiteral) {
    const Case cases[] = {
        // Inline styles.
        {"a **b** c", "a |**b**| c"},
        {"a *b* _c_", "a |*b*| |*c*"},
        {"__b__", "**b**"},
        {"***both***", "***both***"},
        {"**a *b* c**", "**a **|***b***|** c**"},
        {"use `x*y*z` here", "use |`x*y*z`| here"},
        {"`` a`b ``", "`a`b`"},
        {"` a `", "`a`"},
        {"`  `", "`  `"},
        // Delimiters that cannot emphasise stay literal.
        {"snake_case_name", "snake_case_name"},
        {"2 * 3 * 4", "2 * 3 * 4"},
        {"**open", "**open"},
        {"`unclosed", "`unclosed"},
        {"*a **b", "*a **b"},
        {"\\*not\\*", "*not*"},
        {"C:\\dir", "C:\\dir"},
        // Block syntax is literal text and white space stays as written.
        {"# Título\n- item\n> citação", "# Título\n- item\n> citação"},
        {"1. um\n\n    código", "1. um\n\n    código"},
        // A fence's backticks are read as a code span, as inline parsing reads them.
        {"```\nfence\n```", "`\nfence\n`"},
        {"a  \tb\n\n\nc", "a  \tb\n\n\nc"},
        {"line *one\ntwo*", "line |*one\ntwo*"},
        // Links: only http and https addresses can be opened; the text shows either way.
        {"[site](https://a.example/x)", "[site](https://a.example/x)"},
        {"[**bold** link](http://a.example)",
         "[**bold**](http://a.example)|[ link](http://a.example)"},
        {"[t](https://a.example/p \"title\")", "[t](https://a.example/p)"},
        {"[t](<https://a.example/a b>)", "[t](https://a.example/a b)"},
        {"[js](javascript:alert(1))", "js"},
        {"[file](file:///etc/passwd)", "file"},
        {"[rel](pagina.html)", "rel"},
        {"[no link] here", "[no link] here"},
        {"[a [b](https://b.example)](https://a.example)",
         "[a |[b](https://b.example)|](https://a.example)"},
        {"<https://a.example>", "[https://a.example](https://a.example)"},
        {"<mailto:x@a.example>", "mailto:x@a.example"},
        // Nothing is loaded or interpreted: images show their alt text, HTML is literal.
        {"![um gráfico](https://a.example/i.png)", "um gráfico"},
        {"<img src=x onerror=alert(1)> <b>x</b>", "<img src=x onerror=alert(1)> <b>x</b>"},
        {"a ! b", "a ! b"},
        {"", ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(spell(InlineMarkdown::parse(QString::fromUtf8(c.input))).toStdString(),
                  std::string(c.runs))
            << c.input;
    }
}

TEST(InlineMarkdown, RichTextEscapesEveryRunAndKeepsWhiteSpace) {
    const auto runs = InlineMarkdown::parse(
        QStringLiteral("<b>x</b> **&** [a\"b](https://a.example/?q=\"1\")\n  # h"));
    const QString html = InlineMarkdown::richText(runs, Qt::cyan, Qt::darkGray);
    EXPECT_FALSE(html.contains(QStringLiteral("<b>x</b>")));

    QTextDocument document;
    document.setHtml(html);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("<b>x</b> & a\"b\n  # h"));
    // The link keeps its address, quotes included, and only that one anchor exists.
    EXPECT_EQ(html.count(QStringLiteral("<a ")), 1);
    EXPECT_TRUE(html.contains(QStringLiteral("href=\"https://a.example/?q=%221%22\"")));
}

TEST(InlineMarkdown, LongRunsOfUnclosedMarkupStayLiteral) {
    // Worst cases of the pairing, the bracket search and the code span search: every run
    // left open (a quadratic search would make this test time out).
    const QString stars = QStringLiteral("*a **b ").repeated(20000);
    const QString brackets = QStringLiteral("[(").repeated(20000) + QStringLiteral("]");
    const QString backticks = QStringLiteral("`` ` ").repeated(10000);
    const QString addresses = QStringLiteral("[](a(b)<a:b").repeated(10000);
    EXPECT_EQ(InlineMarkdown::plainText(InlineMarkdown::parse(stars)), stars);
    EXPECT_EQ(InlineMarkdown::plainText(InlineMarkdown::parse(brackets)), brackets);
    EXPECT_FALSE(InlineMarkdown::parse(backticks).empty());
    EXPECT_FALSE(InlineMarkdown::parse(addresses).empty());
}

}  // namespace
}  // namespace lumora::ui
