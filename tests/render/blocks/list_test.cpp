// Lists as cards: their layout for a width, the reveal of a building list card by card,
// and pictures of bulleted and numbered lists on slides.
#include "render/blocks/list.h"
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "deck/slide.h"
#include "render/slide/renderer.h"
#include "render/text/frame.h"
#include "tests/render/test_images.h"
#include "tests/support/test_output.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>

namespace lumora {
namespace {

std::shared_ptr<Block> listBlock(const std::vector<std::pair<QString, int>>& entries,
                                 bool numbered) {
    QStringList texts;
    for (const auto& entry : entries) {
        texts.append(entry.first);
    }
    auto block = Block::list(texts, numbered, false);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        block->items.get()[i]->indent.set(entries[i].second);
    }
    return block;
}

NativeListFrame frameOf(const Block& block, double width, const std::set<QUuid>* visible = nullptr,
                        const NativeSlideAppearance& appearance = {}) {
    return NativeListBlock::listFrame(block, width, appearance, visible);
}

TEST(ListBlockTest, NestedItemsJoinTheCardOfTheirTopLevelItem) {
    // An indented entry before the first top entry has no card to join: it is a card.
    const auto block =
        listBlock({{"órfão", 1}, {"Primeiro", 0}, {"um", 1}, {"dois", 2}, {"Segundo", 0}}, false);
    const NativeListFrame list = frameOf(*block, 800);
    ASSERT_EQ(list.cards.size(), 3u);
    EXPECT_EQ(list.cards[0].text.text(), QStringLiteral("órfão"));
    const StyledText& text = list.cards[1].text;
    EXPECT_EQ(text.text(), QStringLiteral("Primeiro\n\u203A um\n\u203A dois"));
    EXPECT_EQ(list.cards[2].text.text(), QStringLiteral("Segundo"));
    const qsizetype one = text.text().indexOf(QStringLiteral("\u203A um"));
    const qsizetype two = text.text().indexOf(QStringLiteral("\u203A dois"));
    EXPECT_EQ(text.attributesAt(one).paragraph.firstLineHeadIndent, 25);
    EXPECT_EQ(text.attributesAt(one).paragraph.headIndent, 41);
    EXPECT_EQ(text.attributesAt(two).paragraph.firstLineHeadIndent, 50);
    EXPECT_EQ(text.attributesAt(two).paragraph.headIndent, 66);
    EXPECT_DOUBLE_EQ(text.attributesAt(0).font.pointSizeF(), 23);
    EXPECT_DOUBLE_EQ(text.attributesAt(one).font.pointSizeF(), 19);
    EXPECT_EQ(list.cards[1].textOrigin, QPointF(48, list.cards[1].frame.top() + 12));
    EXPECT_EQ(list.cards[1].markerOrigin, QPointF(17, list.cards[1].frame.top() + 9));
    EXPECT_EQ(list.cards[1].marker->text(), QStringLiteral("\u203A"));
    EXPECT_GT(list.cards[1].frame.height(), 55);
}

TEST(ListBlockTest, AListIndentedAsAWholeShowsEveryEntry) {
    // Entries all indented alike are the top entries; deeper ones nest one step below them.
    const auto block = listBlock({{"GitHub", 1}, {"npm", 1}, {"pacotes", 2}}, false);
    const NativeListFrame list = frameOf(*block, 800);
    ASSERT_EQ(list.cards.size(), 2u);
    EXPECT_EQ(list.cards[0].text.text(), QStringLiteral("GitHub"));
    const StyledText& npm = list.cards[1].text;
    EXPECT_EQ(npm.text(), QStringLiteral("npm\n\u203A pacotes"));
    EXPECT_EQ(npm.attributesAt(npm.text().indexOf(u'\u203A')).paragraph.firstLineHeadIndent, 25);
    EXPECT_DOUBLE_EQ(npm.attributesAt(0).font.pointSizeF(), 23);
}

TEST(ListBlockTest, OneLineCardsTakeTheMinimumHeight) {
    const NativeListFrame two = frameOf(*listBlock({{"a", 0}, {"b", 0}}, false), 800);
    ASSERT_EQ(two.cards.size(), 2u);
    EXPECT_EQ(two.cards[0].frame, QRectF(0, 0, 800, 55));
    EXPECT_EQ(two.cards[1].frame, QRectF(0, 69, 800, 55));
    EXPECT_DOUBLE_EQ(two.height, 124);

    EXPECT_DOUBLE_EQ(frameOf(*listBlock({{"só aninhado", 1}}, false), 800).height, 55);
    EXPECT_DOUBLE_EQ(frameOf(*listBlock({}, false), 800).height, 0);
}

TEST(ListBlockTest, NumberedCardsShowTwoDigitOrdinals) {
    std::vector<std::pair<QString, int>> entries;
    for (int i = 0; i < 12; ++i) {
        entries.emplace_back(QStringLiteral("item"), 0);
    }
    auto block = listBlock(entries, true);
    block->items.get()[0]->sourceOrdinal.set(98);
    const NativeListFrame list = frameOf(*block, 800);
    ASSERT_EQ(list.cards.size(), 12u);
    EXPECT_EQ(list.cards[0].marker->text(), QStringLiteral("98"));
    EXPECT_EQ(list.cards[2].marker->text(), QStringLiteral("100"));
    EXPECT_TRUE(list.cards[0].ordered);
    EXPECT_EQ(list.cards[0].textOrigin, QPointF(65, 12));
    // The digits' top 17 below the card's top: the origin is raised by the room the heading
    // face keeps above its digits for the accents of its capitals.
    const QFont digits = list.cards[0].marker->attributesAt(0).font;
    const double room = QFontMetricsF(digits, canvasMetricsDevice()).ascent() - digits.pointSizeF();
    EXPECT_GT(room, 0);
    EXPECT_EQ(list.cards[0].markerOrigin, QPointF(20, 17 - room));

    const NativeListFrame plain = frameOf(*listBlock({{"a", 0}, {"b", 0}}, true), 800);
    EXPECT_EQ(plain.cards[1].marker->text(), QStringLiteral("02"));
}

TEST(ListBlockTest, HiddenCardsKeepTheirPlace) {
    const auto block = listBlock({{"um", 0}, {"aninhado", 1}, {"dois", 0}, {"três", 0}}, false);
    const std::set<QUuid> first{block->items.get()[0]->id, block->items.get()[1]->id};
    const NativeListFrame all = frameOf(*block, 600);
    const NativeListFrame some = frameOf(*block, 600, &first);
    EXPECT_DOUBLE_EQ(all.height, some.height);
    ASSERT_EQ(some.cards.size(), 3u);
    for (std::size_t i = 0; i < all.cards.size(); ++i) {
        EXPECT_EQ(all.cards[i].frame, some.cards[i].frame);
    }
    EXPECT_TRUE(some.cards[0].visible);
    EXPECT_FALSE(some.cards[1].visible);
    EXPECT_FALSE(some.cards[2].visible);

    // A nested item's own identifier is not consulted.
    const std::set<QUuid> nestedOnly{block->items.get()[1]->id};
    EXPECT_FALSE(frameOf(*block, 600, &nestedOnly).cards[0].visible);
}

TEST(ListBlockTest, ListStyleScalesTheTextOnly) {
    NativeSlideAppearance appearance;
    appearance.styleSheet.sources[QStringLiteral("list")] = QStringLiteral("text-scale(1.5)");
    const auto block = listBlock({{"um", 0}, {"aninhado", 1}}, false);
    const NativeListFrame list = frameOf(*block, 800, nullptr, appearance);
    const StyledText& text = list.cards[0].text;
    EXPECT_DOUBLE_EQ(text.attributesAt(0).font.pointSizeF(), 34.5);
    EXPECT_DOUBLE_EQ(text.attributesAt(text.length() - 1).font.pointSizeF(), 28.5);
    EXPECT_EQ(list.cards[0].textOrigin, QPointF(48, 12));
    EXPECT_DOUBLE_EQ(list.cards[0].marker->attributesAt(0).font.pointSizeF(), 28);
}

TEST(ListBlockTest, NarrowListsKeepATextWidthOfOne) {
    // A 60-point list leaves no room beside the marker column; the text still lays out,
    // one character per line, instead of failing on a negative width.
    const NativeListFrame list = frameOf(*listBlock({{"abc", 0}}, false), 60);
    ASSERT_EQ(list.cards.size(), 1u);
    EXPECT_GT(list.cards[0].frame.height(), 55);
}

TEST(ListBlockTest, BuildingListIsRevealedCardByCard) {
    const auto deck =
        DeckParser::parse(QStringLiteral("# Agenda\n\n"
                                         "- Motivação e **contexto**\n"
                                         "  - por que agora\n"
                                         "- Arquitetura do sistema\n"
                                         "- Resultados e próximos passos\n"));
    const Slide& slide = *deck->slides.get().front();
    std::shared_ptr<Block> list;
    NativeSlideVisibility visibility;
    for (const auto& block : slide.blocks.get()) {
        visibility.visibleBlockIDs.insert(block->id);
        if (block->kind.get() == BlockKind::bullets) {
            list = block;
        }
    }
    ASSERT_TRUE(list);
    const ListItemList& items = list->items.get();
    ASSERT_EQ(items.size(), 4u);

    const auto renderStep = [&](const std::set<QUuid>& shown, const std::string& picture) {
        visibility.visibleListItems[list->id] = shown;
        NativeSlideRenderResult result =
            NativeSlideRenderer().render(*deck, 0, QString(), {}, &visibility, nullptr, 1280,
                                         NativeSlideRenderer::Layer::composite, {});
        EXPECT_TRUE(result.image.save(QString::fromStdString(testing::outputPath(picture))));
        return result;
    };
    const auto first = renderStep({items[0]->id}, "list_step_1.png");
    const auto second = renderStep({items[0]->id, items[2]->id}, "list_step_2.png");
    const auto all = renderStep({items[0]->id, items[2]->id, items[3]->id}, "list_step_3.png");

    // The list keeps its frame at every step; only the cards drawn change.
    const auto listFrameIn = [&](const NativeSlideRenderResult& result) {
        for (const auto& element : result.elements) {
            if (element.id == list->id) {
                return element.frame;
            }
        }
        return QRectF();
    };
    EXPECT_FALSE(listFrameIn(first).isEmpty());
    EXPECT_EQ(listFrameIn(first), listFrameIn(all));
    EXPECT_EQ(listFrameIn(second), listFrameIn(all));

    // The bar at the left edge of the last card appears only at the last step.
    const QRectF frame = NativeSlideRendering::reportedFrame(listFrameIn(all));
    const QPoint lastBar(static_cast<int>(frame.left() + 1), static_cast<int>(frame.bottom() - 20));
    const QColor accent = NativeSlideAppearance().accent;
    EXPECT_TRUE(testing::near(all.image.pixelColor(lastBar), accent));
    EXPECT_FALSE(testing::near(second.image.pixelColor(lastBar), accent));
    const QPoint firstBar(static_cast<int>(frame.left() + 1), static_cast<int>(frame.top() + 20));
    EXPECT_TRUE(testing::near(first.image.pixelColor(firstBar), accent));
}

TEST(ListBlockTest, AListWithoutParentEntryIsDrawnBelowTheText) {
    const auto deck = DeckParser::parse(QStringLiteral("Texto\n\n  - GitHub\n  - npm\n"));
    const Slide& slide = *deck->slides.get().front();
    ASSERT_EQ(slide.blocks.get().size(), 2u);
    const Block& list = *slide.blocks.get()[1];
    ASSERT_EQ(list.kind.get(), BlockKind::bullets);
    const NativeSlideRenderResult result = NativeSlideRenderer().render(
        *deck, 0, QString(), {}, nullptr, nullptr, 1280, NativeSlideRenderer::Layer::composite, {});
    EXPECT_TRUE(
        result.image.save(QString::fromStdString(testing::outputPath("list_without_parent.png"))));
    EXPECT_TRUE(result.warnings.isEmpty()) << result.warnings.join(u'\n').toStdString();
    QRectF text;
    QRectF cards;
    for (const auto& element : result.elements) {
        (element.id == list.id ? cards : text) = NativeSlideRendering::reportedFrame(element.frame);
    }
    ASSERT_FALSE(cards.isEmpty()) << "the list has a place on the slide";
    EXPECT_GE(cards.top(), text.bottom());
    EXPECT_NEAR(cards.height(), 55 + 14 + 55, 1);
    // Both cards draw their accent bar.
    const QColor accent = NativeSlideAppearance().accent;
    for (const double y : {cards.top() + 20, cards.bottom() - 20}) {
        EXPECT_TRUE(testing::near(result.image.pixelColor(QPoint(static_cast<int>(cards.left() + 1),
                                                                 static_cast<int>(y))),
                                  accent));
    }
}

TEST(ListBlockTest, PicturesOfBulletedAndNumberedLists) {
    const auto deck = DeckParser::parse(QStringLiteral(
        "# Passos\n\n"
        "1. Ler o enunciado com [dim]calma[/dim]\n"
        "2. Escrever os testes\n"
        "   - casos de borda\n"
        "3. Implementar\n\n"
        "---\n\n"
        "# Ideias\n\n"
        "- Uma ideia curta\n"
        "- Uma ideia bem mais longa que precisa quebrar em mais de uma linha para caber "
        "no cartão da lista\n"));
    for (int index = 0; index < 2; ++index) {
        const NativeSlideRenderResult result =
            NativeSlideRenderer().render(*deck, index, QString(), {}, nullptr, nullptr, 1280,
                                         NativeSlideRenderer::Layer::composite, {});
        EXPECT_TRUE(result.image.save(QString::fromStdString(
            testing::outputPath("list_slide_" + std::to_string(index + 1) + ".png"))));
        EXPECT_TRUE(result.warnings.isEmpty()) << result.warnings.join(u'\n').toStdString();
        const bool hasList =
            std::any_of(result.elements.begin(), result.elements.end(), [](const auto& element) {
                return element.kind == BlockKind::bullets || element.kind == BlockKind::numbered;
            });
        EXPECT_TRUE(hasList);
    }
}

}  // namespace
}  // namespace lumora
