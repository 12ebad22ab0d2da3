// Style values and the style sheet, slide directives, the slide appearance's colours and
// authors, raw block warnings and anchors.
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "render/blocks/raw.h"
#include "render/slide/anchors.h"
#include "render/slide/appearance.h"
#include "render/slide/colors.h"
#include "render/slide/options.h"
#include "render/text/style.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

TEST(StyleValues, ParsesClampsAndWarns) {
    struct Case {
        const char* text;
        std::optional<double> scale;
        QStringList warnings;
    };
    const std::vector<Case> cases = {
        {"text-scale(3)", 2.0, {}},
        {"text-scale(0.1)", 0.5, {}},
        {"text-scale(1.2) text-scale(big)",
         std::nullopt,
         {QStringLiteral("Valor de estilo inválido: text-scale(big)")}},
        {"margin(12pt)", std::nullopt, {QStringLiteral("Valor de estilo inválido: margin(12pt)")}},
        {"alignment(left), text-scale(1.1)", 1.1, {}},
        {"alignment(left); text-scale(1.1)",
         1.1,
         {QStringLiteral("Trecho de estilo não interpretado: ;")}},
        {"Alignment(left)",
         std::nullopt,
         {QStringLiteral("Propriedade de estilo não suportada: lignment"),
          QStringLiteral("Trecho de estilo não interpretado: A")}},
        {"", std::nullopt, {}},
    };
    for (const Case& c : cases) {
        const NativeStyleValues values(QString::fromUtf8(c.text));
        EXPECT_EQ(values.scale, c.scale) << c.text;
        EXPECT_EQ(values.warnings, c.warnings) << c.text;
    }
    const NativeStyleValues margin(
        QStringLiteral("margin( 12 ) alignment(center) alignment(middle)"));
    EXPECT_EQ(margin.margin, 12);
    EXPECT_EQ(margin.alignment, TextAlignment::center);
    EXPECT_EQ(margin.warnings,
              QStringList{QStringLiteral("Valor de estilo inválido: alignment(middle)")});
    const NativeStyleValues bullets(
        QStringLiteral("bullet-character(→) bullet-character(1234567890123)"));
    EXPECT_EQ(bullets.bulletCharacter, QStringLiteral("→"));
    EXPECT_EQ(bullets.warnings.size(), 1);
}

TEST(StyleSheet, SlideEntriesReplaceDeckEntriesAndWarningsFollowSelectorOrder) {
    const auto deck =
        DeckParser::parse(QStringLiteral("---\ntable: kern(1)\ntext: kern(x)\n---\n\n[.table: "
                                         "margin(4)]\n[.header: kern(y)]\n\n# T\n"));
    const NativeStyleSheet sheet(*deck, *deck->slides.get().front());
    EXPECT_EQ(sheet.sources.at(QStringLiteral("table")), QStringLiteral("margin(4)"));
    EXPECT_EQ(sheet.warnings(),
              QStringList({QStringLiteral("header: Valor de estilo inválido: kern(y)"),
                           QStringLiteral("text: Valor de estilo inválido: kern(x)")}));
}

NativeSlideOptions::Resolved resolved(const QString& markdown, int slide = 0) {
    const auto deck = DeckParser::parse(markdown);
    return NativeSlideOptions::resolve(*deck, *deck->slides.get().at(slide));
}

TEST(SlideDirectives, LocalOverGlobalOverDefaults) {
    const auto plain = resolved(QStringLiteral("# T\n"));
    EXPECT_TRUE(plain.autoscale.value);
    EXPECT_FALSE(plain.autoscale.local.has_value());
    EXPECT_TRUE(plain.details.footerVisible);
    EXPECT_TRUE(plain.consumedRawBlockIDs.empty());

    const auto numbers =
        resolved(QStringLiteral("---\nslidenumbers: false\n---\n\n[.slidenumbers: true]\n\n# T\n"));
    EXPECT_EQ(numbers.slideNumbers.local, true);
    EXPECT_EQ(numbers.slideNumbers.global, false);
    EXPECT_TRUE(numbers.slideNumbers.value);

    for (const char* line : {"[.autoscale: False]", "[.autoscale: no]", "[.autoscale]"}) {
        EXPECT_EQ(resolved(QString::fromUtf8(line) + "\n\n# T\n").autoscale.local, true) << line;
    }
    EXPECT_EQ(resolved(QStringLiteral("[.AUTOSCALE: false]\n\n# T\n")).autoscale.value, false);

    const auto fit =
        resolved(QStringLiteral("---\nfit-header: #\n---\n\n[.fit-header: h2]\n\n# T\n"));
    EXPECT_EQ(fit.fitHeader.local, std::set<int>());
    EXPECT_EQ(fit.fitHeader.global, std::set<int>({1}));
    EXPECT_TRUE(fit.fitHeader.value.empty());
    EXPECT_EQ(NativeSlideOptions::parseHeadingLevels(QStringLiteral("##, ###")),
              std::set<int>({2, 3}));
    EXPECT_EQ(NativeSlideOptions::parseHeadingLevels(QStringLiteral("##,##")), std::set<int>({2}));

    const auto hidden =
        resolved(QStringLiteral("[.hide-footer: false]\n[.hide-progress]\n\n# T\n"));
    EXPECT_EQ(hidden.hideFooter, true);
    EXPECT_FALSE(hidden.details.footerVisible);
    EXPECT_EQ(hidden.consumedRawBlockIDs.size(), 2u);

    const auto languages =
        resolved(QStringLiteral("[.code-language: python ]\n\n[.code-language: go]\n\n# T\n"));
    EXPECT_EQ(languages.codeLanguage.value, QStringLiteral("go"));
    EXPECT_EQ(languages.consumedRawBlockIDs.size(), 2u);

    const auto unknown = resolved(QStringLiteral("[.fancy: 1]\n\n# T\n"));
    EXPECT_TRUE(unknown.consumedRawBlockIDs.empty());
}

TEST(SlideDirectives, DetailsFallBackToTheDeck) {
    const auto details =
        resolved(QStringLiteral("---\nbadge: Rascunho\nfooter: \nhint: Rodapé\n---\n\n# T\n"))
            .details;
    EXPECT_EQ(details.badge, QStringLiteral("Rascunho"));
    EXPECT_EQ(details.hint, QStringLiteral("Rodapé"));
}

TEST(SlideColors, HexTextAndMixing) {
    EXPECT_EQ(colorFromHex(QStringLiteral("##2dd4a8")), QColor(0x2D, 0xD4, 0xA8));
    EXPECT_EQ(colorFromHex(QStringLiteral("#2D#D4A8")), QColor(0x2D, 0xD4, 0xA8));
    EXPECT_EQ(colorFromHex(QStringLiteral("+00001")), QColor(0, 0, 1));
    EXPECT_EQ(colorFromHex(QStringLiteral("-00000")), QColor(0, 0, 0));
    EXPECT_FALSE(colorFromHex(QStringLiteral("-00001")));
    EXPECT_FALSE(colorFromHex(QStringLiteral("#12345")));
    EXPECT_FALSE(colorFromHex(QStringLiteral("#1234567")));
    EXPECT_NEAR(mixedColor(Qt::black, Qt::white, 0.5).toRgb().redF(), 0.5, 1e-4);
}

TEST(SlideAppearance, ColoursAndQuoteAuthors) {
    const auto appearanceOf = [](const QString& markdown) {
        const auto deck = DeckParser::parse(markdown);
        const Slide& slide = *deck->slides.get().front();
        return NativeSlideAppearance::make(*deck, slide, NativeSlideOptions::resolve(*deck, slide));
    };
    const NativeSlideAppearance defaults;
    const auto red = appearanceOf(QStringLiteral("@accent #FF0000\n\n# T\n"));
    EXPECT_EQ(red.accent, QColor(255, 0, 0));
    EXPECT_EQ(red.foreground, defaults.foreground);
    EXPECT_EQ(red.dimmed, mixedColor(QColor(255, 0, 0), defaults.background, 0.52));

    const auto named = appearanceOf(QStringLiteral("---\naccent: red\n---\n\n# T\n"));
    EXPECT_EQ(named.accent, QColor(0x2D, 0xD4, 0xA8));

    const auto white = appearanceOf(QStringLiteral("---\nbackground: #FFFFFF\n---\n\n# T\n"));
    EXPECT_EQ(white.background, QColor(Qt::white));
    EXPECT_EQ(white.foreground, mixedColor(QColor(0x2D, 0xD4, 0xA8), Qt::white, 0.22));
    EXPECT_EQ(white.muted, mixedColor(QColor(0x2D, 0xD4, 0xA8), Qt::white, 0.58));
    // Light text colours stay readable on the dark code card: nothing to change.
    EXPECT_FALSE(white.codeColors.inverted);

    const auto deck = DeckParser::parse(QStringLiteral("> Uma frase.\n\n— Autora\n"));
    const Slide& slide = *deck->slides.get().front();
    const auto quote =
        NativeSlideAppearance::make(*deck, slide, NativeSlideOptions::resolve(*deck, slide));
    ASSERT_EQ(quote.quoteAuthors.size(), 1u);
    EXPECT_EQ(quote.quoteAuthors.begin()->second, QStringLiteral("Autora"));
    EXPECT_TRUE(quote.consumedRaw.contains(slide.blocks.get().at(1)->id));
    const auto tight = appearanceOf(QStringLiteral("> Uma frase.\n\n—Autora\n"));
    EXPECT_TRUE(tight.quoteAuthors.empty());
}

TEST(RawBlockWarnings, NameWhatWasWritten) {
    const auto warning = [](const char* text) {
        Block block(BlockKind::raw, QUuid::createUuid());
        block.text.set(QString::fromUtf8(text));
        return rawBlockWarning(block);
    };
    EXPECT_EQ(warning("[.colunas: 2]"),
              QStringLiteral("Diretiva desconhecida: `[.colunas]`. Confira o nome."));
    EXPECT_EQ(warning("\n[.meu-nome]\n"),
              QStringLiteral("Diretiva desconhecida: `[.meu-nome]`. Confira o nome."));
    const QString lookAlike = QStringLiteral(
        "Isto parece uma diretiva, mas não está na forma `[.nome: valor]` ou `@nome valor`.");
    EXPECT_EQ(warning("[.dois nomes: 1]"), lookAlike);
    EXPECT_EQ(warning("@algo"), lookAlike);
    EXPECT_EQ(warning("[.a: 1]\nmais"), lookAlike);
    EXPECT_EQ(warning("<div>"),
              QStringLiteral("Bloco avançado ainda não é desenhado pelo renderizador nativo."));
}

TEST(SlideAnchors, NamesAndDeckIndex) {
    const auto deck = DeckParser::parse(QStringLiteral(
        "# A\n\n---\n\n# B\n\n<a id='intro'></a> e <A NAME='Intro'> e <a href='#x' id='y'>\n\n"
        "- item <a name=\"lista\">\n\n---\n\n# C <a id='intro'></a>\n"));
    const QStringList names = NativeSlideAnchors::names(*deck->slides.get().at(1));
    EXPECT_EQ(names, QStringList({QStringLiteral("intro"), QStringLiteral("Intro"),
                                  QStringLiteral("lista")}));
    const auto index = NativeSlideAnchors::index(*deck);
    EXPECT_EQ(index.at(QStringLiteral("intro")), 1);
    EXPECT_EQ(index.size(), 3u);
}

}  // namespace
}  // namespace lumora
