// The deck's report: one summary per slide, measurements where there are some, the title's
// fallbacks and the presenter-notes style.
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "engine/native_deck_report.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

TEST(NativeDeckReport, TitleFallsBackToTheFirstSlideThenTheDefault) {
    const struct {
        const char* markdown;
        const char* title;
    } cases[] = {
        {"", "Nova apresentação"},
        {"title: Meu deck\n\n# Capa\n", "Meu deck"},
        {"title:    \n\n#   Capa  \n", "Capa"},
        {"title: Primeiro\ntitle: Segundo\n\n# Capa\n", "Primeiro"},
    };
    for (const auto& c : cases) {
        const auto deck = DeckParser::parse(QString::fromUtf8(c.markdown));
        EXPECT_EQ(NativeDeckReport::title(*deck), QString::fromUtf8(c.title)) << c.markdown;
    }
    Deck empty;
    EXPECT_TRUE(NativeDeckReport::make(empty, {}).slides.empty());
    EXPECT_EQ(NativeDeckReport::make(empty, {}).title, QStringLiteral("Nova apresentação"));
}

TEST(NativeDeckReport, SummariesCarryMeasurementsWhereThereAreSome) {
    const auto deck = DeckParser::parse(
        QStringLiteral("# Capa\n\n---\n\n## Conteúdo\n\nTexto.\n\n^ Notas do slide\n"));
    std::map<qsizetype, NativeDeckReport::Measurement> measurements{
        {1, {0.8, true, {QStringLiteral("aviso")}}}, {7, {0.5, false, {}}}};
    const RenderReport report = NativeDeckReport::make(*deck, measurements);
    ASSERT_EQ(report.slides.size(), 2u);
    const SlideSummary& cover = report.slides[0];
    EXPECT_EQ(cover.id, 0);
    EXPECT_EQ(cover.layout, QStringLiteral("cover"));
    EXPECT_EQ(cover.hidden, false);
    EXPECT_FALSE(cover.fit);
    EXPECT_FALSE(cover.titleShrunk);
    EXPECT_TRUE(cover.warnings.isEmpty());
    const SlideSummary& content = report.slides[1];
    EXPECT_EQ(content.fit, 0.8);
    EXPECT_EQ(content.titleShrunk, true);
    EXPECT_EQ(content.warnings, QStringList{QStringLiteral("aviso")});
    EXPECT_EQ(content.notes, QStringLiteral("Notas do slide"));
    EXPECT_EQ(content.line, deck->slides.get()[1]->sourceLine);
}

TEST(NativeDeckReport, PresenterNoteStyle) {
    const struct {
        const char* style;
        std::optional<PresenterNoteStyle> expected;
    } cases[] = {
        {"", std::nullopt},
        {"---\npresenter-notes: alignment(justified)\n---\n\n", std::nullopt},
        {"---\npresenter-notes: line-height(12)\n---\n\n",
         PresenterNoteStyle{std::nullopt, std::nullopt, 12.0}},
        {"---\npresenter-notes: alignment(right) text-scale(1.5)\n---\n\n",
         PresenterNoteStyle{QStringLiteral("right"), 1.5, std::nullopt}},
    };
    for (const auto& c : cases) {
        const auto deck =
            DeckParser::parse(QString::fromUtf8(c.style) + QStringLiteral("# Capa\n"));
        const RenderReport report = NativeDeckReport::make(*deck, {});
        ASSERT_EQ(report.slides.size(), 1u) << c.style;
        EXPECT_EQ(report.slides[0].noteStyle, c.expected) << c.style;
    }
}

}  // namespace
}  // namespace lumora
