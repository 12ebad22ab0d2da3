// Build steps of lists and code highlights, frames per mode, moving and normalising.
#include "engine/native_slide_timeline.h"
#include "deck/deck.h"
#include "deck/deck_parser.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

using Mode = NativeSlideTimeline::Mode;
using Selection = NativeCodeHighlight::Selection;

NativeSlideTimeline timeline(const QString& markdown, Mode mode) {
    return NativeSlideTimeline(DeckParser::parse(markdown), mode);
}

const Block& blockAt(const NativeSlideTimeline& t, std::size_t slide, std::size_t block) {
    return *t.deck()->slides.get().at(slide)->blocks.get().at(block);
}

TEST(CodeHighlightValue, ParsesRangesAllAndNone) {
    const auto parse = [](const char* text) {
        return NativeSlideTimeline::codeHighlight(QString::fromUtf8(text)).selection;
    };
    EXPECT_EQ(parse("3, all"), Selection::all());
    EXPECT_EQ(parse(""), Selection::all());
    EXPECT_EQ(parse(",,"), Selection::all());
    EXPECT_EQ(parse("none"), Selection::none());
    EXPECT_EQ(parse("0"), Selection::none());
    EXPECT_EQ(parse("x"), Selection::none());
    EXPECT_EQ(parse("6-4"), Selection::of({{6, 4}}));
    EXPECT_EQ(parse("2, 4-6"), Selection::of({{2, 2}, {4, 6}}));
    EXPECT_EQ(parse("4 - 6, 99999999999, 3"), Selection::of({{3, 3}}));
    const NativeCodeHighlight empty{Selection::of({{6, 4}})};
    EXPECT_FALSE(empty.emphasizes(5));
}

TEST(Timeline, BuildingListThenParagraph) {
    const QString deck = QStringLiteral(
        "[.build-lists: true]\n\n- um\n  - um.um\n- dois\n- três\n\nDepois da lista.\n");
    const NativeSlideTimeline presentation = timeline(deck, Mode::presentation);
    const auto frames = presentation.frames();
    ASSERT_EQ(frames.size(), 5u);
    EXPECT_EQ(frames.back(), (SlideFrame{0, 4}));

    const Block& list = blockAt(presentation, 0, 1);
    const Block& paragraph = blockAt(presentation, 0, 2);
    ASSERT_EQ(list.items.get().size(), 4u);

    const auto step0 = presentation.visibility({0, 0});
    EXPECT_TRUE(step0.visibleBlockIDs.contains(list.id));
    EXPECT_TRUE(step0.visibleListItems.at(list.id).empty());
    EXPECT_FALSE(step0.visibleBlockIDs.contains(paragraph.id));
    EXPECT_FALSE(step0.visibleBlockIDs.contains(blockAt(presentation, 0, 0).id));

    const auto step1 = presentation.visibility({0, 1});
    EXPECT_EQ(step1.visibleListItems.at(list.id).size(), 2u);  // the root and its sub-item

    const auto step3 = presentation.visibility({0, 3});
    EXPECT_EQ(step3.visibleListItems.at(list.id).size(), 4u);
    EXPECT_FALSE(step3.visibleBlockIDs.contains(paragraph.id));
    EXPECT_TRUE(presentation.visibility({0, 4}).visibleBlockIDs.contains(paragraph.id));

    // Preview shows everything in one frame.
    const NativeSlideTimeline preview(presentation.deck(), Mode::preview);
    EXPECT_EQ(preview.frames().size(), 1u);
    EXPECT_TRUE(preview.visibility({0, 0}).visibleBlockIDs.contains(paragraph.id));
}

TEST(Timeline, BuildListsSwitch) {
    const auto builds = [](const char* markdown) {
        const NativeSlideTimeline t = timeline(QString::fromUtf8(markdown), Mode::presentation);
        return t.buildsLists(*t.deck()->slides.get().front());
    };
    EXPECT_TRUE(builds("---\nbuild-lists: true\n---\n\n- a\n"));
    EXPECT_FALSE(builds("---\nbuild-lists: true\n---\n\n[.build-lists: false]\n\n- a\n"));
    EXPECT_TRUE(builds("---\nbuild-lists: true\n---\n\n[.build-lists: ]\n\n- a\n"));
    EXPECT_FALSE(builds("[.build-lists: True]\n\n- a\n"));
    EXPECT_TRUE(builds("[.build-lists: false]\n\n- a\n\n[.build-lists: true]\n"));
}

TEST(Timeline, CodeHighlightSteps) {
    const QString deck = QStringLiteral(
        "[.code-highlight: 1]\n[.code-highlight: 2]\n[.code-highlight: "
        "3]\n\n```swift\na\nb\nc\n```\n");
    const NativeSlideTimeline presentation = timeline(deck, Mode::presentation);
    ASSERT_EQ(presentation.frames().size(), 3u);
    const auto* code = [&]() -> const Block* {
        for (const auto& block : presentation.deck()->slides.get().front()->blocks.get()) {
            if (block->kind.get() == BlockKind::code) {
                return block.get();
            }
        }
        return nullptr;
    }();
    ASSERT_NE(code, nullptr);
    const auto highlight = [&](const NativeSlideTimeline& t, std::int64_t step) {
        return t.visibility({0, step}).codeHighlights.at(code->id).selection;
    };
    EXPECT_EQ(highlight(presentation, 0), Selection::of({{1, 1}}));
    EXPECT_EQ(highlight(presentation, 2), Selection::of({{3, 3}}));
    EXPECT_EQ(highlight(NativeSlideTimeline(presentation.deck(), Mode::export_), 0),
              Selection::of({{3, 3}}));
    EXPECT_EQ(highlight(NativeSlideTimeline(presentation.deck(), Mode::preview), 0),
              Selection::of({{1, 1}}));
}

TEST(Timeline, EligibleSlidesAndMoving) {
    const QString deck = QStringLiteral(
        "# Um\n\n---\n\n<!-- escondido -->\n\n---\n\n[.build-lists: true]\n\n- a\n- b\n");
    const NativeSlideTimeline presentation = timeline(deck, Mode::presentation);
    EXPECT_EQ(presentation.eligibleSlideIndices(), std::vector<std::int64_t>({0, 2}));
    EXPECT_EQ(timeline(deck, Mode::preview).eligibleSlideIndices().size(), 3u);
    EXPECT_EQ(presentation.normalized({1, 5}), (SlideFrame{2, 2}));
    EXPECT_EQ(presentation.normalized({7, -1}), (SlideFrame{2, 0}));
    EXPECT_EQ(presentation.advance(1, {0, 0}), (SlideFrame{2, 0}));
    EXPECT_EQ(presentation.advance(1, {2, 2}), (SlideFrame{2, 2}));
    EXPECT_EQ(presentation.advance(-1, {2, 0}), (SlideFrame{0, 0}));
    EXPECT_EQ(presentation.advance(-1, {0, 0}), (SlideFrame{0, 0}));
    EXPECT_EQ(presentation.advance(5, {2, 1}), (SlideFrame{2, 2}));
    const NativeSlideTimeline empty(std::make_shared<Deck>(), Mode::presentation);
    EXPECT_FALSE(empty.normalized({0, 0}));
    EXPECT_TRUE(empty.frames().empty());
    EXPECT_TRUE(empty.visibility({0, 0}).visibleBlockIDs.empty());
}

}  // namespace
}  // namespace lumora
