#include "deck/slide_template.h"

#include <set>

#include <gtest/gtest.h>

#include "deck_test_print.h"

namespace lumora {
namespace {

using namespace Qt::StringLiterals;

std::vector<BlockKind> kindsOf(const Slide& slide) {
    std::vector<BlockKind> kinds;
    for (const auto& block : slide.blocks.peek()) {
        kinds.push_back(block->kind.peek());
    }
    return kinds;
}

QStringList itemTexts(const Block& block) {
    QStringList texts;
    for (const auto& item : block.items.peek()) {
        texts.append(item->text.peek());
    }
    return texts;
}

// Every object a template makes, for identity checks.
std::set<QUuid> idsOf(const Slide& slide) {
    std::set<QUuid> ids{slide.id};
    for (const auto& block : slide.blocks.peek()) {
        ids.insert(block->id);
        for (const auto& item : block->items.peek()) {
            ids.insert(item->id);
        }
        for (const auto& row : block->rows.peek()) {
            ids.insert(row->id);
        }
    }
    return ids;
}

TEST(SlideTemplateTest, ListsElevenTemplatesWithLabelsAndExactRawValues) {
    const auto& all = allCases<SlideTemplate>();
    ASSERT_EQ(all.size(), 11u);
    EXPECT_EQ(all.front(), SlideTemplate::content);
    EXPECT_EQ(all.back(), SlideTemplate::blank);
    EXPECT_EQ(label(SlideTemplate::columns), u"Duas colunas"_s);
    EXPECT_EQ(symbol(SlideTemplate::statement), u"rectangle.center.inset.filled"_s);
    EXPECT_EQ(rawValue(SlideTemplate::diagram), u"diagram"_s);
    EXPECT_EQ(fromRaw<SlideTemplate>(u"content"_s), SlideTemplate::content);
    EXPECT_EQ(fromRaw<SlideTemplate>(u"Content"_s), std::nullopt);
}

TEST(SlideTemplateTest, FixesALayoutOnlyForStatementSectionAndQuote) {
    for (const SlideTemplate t : allCases<SlideTemplate>()) {
        const auto slide = makeSlide(t);
        std::optional<SlideLayout> expected;
        if (t == SlideTemplate::statement) {
            expected = SlideLayout::center;
        } else if (t == SlideTemplate::section) {
            expected = SlideLayout::section;
        } else if (t == SlideTemplate::quote) {
            expected = SlideLayout::quote;
        }
        EXPECT_EQ(slide->layout.peek(), expected) << rawValue(t).toStdString();
        EXPECT_FALSE(slide->raw.has_value());
        EXPECT_TRUE(slide->styles.peek().empty());
        EXPECT_TRUE(slide->notes.peek().isEmpty());
        for (const auto& block : slide->blocks.peek()) {
            EXPECT_FALSE(block->raw.has_value());
        }
    }
    // Derived layouts: a plain title with text is content; the blank slide is not empty.
    EXPECT_EQ(makeSlide(SlideTemplate::content)->effectiveLayout(2), SlideLayout::content);
    const auto blank = makeSlide(SlideTemplate::blank);
    ASSERT_EQ(kindsOf(*blank), std::vector<BlockKind>{BlockKind::title});
    EXPECT_TRUE(blank->blocks.peek()[0]->text.peek().isEmpty());
}

TEST(SlideTemplateTest, BuildsTheStarterBlocksOfEachTemplate) {
    using K = BlockKind;
    const auto columns = makeSlide(SlideTemplate::columns);
    EXPECT_EQ(kindsOf(*columns), (std::vector<K>{K::title, K::column, K::heading, K::bullets,
                                                 K::column, K::heading, K::bullets}));
    EXPECT_EQ(columns->blocks.peek()[2]->level.peek(), 3);
    EXPECT_EQ(columns->blocks.peek()[5]->text.peek(), u"Direita"_s);
    EXPECT_FALSE(columns->blocks.peek()[1]->columnWidth.peek().has_value());

    const auto numbered = makeSlide(SlideTemplate::numbered);
    ASSERT_EQ(kindsOf(*numbered), (std::vector<K>{K::title, K::numbered}));
    const Block& list = *numbered->blocks.peek()[1];
    EXPECT_EQ(itemTexts(list),
              (QStringList{u"Primeiro passo"_s, u"Segundo passo"_s, u"Terceiro passo"_s}));
    for (const auto& item : list.items.peek()) {
        EXPECT_FALSE(item->done.peek().has_value());
        EXPECT_FALSE(item->sourceOrdinal.peek().has_value());
        EXPECT_EQ(item->indent.peek(), 0);
    }

    const auto quote = makeSlide(SlideTemplate::quote);
    ASSERT_EQ(kindsOf(*quote), (std::vector<K>{K::quote, K::paragraph}));
    EXPECT_EQ(quote->blocks.peek()[0]->text.peek(), starterBlock(K::quote)->text.peek());
    EXPECT_EQ(quote->blocks.peek()[1]->text.peek(), u"\u2014 Quem disse"_s);

    const auto diagram = makeSlide(SlideTemplate::diagram);
    ASSERT_EQ(kindsOf(*diagram), (std::vector<K>{K::title, K::mermaid}));
    EXPECT_EQ(diagram->blocks.peek()[0]->text.peek(), u"Ideias conectadas"_s);
    EXPECT_EQ(diagram->blocks.peek()[0]->level.peek(), 1);
}

TEST(SlideTemplateTest, StarterBlocksHoldTheirKindsPlaceholderContent) {
    const auto code = starterBlock(BlockKind::code);
    EXPECT_EQ(code->language.peek(), u"swift"_s);
    EXPECT_EQ(code->text.peek(), u"let ideia = \"clara\""_s);
    EXPECT_EQ(code->text.peek().size(), 19);

    EXPECT_EQ(starterBlock(BlockKind::mermaid)->text.peek(),
              u"flowchart LR\n  A[Uma ideia] --> B[No palco]"_s);
    EXPECT_EQ(starterBlock(BlockKind::heading)->level.peek(), 3);
    EXPECT_EQ(starterBlock(BlockKind::title)->level.peek(), 1);

    const auto table = starterBlock(BlockKind::table);
    ASSERT_EQ(table->rows.peek().size(), 3u);
    EXPECT_EQ(table->rows.peek()[0]->cells.peek(), (QStringList{u"Coluna"_s, u"Coluna"_s}));
    EXPECT_EQ(table->rows.peek()[2]->cells.peek(), (QStringList{QString(), QString()}));
    EXPECT_TRUE(table->tableAlignments.peek().isEmpty());

    const auto bullets = starterBlock(BlockKind::bullets);
    const auto numbered = starterBlock(BlockKind::numbered);
    EXPECT_EQ(itemTexts(*bullets), itemTexts(*numbered));
    EXPECT_EQ(itemTexts(*bullets), (QStringList{u"Primeiro ponto"_s, u"Segundo ponto"_s}));
    EXPECT_FALSE(numbered->items.peek()[0]->sourceOrdinal.peek().has_value());
    EXPECT_FALSE(numbered->items.peek()[0]->ordered.peek().has_value());

    // Kinds without starter content are plain new blocks.
    for (const BlockKind kind :
         {BlockKind::image, BlockKind::column, BlockKind::columnEnd, BlockKind::raw}) {
        const auto starter = starterBlock(kind);
        const Block plain(kind, QUuid::createUuid());
        EXPECT_EQ(starter->text.peek(), plain.text.peek());
        EXPECT_EQ(starter->imagePath.peek(), plain.imagePath.peek());
        EXPECT_EQ(starter->imageAlt.peek(), plain.imageAlt.peek());
        EXPECT_EQ(starter->columnWidth.peek(), plain.columnWidth.peek());
        EXPECT_EQ(starter->level.peek(), plain.level.peek());
        EXPECT_TRUE(starter->items.peek().empty());
        EXPECT_TRUE(starter->rows.peek().empty());
    }
}

TEST(SlideTemplateTest, EveryCallMakesObjectsWithFreshIdentities) {
    for (const SlideTemplate t : allCases<SlideTemplate>()) {
        const std::set<QUuid> first = idsOf(*makeSlide(t));
        const std::set<QUuid> second = idsOf(*makeSlide(t));
        for (const QUuid& id : second) {
            EXPECT_FALSE(first.contains(id)) << rawValue(t).toStdString();
        }
    }
    EXPECT_NE(starterBlock(BlockKind::table)->rows.peek()[0]->id,
              starterBlock(BlockKind::table)->rows.peek()[0]->id);
}

}  // namespace
}  // namespace lumora
