#include "deck/slide_style_declaration.h"

#include <gtest/gtest.h>

#include "deck_test_print.h"

namespace lumora {
namespace {

using namespace Qt::StringLiterals;

struct ValueCase {
    QString property;
    QString declaration;
    std::optional<QString> expected;
};

TEST(StyleDeclarationTest, ReadsTheFirstWellFormedOccurrenceOfTheExactName) {
    const std::vector<ValueCase> cases = {
        {u"kern"_s, u"kern( 1.5 )"_s, u"1.5"_s},
        {u"kern"_s, u"kern()"_s, u""_s},  // present but empty
        {u"kern"_s, u"Kern(2)"_s, std::nullopt},
        {u"kern"_s, u"text-scale(1.2),kern(0.5)"_s, u"0.5"_s},
        {u"indent"_s, u"bullet-indent(40)"_s, std::nullopt},
        {u"bullet-indent"_s, u"ordered-bullet-indent(40)"_s, std::nullopt},
        {u"bullet-indent"_s, u"ordered-bullet-indent(40), bullet-indent(20)"_s, u"20"_s},
        {u"kern"_s, u"kern(1), kern(3)"_s, u"1"_s},
        {u"kern"_s, u"kern (1)"_s, std::nullopt},
        {u"kern"_s, u"kern(1"_s, std::nullopt},
        {u"bullet-character"_s, u"bullet-character(▸)"_s, u"▸"_s},
        // The name is taken literally, not as a pattern.
        {u"a.b"_s, u"axb(1), a.b(2)"_s, u"2"_s},
        {u"k(e)"_s, u"k(e)(3)"_s, u"3"_s},
        {u"x\\E"_s, u"x\\E(4)"_s, u"4"_s},
        {u"kern"_s, u""_s, std::nullopt},
    };
    for (const ValueCase& c : cases) {
        EXPECT_EQ(StyleDeclaration::value(c.property, c.declaration), c.expected)
            << c.property.toStdString() << " in " << c.declaration.toStdString();
    }
}

struct SettingCase {
    QString property;
    std::optional<QString> value;
    QString declaration;
    QString expected;
};

TEST(StyleDeclarationTest, SetsAddsAndRemovesOnlyTheNamedProperty) {
    const std::vector<SettingCase> cases = {
        {u"kern"_s, u"2"_s, u""_s, u"kern(2)"_s},
        {u"kern"_s, u"2"_s, u"  alignment(center)  "_s, u"alignment(center), kern(2)"_s},
        {u"kern"_s, u"2"_s, u"kern(1), kern(3)"_s, u"kern(2), kern(3)"_s},
        // Only the text between the parentheses changes; the rest keeps its spacing.
        {u"kern"_s, u" 2 "_s, u"alignment(left) ,kern( 1 )  "_s, u"alignment(left) ,kern( 2 )  "_s},
        {u"kern"_s, std::nullopt, u"alignment(left)"_s, u"alignment(left)"_s},
        {u"kern"_s, std::nullopt, u"alignment(center), kern(1), text-scale(2)"_s,
         u"alignment(center), text-scale(2)"_s},
        {u"kern"_s, std::nullopt, u"kern(1), text-scale(2)"_s, u"text-scale(2)"_s},
        {u"kern"_s, std::nullopt, u"kern(1)"_s, u""_s},
        {u"kern"_s, std::nullopt, u"a(1),kern(2) ,  b(3)"_s, u"a(1), b(3)"_s},
        {u"indent"_s, u"4"_s, u"bullet-indent(40)"_s, u"bullet-indent(40), indent(4)"_s},
    };
    for (const SettingCase& c : cases) {
        EXPECT_EQ(StyleDeclaration::setting(c.property, c.value, c.declaration), c.expected)
            << c.property.toStdString() << " in " << c.declaration.toStdString();
    }
}

TEST(StyleDeclarationTest, RemainderDropsEveryOccurrenceOfEveryKnownProperty) {
    const QSet<QString> known = {u"alignment"_s, u"kern"_s};
    EXPECT_EQ(StyleDeclaration::remainder(u"alignment(center), foo, kern(1), kern(2)"_s, known),
              u"foo"_s);
    EXPECT_EQ(StyleDeclaration::remainder(u"kern(1), weight(bold), alignment(left)"_s, known),
              u"weight(bold)"_s);
    EXPECT_EQ(StyleDeclaration::remainder(u"alignment(left), kern(0)"_s, known), u""_s);
    // Nothing known: only the ends are trimmed, the inner separators stay as written.
    EXPECT_EQ(StyleDeclaration::remainder(u" , a(1) ,b(2),  "_s, known), u"a(1) ,b(2)"_s);
    // Text that is not a list is left in place.
    EXPECT_EQ(StyleDeclaration::remainder(u"kern(1), free words (unbalanced"_s, known),
              u"free words (unbalanced"_s);
}

TEST(StyleDeclarationTest, FormatsNumbersWithAtMostThreeDecimals) {
    const std::vector<std::pair<double, QString>> cases = {
        {1, u"1"_s},           {2.5, u"2.5"_s},   {0.0004, u"0"_s},     {0.1234, u"0.123"_s},
        {1.25, u"1.25"_s},     {0.05, u"0.05"_s}, {-0.1, u"-0.1"_s},    {30, u"30"_s},
        {-2, u"-2"_s},         {-0.0004, u"0"_s}, {0.0005, u"0.001"_s}, {-0.0005, u"-0.001"_s},
        {24 * 0.05, u"1.2"_s},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(StyleDeclaration::format(value), expected) << value;
    }
}

}  // namespace
}  // namespace lumora
