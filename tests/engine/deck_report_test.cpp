// The deck's report: one summary per slide, measurements where there are some, the title's
// fallbacks and the presenter-notes style.
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "engine/native_deck_report.h"

#include <gtest/gtest.h>

#include <functional>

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

// The kept summaries against a report made afresh, after edits of a slide, of the deck's
// header (which every note style reads), of the slide order and after a parse taking slides
// over.
TEST(NativeDeckReport, KeptSummariesFollowEveryChange) {
    const auto same = [](const RenderReport& kept, const RenderReport& fresh) {
        EXPECT_EQ(kept.slides, fresh.slides);
        EXPECT_EQ(kept.title, fresh.title);
    };
    NativeDeckReport::Summaries summaries;
    const QString text = QStringLiteral("# Capa\n\n---\n\n## Um\n\n---\n\n## Dois\n");
    auto deck = DeckParser::parse(text);
    same(summaries.make(*deck, {}), NativeDeckReport::make(*deck, {}));

    deck->slides.get()[1]->blocks.get()[0]->text.set(QStringLiteral("Um novo"));
    deck->setValue(QStringLiteral("presenter-notes"), QStringLiteral("alignment(right)"));
    const std::map<qsizetype, NativeDeckReport::Measurement> measured{{2, {0.5, false, {}}}};
    const RenderReport edited = summaries.make(*deck, measured);
    same(edited, NativeDeckReport::make(*deck, measured));
    EXPECT_EQ(edited.slides[1].title, QStringLiteral("Um novo"));
    ASSERT_TRUE(edited.slides[2].noteStyle);
    EXPECT_EQ(edited.slides[2].noteStyle->alignment, QStringLiteral("right"));

    SlideList reordered = deck->slides.get();
    std::swap(reordered[0], reordered[2]);
    deck->slides.set(reordered);
    const RenderReport moved = summaries.make(*deck, {});
    same(moved, NativeDeckReport::make(*deck, {}));
    EXPECT_EQ(moved.slides[0].layout, QStringLiteral("cover"));

    const auto reparsed = DeckParser::parse(
        text + QStringLiteral("\n---\n\n<!-- só comentário -->\n"), deck->slides.get());
    const RenderReport again = summaries.make(*reparsed, {});
    same(again, NativeDeckReport::make(*reparsed, {}));
    EXPECT_EQ(again.slides.back().hidden, true);
    EXPECT_EQ(again.slides.back().title, QStringLiteral("Slide oculto"));
}

// A report is current only while nothing it was made from changed: every edit below makes
// the next report differ and must be seen, and only the no-op leaves it current.
TEST(NativeDeckReport, CurrentUntilAnythingTheReportReadChanges) {
    NativeDeckReport::Summaries summaries;
    const auto deck = DeckParser::parse(QStringLiteral(
        "# Capa\n\n---\n\n## Um\n\n- a\n\n^ nota\n\n---\n\n## Dois\n\n---\n\nTexto\n"));
    std::map<qsizetype, NativeDeckReport::Measurement> measured{{1, {0.9, false, {}}}};
    const auto slideAt = [&](int at) { return deck->slides.get()[std::size_t(at)]; };
    const struct {
        const char* name;
        std::function<void()> apply;
        bool changes;
    } edits[] = {
        {"nothing", [] {}, false},
        {"the same measurement again",
         [&] {
             measured[1] = {0.9, false, {}};
         },
         false},
        {"another measurement",
         [&] {
             measured[1] = {0.7, true, {QStringLiteral("w")}};
         },
         true},
        {"a new measurement",
         [&] {
             measured[3] = {1, false, {}};
         },
         true},
        {"a heading's text", [&] { slideAt(1)->blocks.get()[0]->text.set(QStringLiteral("Um!")); },
         true},
        {"a list item",
         [&] { slideAt(1)->blocks.get()[1]->items.get()[0]->text.set(QStringLiteral("b")); }, true},
        {"the notes", [&] { slideAt(1)->notes.set(QStringLiteral("outra")); }, true},
        {"the layout", [&] { slideAt(2)->layout.set(SlideLayout::section); }, true},
        {"the header",
         [&] { deck->setValue(QStringLiteral("presenter-notes"), QStringLiteral("scale(2)")); },
         true},
        {"the title entry", [&] { deck->setValue(QStringLiteral("title"), QStringLiteral("T")); },
         true},
        {"the slide order",
         [&] {
             SlideList slides = deck->slides.get();
             std::swap(slides[0], slides[3]);
             deck->slides.set(slides);
         },
         true},
        {"a slide removed",
         [&] {
             SlideList slides = deck->slides.get();
             slides.pop_back();
             deck->slides.set(slides);
         },
         true},
    };
    RenderReport last = summaries.make(*deck, measured);
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.name);
        edit.apply();
        const RenderReport fresh = NativeDeckReport::make(*deck, measured);
        const bool current = summaries.isCurrent(*deck, measured);
        EXPECT_EQ(current, !edit.changes);
        if (current) {
            EXPECT_EQ(fresh.slides, last.slides);
            EXPECT_EQ(fresh.title, last.title);
        }
        last = summaries.make(*deck, measured);
        EXPECT_EQ(last.slides, fresh.slides);
        EXPECT_TRUE(summaries.isCurrent(*deck, measured));
    }
    const auto other = DeckParser::parse(QStringLiteral("# Capa\n"));
    EXPECT_FALSE(summaries.isCurrent(*other, measured));
}

}  // namespace
}  // namespace lumora
