#include "deck/deck_revision.h"

#include <gtest/gtest.h>

#include "deck/block.h"
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "deck/deck_writer.h"
#include "deck/slide.h"
#include "deck_test_print.h"

namespace lumora {
namespace {

using namespace Qt::StringLiterals;

const QString threeSlides =
    u"# Capa\n\n---\n\n# Mercado\n\nVendas cresceram.\n\n---\n\n"
    u"# Plano\n\n- Um\n- Dois\n"_s;

TEST(DeckRevisionTest, DigestsAreTwelveBytesOfSha256InLowerCaseHex) {
    // SHA-256("abc") begins ba7816bf8f01cfea414140de.
    EXPECT_EQ(DeckRevision::digest(u"abc"_s), u"ba7816bf8f01cfea414140de"_s);
    EXPECT_EQ(DeckRevision::digest(u"@layout content"_s), u"e128788784260b777ed240d4"_s);

    const Slide empty;
    EXPECT_EQ(DeckRevision::anchor(empty), u"e128788784260b777ed240d4"_s);

    const auto deck = DeckParser::parse(threeSlides);
    EXPECT_EQ(DeckRevision::revision(*deck),
              DeckRevision::digest(DeckWriter::lines(*deck).join(u'\n')));
}

TEST(DeckRevisionTest, AddressesNeedValidIndices) {
    const auto deck = DeckParser::parse(threeSlides);
    const auto slide = DeckRevision::addressOfSlide(1, *deck);
    ASSERT_TRUE(slide.has_value());
    EXPECT_EQ(slide->slide, 1);
    EXPECT_FALSE(slide->block.has_value());
    EXPECT_EQ(slide->anchor, DeckRevision::anchor(*deck->slides.peek()[1]));
    EXPECT_EQ(slide->anchor.size(), 24);

    EXPECT_FALSE(DeckRevision::addressOfSlide(3, *deck));
    EXPECT_FALSE(DeckRevision::addressOfSlide(-1, *deck));
    const auto block = DeckRevision::addressOfBlock(1, 1, *deck);
    ASSERT_TRUE(block.has_value());
    EXPECT_EQ(block->block, 1);
    EXPECT_EQ(block->anchor, DeckRevision::anchor(*deck->slides.peek()[1]->blocks.peek()[1]));
    EXPECT_FALSE(DeckRevision::addressOfBlock(5, 1, *deck));
    EXPECT_FALSE(DeckRevision::addressOfBlock(0, 7, *deck));
    EXPECT_FALSE(DeckRevision::addressOfBlock(-1, 0, *deck));
}

TEST(DeckRevisionTest, AnchorsFollowTheCanonicalFormNotTheSource) {
    const auto tidy = DeckParser::parse(u"# Mercado\n\nVendas cresceram.\n"_s);
    const auto untidy = DeckParser::parse(u"# Mercado   \n\n\n\nVendas cresceram.   \n"_s);
    EXPECT_EQ(DeckRevision::anchor(*tidy->slides.peek()[0]),
              DeckRevision::anchor(*untidy->slides.peek()[0]));
}

TEST(DeckRevisionTest, LocatesSlidesAfterEditsElsewhere) {
    const auto deck = DeckParser::parse(threeSlides);
    const DeckAddress plan = *DeckRevision::addressOfSlide(2, *deck);
    EXPECT_EQ(DeckRevision::locate(plan, *deck), (DeckPosition{2, std::nullopt}));

    // A slide inserted before it moves it to index 3.
    SlideList slides = deck->slides.peek();
    auto inserted = std::make_shared<Slide>();
    auto title = Block::title(u"Novo"_s, 1);
    inserted->blocks.set({title});
    slides.insert(slides.begin(), inserted);
    deck->slides.set(slides);
    EXPECT_EQ(DeckRevision::locate(plan, *deck), (DeckPosition{3, std::nullopt}));

    // Out-of-range stored positions go straight to the search.
    DeckAddress farAway = plan;
    farAway.slide = -1;
    EXPECT_EQ(DeckRevision::locate(farAway, *deck), (DeckPosition{3, std::nullopt}));
    farAway.slide = 99;
    EXPECT_EQ(DeckRevision::locate(farAway, *deck), (DeckPosition{3, std::nullopt}));

    // Once its canonical form changes, it is found nowhere, not even at its index.
    deck->slides.peek()[3]->blocks.peek()[0]->text.set(u"Plano revisto"_s);
    DeckAddress stale = plan;
    stale.slide = 3;
    EXPECT_EQ(DeckRevision::locate(stale, *deck), std::nullopt);

    DeckAddress garbage = plan;
    garbage.anchor = u"not an anchor"_s;
    EXPECT_EQ(DeckRevision::locate(garbage, *deck), std::nullopt);
}

TEST(DeckRevisionTest, AmbiguousBlocksAreFoundOnlyAtTheirStoredPosition) {
    const auto deck =
        DeckParser::parse(u"# Um\n\nRepetido.\n\n---\n\n# Dois\n\nRepetido.\n\nÚnico.\n"_s);
    const DeckAddress repeated = *DeckRevision::addressOfBlock(1, 0, *deck);
    EXPECT_EQ(DeckRevision::locate(repeated, *deck), (DeckPosition{0, 1}));

    DeckAddress moved = repeated;
    moved.block = 0;
    EXPECT_EQ(DeckRevision::locate(moved, *deck), std::nullopt);  // two candidates

    // A unique block moved to another slide is found by the search over the whole deck.
    const DeckAddress unique = *DeckRevision::addressOfBlock(2, 1, *deck);
    BlockList second = deck->slides.peek()[1]->blocks.peek();
    const auto block = second.back();
    second.pop_back();
    deck->slides.peek()[1]->blocks.set(second);
    BlockList first = deck->slides.peek()[0]->blocks.peek();
    first.insert(first.begin(), block);
    deck->slides.peek()[0]->blocks.set(first);
    EXPECT_EQ(DeckRevision::locate(unique, *deck), (DeckPosition{0, 0}));
}

TEST(DeckAddressTest, RoundTripsThroughJsonWithOptionalBlock) {
    const DeckAddress slide{2, std::nullopt, u"e128788784260b777ed240d4"_s};
    const base::json::Value json = slide.toJson();
    EXPECT_FALSE(json.contains("block"));
    EXPECT_EQ(json.dump(), R"({"anchor":"e128788784260b777ed240d4","slide":2})");
    EXPECT_EQ(DeckAddress::fromJson(json), slide);

    const DeckAddress block{1, 4, u"ba7816bf8f01cfea414140de"_s};
    EXPECT_EQ(block.toJson()["block"], 4);
    EXPECT_EQ(DeckAddress::fromJson(block.toJson()), block);

    EXPECT_EQ(
        DeckAddress::fromJson(base::json::Value::parse(R"({"slide":2,"anchor":"x","block":null})")),
        (DeckAddress{2, std::nullopt, u"x"_s}));
    // Negative indices decode unchanged; locating simply searches.
    EXPECT_EQ(
        DeckAddress::fromJson(base::json::Value::parse(R"({"slide":-1,"anchor":"x"})"))->slide, -1);
    for (const char* bad : {R"({"anchor":"x"})", R"({"slide":1})", R"({"slide":"1","anchor":"x"})",
                            R"({"slide":1,"anchor":7})", R"({"slide":1.5,"anchor":"x"})",
                            R"({"slide":1,"anchor":"x","block":"2"})", R"([1])"}) {
        EXPECT_EQ(DeckAddress::fromJson(base::json::Value::parse(bad)), std::nullopt) << bad;
    }
}

}  // namespace
}  // namespace lumora
