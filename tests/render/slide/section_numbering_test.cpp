// Section numbers, names, badges and breadcrumbs of the slides of a deck.
#include "render/slide/section_numbering.h"
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "deck/slide.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

// A deck of slides with the given titles; a title starting with "§" makes a section slide.
std::shared_ptr<Deck> deckOf(const QStringList& titles) {
    QStringList slides;
    for (const QString& title : titles) {
        if (title.startsWith(u'§')) {
            slides.append(QStringLiteral("@layout section\n\n# ") + title.mid(1) + u'\n');
        } else {
            slides.append(QStringLiteral("## ") + title + u'\n');
        }
    }
    return DeckParser::parse(slides.join(QStringLiteral("\n---\n\n")));
}

TEST(SectionNumbering, FirstSectionNumbersItsSlidesAndFoldsItsName) {
    const auto deck = deckOf({"Capa", "Agenda", "Contexto", "§Introdução", "Um", "Dois"});
    const NativeSlideSections sections(*deck);
    ASSERT_EQ(sections.positions().size(), 6u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sections.positions()[i], (NativeSlideSections::Position{0, "abertura"}));
        EXPECT_EQ(sections.crumb(i), QStringLiteral("deck/overview"));
        EXPECT_EQ(sections.badge(i, SlideLayout::content), QString());
    }
    EXPECT_EQ(sections.badge(3, SlideLayout::section), QStringLiteral("PART 01"));
    EXPECT_EQ(sections.crumb(3), QStringLiteral("part-01/introducao"));
    EXPECT_EQ(sections.crumb(5), QStringLiteral("part-01/introducao"));
    // The slide's place in the whole deck, not within its section.
    EXPECT_EQ(sections.badge(5, SlideLayout::content), QStringLiteral("1.6"));
    // Outside the deck.
    EXPECT_EQ(sections.crumb(6), QStringLiteral("deck/overview"));
    EXPECT_EQ(sections.badge(6, SlideLayout::section), QString());
    EXPECT_EQ(sections.crumb(-1), QStringLiteral("deck/overview"));
}

TEST(SectionNumbering, DeclaredNumbersReplaceTheRunningCount) {
    const auto deck = deckOf({"§3 — Resultados finais", "§Próximos passos", "§7. Anexos", "§!!!",
                              "§0 - Bastidores", "Nota", "§100 – Cem"});
    const NativeSlideSections sections(*deck);
    EXPECT_EQ(sections.crumb(0), QStringLiteral("part-03/resultados-finais"));
    EXPECT_EQ(sections.crumb(1), QStringLiteral("part-04/proximos-passos"));
    // Digits and a full stop declare nothing, but leave the name all the same.
    EXPECT_EQ(sections.crumb(2), QStringLiteral("part-05/anexos"));
    EXPECT_EQ(sections.crumb(3), QStringLiteral("part-06/"));
    // Section 0 counts as before the first section.
    EXPECT_EQ(sections.crumb(4), QStringLiteral("deck/overview"));
    EXPECT_EQ(sections.badge(5, SlideLayout::content), QString());
    EXPECT_EQ(sections.badge(6, SlideLayout::section), QStringLiteral("PART 100"));
    EXPECT_EQ(sections.badge(6, SlideLayout::content), QStringLiteral("100.7"));
}

TEST(SectionNumbering, SlugsAndOversizedNumbers) {
    const std::vector<std::pair<QString, QString>> cases{
        {"Introdução", "introducao"},
        {"  Çà et là — FASE 2!  ", "ca-et-la-fase-2"},
        {"12 Ações", "acoes"},
        {"Visão 2030: Ω e ½", "visao-2030-e-½"},
        {"", ""},
    };
    for (const auto& [title, slug] : cases) {
        EXPECT_EQ(NativeSlideSections::slug(title), slug) << title.toStdString();
    }
    // A declared number too large for an integer declares nothing; the largest integer
    // is kept rather than wrapped by the next section.
    const auto deck =
        deckOf({"§99999999999999999999 - Demais", "§9223372036854775807 - Max", "§Depois"});
    const NativeSlideSections sections(*deck);
    EXPECT_EQ(sections.positions()[0].number, 1);
    EXPECT_EQ(sections.positions()[1].number, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(sections.positions()[2].number, std::numeric_limits<std::int64_t>::max());
}

}  // namespace
}  // namespace lumora
