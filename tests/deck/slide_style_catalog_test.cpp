#include "deck/slide_style_catalog.h"

#include <gtest/gtest.h>

#include "deck_test_print.h"

namespace lumora {
namespace {

using namespace Qt::StringLiterals;
namespace Catalog = SlideStyleCatalog;

QStringList keysOf(const std::vector<Catalog::Selector>& selectors) {
    QStringList keys;
    for (const auto& selector : selectors) {
        keys.append(selector.key);
    }
    return keys;
}

const Catalog::Property& property(const QString& selectorKey, const QString& propertyKey) {
    const Catalog::Selector* selector = Catalog::selector(selectorKey);
    EXPECT_NE(selector, nullptr) << selectorKey.toStdString();
    for (const auto& candidate : selector->properties) {
        if (candidate.key == propertyKey) {
            return candidate;
        }
    }
    ADD_FAILURE() << propertyKey.toStdString() << " not in " << selectorKey.toStdString();
    static const Catalog::Property none;
    return none;
}

const Catalog::NumberControl& numberControl(const QString& selectorKey,
                                            const QString& propertyKey) {
    return std::get<Catalog::NumberControl>(property(selectorKey, propertyKey).control);
}

TEST(SlideStyleCatalogTest, ListsTheElevenSelectorsInOrder) {
    EXPECT_EQ(keysOf(Catalog::selectors()),
              (QStringList{u"header"_s, u"header-strong"_s, u"header-emphasis"_s, u"text"_s,
                           u"text-strong"_s, u"text-emphasis"_s, u"list"_s, u"quote"_s, u"table"_s,
                           u"table-separator"_s, u"code"_s}));
    const Catalog::Selector* list = Catalog::selector(u"list"_s);
    ASSERT_NE(list, nullptr);
    QStringList properties;
    for (const auto& p : list->properties) {
        properties.append(p.key);
    }
    EXPECT_EQ(properties,
              (QStringList{u"alignment"_s, u"text-scale"_s, u"line-height"_s, u"kern"_s,
                           u"bullet-character"_s, u"bullet-indent"_s, u"ordered-bullet-indent"_s}));
    EXPECT_EQ(list->affects, (std::set<BlockKind>{BlockKind::bullets, BlockKind::numbered}));
    EXPECT_EQ(Catalog::selector(u"header-strong"_s)->summary,
              u"O trecho em **negrito** de um título."_s);
}

TEST(SlideStyleCatalogTest, LooksSelectorsUpByExactKey) {
    EXPECT_EQ(Catalog::selector(u"header"_s), &Catalog::selectors()[0]);
    EXPECT_EQ(Catalog::selector(u"Header"_s), nullptr);
    EXPECT_EQ(Catalog::selector(u"presenter-notes"_s), nullptr);
}

TEST(SlideStyleCatalogTest, SharedPropertiesCarryTheSameControlExceptKernInHeader) {
    EXPECT_FALSE(numberControl(u"header"_s, u"kern"_s).removesAtNeutral);
    for (const QString& key : {u"header-strong"_s, u"header-emphasis"_s, u"text"_s,
                               u"text-strong"_s, u"text-emphasis"_s, u"list"_s, u"quote"_s}) {
        EXPECT_TRUE(numberControl(key, u"kern"_s).removesAtNeutral) << key.toStdString();
    }
    EXPECT_EQ(property(u"header"_s, u"text-scale"_s), property(u"code"_s, u"text-scale"_s));
    const auto& scale = numberControl(u"text"_s, u"text-scale"_s);
    EXPECT_EQ(scale, (Catalog::NumberControl{0.5, 2, 0.05, 1, true, u"×"_s}));
    const auto& bullets =
        std::get<Catalog::CharacterControl>(property(u"list"_s, u"bullet-character"_s).control);
    EXPECT_EQ(bullets.characters,
              (QStringList{u"•"_s, u"–"_s, u"▸"_s, u"›"_s, u"■"_s, u"✓"_s, u"→"_s}));
    const auto& alignment =
        std::get<Catalog::ChoiceControl>(property(u"quote"_s, u"alignment"_s).control);
    ASSERT_EQ(alignment.options.size(), 3u);
    EXPECT_EQ(alignment.options[1],
              (Catalog::ChoiceOption{u"center"_s, u"Centro"_s, u"sf:text.aligncenter"_s}));
}

TEST(SlideStyleCatalogTest, NumberControlsSnapToTheirStepAndDropNeutralValues) {
    // Zero kern is kept written in titles, removed in text.
    EXPECT_EQ(numberControl(u"header"_s, u"kern"_s).written(0), u"0"_s);
    EXPECT_EQ(numberControl(u"text"_s, u"kern"_s).written(0), std::nullopt);
    EXPECT_EQ(numberControl(u"text"_s, u"kern"_s).written(0.04), std::nullopt);
    EXPECT_EQ(numberControl(u"text"_s, u"kern"_s).written(0.06), u"0.1"_s);
    // A line height of zero is always written.
    for (const QString& key : {u"header"_s, u"text"_s, u"list"_s, u"quote"_s, u"code"_s}) {
        EXPECT_EQ(numberControl(key, u"line-height"_s).written(0), u"0"_s) << key.toStdString();
    }
    const auto& scale = numberControl(u"text"_s, u"text-scale"_s);
    EXPECT_EQ(scale.written(1.2), u"1.2"_s);
    EXPECT_EQ(scale.written(1.224), u"1.2"_s);
    EXPECT_EQ(scale.written(1.226), u"1.25"_s);
    EXPECT_EQ(scale.written(1.02), std::nullopt);
    EXPECT_EQ(scale.written(9), u"2"_s);
    EXPECT_EQ(numberControl(u"table-separator"_s, u"stroke-width"_s).written(2.3), u"2.5"_s);
    EXPECT_EQ(numberControl(u"code"_s, u"dimmed-opacity"_s).written(0.25), std::nullopt);
}

}  // namespace
}  // namespace lumora
