#include "render/formula/source.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using NativeFormulaSource::Prepared;
using Part = Prepared::Part;

const QString open(QChar(0xE000));
const QString close(QChar(0xE001));

QString marker(int counter, int index) {
    return open + QStringLiteral("LMFormula%1-%2").arg(counter).arg(index) + close;
}

TEST(FormulaSourceTest, ProtectsInlineFormulas) {
    const Prepared prepared = NativeFormulaSource::protectInline(QStringLiteral("a $$x^2$$ b"));
    ASSERT_EQ(prepared.tokens.size(), 1u);
    EXPECT_EQ(prepared.tokens[0].latex, QStringLiteral("x^2"));
    EXPECT_EQ(prepared.tokens[0].marker, marker(0, 0));
    EXPECT_EQ(prepared.markdown, QStringLiteral("a ") + marker(0, 0) + QStringLiteral(" b"));

    const Prepared two = NativeFormulaSource::protectInline(QStringLiteral("$$ a $$ and $$b$$"));
    ASSERT_EQ(two.tokens.size(), 2u);
    EXPECT_EQ(two.tokens[0].latex, QStringLiteral(" a "));
    EXPECT_EQ(two.tokens[1].marker, marker(0, 1));
    EXPECT_EQ(two.markdown, marker(0, 0) + QStringLiteral(" and ") + marker(0, 1));
}

TEST(FormulaSourceTest, LeavesUntouchedWhatIsNotAFormula) {
    // Text that must come out exactly as it went in, with no formula found.
    const QStringList unchanged = {
        QStringLiteral("\\$$x$$"),                       // escaped opening delimiter
        QStringLiteral("`$$x$$`"),                       // code span
        QStringLiteral("``a ` $$x$$ ``"),                // longer code span with a lone tick
        QStringLiteral("<https://e.com/$$x$$>"),         // autolink
        QStringLiteral("[l](https://e.com/$$x$$)"),      // link destination
        QStringLiteral("[l](a(b)$$x$$)"),                // nested parentheses
        QStringLiteral("  [ref]: https://e.com/$$x$$"),  // reference definition
        QStringLiteral("$$x"),                           // unclosed
        QStringLiteral("a $$$$ b"),                      // empty formula
        QString(),
    };
    for (const QString& text : unchanged) {
        const Prepared prepared = NativeFormulaSource::protectInline(text);
        EXPECT_TRUE(prepared.tokens.empty()) << text.toStdString();
        EXPECT_EQ(prepared.markdown, text) << text.toStdString();
    }
}

TEST(FormulaSourceTest, FallsThroughWhenARuleDoesNotApply) {
    // Two backslashes escape each other; an unmatched backtick or a "<" that is no autolink
    // leaves the formula after it free.
    const QStringList found = {
        QStringLiteral("\\\\$$x$$"),         QStringLiteral("` $$x$$"),
        QStringLiteral("a < $$x$$ > b"),
        QStringLiteral("text [ref]: $$x$$"),  // not at the start of its line
        QStringLiteral("[l] ($$x$$)"),
    };
    for (const QString& text : found) {
        const Prepared prepared = NativeFormulaSource::protectInline(text);
        ASSERT_EQ(prepared.tokens.size(), 1u) << text.toStdString();
        EXPECT_EQ(prepared.tokens[0].latex, QStringLiteral("x"));
    }
}

TEST(FormulaSourceTest, MarkersAvoidPrefixesAlreadyInTheText) {
    const QString text =
        open + QStringLiteral("LMFormula0- and ") + open + QStringLiteral("LMFormula1- then $$y$$");
    const Prepared prepared = NativeFormulaSource::protectInline(text);
    ASSERT_EQ(prepared.tokens.size(), 1u);
    EXPECT_EQ(prepared.tokens[0].marker, marker(2, 0));
}

TEST(FormulaSourceTest, SplitsTextAtMarkers) {
    const Prepared prepared = NativeFormulaSource::protectInline(QStringLiteral("$$a$$ x $$b$$"));
    EXPECT_EQ(
        prepared.parts(prepared.markdown),
        (std::vector<Part>{Part::formula(QStringLiteral("a")), Part::plain(QStringLiteral(" x ")),
                           Part::formula(QStringLiteral("b"))}));
    EXPECT_EQ(prepared.parts(QStringLiteral("plain")),
              (std::vector<Part>{Part::plain(QStringLiteral("plain"))}));
    EXPECT_TRUE(prepared.parts(QString()).empty());
    // A marker missing from the text is skipped; the others still split it.
    EXPECT_EQ(
        prepared.parts(QStringLiteral("y ") + marker(0, 1)),
        (std::vector<Part>{Part::plain(QStringLiteral("y ")), Part::formula(QStringLiteral("b"))}));
}

TEST(FormulaSourceTest, RecognisesDisplayFormulaBlocks) {
    EXPECT_EQ(NativeFormulaSource::blockLatex(QStringLiteral("$$\n\\int x\n$$")),
              QStringLiteral("\n\\int x\n"));
    EXPECT_EQ(NativeFormulaSource::blockLatex(QStringLiteral("  $$E=mc^2$$ \n")),
              QStringLiteral("E=mc^2"));
    EXPECT_EQ(NativeFormulaSource::blockLatex(QStringLiteral("$$$$")), QString());
    EXPECT_EQ(NativeFormulaSource::blockLatex(QStringLiteral("$$x$$ words")), std::nullopt);
    EXPECT_EQ(NativeFormulaSource::blockLatex(QStringLiteral("x $$y$$")), std::nullopt);
    EXPECT_EQ(NativeFormulaSource::blockLatex(QStringLiteral("$$x")), std::nullopt);
}

}  // namespace
}  // namespace lumora
