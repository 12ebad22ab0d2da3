#include <gtest/gtest.h>

#include "deck/block.h"
#include "deck/meta_entry.h"
#include "deck/slide.h"
#include "deck/slide_style_catalog.h"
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

std::shared_ptr<Slide> slideWith(std::initializer_list<BlockKind> kinds,
                                 std::initializer_list<QString> styleKeys = {}) {
    auto slide = std::make_shared<Slide>();
    BlockList blocks;
    for (const BlockKind kind : kinds) {
        blocks.push_back(std::make_shared<Block>(kind, QUuid::createUuid()));
    }
    slide->blocks.set(blocks);
    MetaList styles;
    for (const QString& key : styleKeys) {
        styles.push_back(std::make_shared<MetaEntry>(key, u"text-scale(2)"_s));
    }
    slide->styles.set(styles);
    return slide;
}

TEST(SlideStyleCatalogTest, OffersUnusedSelectorsSplitByTheSlidesBlockKinds) {
    const auto paragraph = Catalog::available(*slideWith({BlockKind::paragraph}));
    EXPECT_EQ(keysOf(paragraph.present),
              (QStringList{u"text"_s, u"text-strong"_s, u"text-emphasis"_s}));
    EXPECT_EQ(keysOf(paragraph.others),
              (QStringList{u"header"_s, u"header-strong"_s, u"header-emphasis"_s, u"list"_s,
                           u"quote"_s, u"table"_s, u"table-separator"_s, u"code"_s}));

    const auto table = Catalog::available(*slideWith({BlockKind::table}, {u"table"_s}));
    EXPECT_EQ(keysOf(table.present), QStringList{u"table-separator"_s});
    EXPECT_FALSE(keysOf(table.others).contains(u"table"_s));
    EXPECT_EQ(table.others.size(), 9u);

    const auto bullets = Catalog::available(*slideWith({BlockKind::bullets}));
    EXPECT_EQ(keysOf(bullets.present),
              (QStringList{u"text-strong"_s, u"text-emphasis"_s, u"list"_s}));

    // Keys outside the catalogue are ignored; keys are compared as written.
    const auto empty = Catalog::available(*slideWith({}, {u"presenter-notes"_s, u"Header"_s}));
    EXPECT_TRUE(empty.present.empty());
    EXPECT_EQ(empty.others.size(), 11u);
}

TEST(SlideStyleCatalogTest, OffersNothingOnceEverySelectorIsUsed) {
    QStringList all = keysOf(Catalog::selectors());
    auto slide = slideWith({BlockKind::title, BlockKind::code});
    MetaList styles;
    for (const QString& key : all) {
        styles.push_back(std::make_shared<MetaEntry>(key, QString()));
    }
    slide->styles.set(styles);
    const auto available = Catalog::available(*slide);
    EXPECT_TRUE(available.present.empty());
    EXPECT_TRUE(available.others.empty());
}

}  // namespace
}  // namespace lumora
