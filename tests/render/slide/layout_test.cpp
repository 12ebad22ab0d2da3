// Flow sections and column frames, block and composition heights, title sizes, quote
// authors and the kicker line.
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "render/blocks/measurement.h"
#include "render/slide/sections.h"
#include "render/text/block_text.h"
#include "render/text/frame.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

std::shared_ptr<Block> block(BlockKind kind, const QString& text = QStringLiteral("x")) {
    auto b = std::make_shared<Block>(kind, QUuid::createUuid());
    b->text.set(text);
    if (kind == BlockKind::title) {
        b->level.set(1);
    }
    return b;
}

std::shared_ptr<Block> column(std::optional<double> width = std::nullopt) {
    auto b = block(BlockKind::column, QString());
    b->columnWidth.set(width);
    return b;
}

TEST(FlowSections, SplitsRunsAndColumnRows) {
    const auto a = block(BlockKind::paragraph);
    const auto b = block(BlockKind::paragraph);
    const auto c = block(BlockKind::paragraph);
    const auto d = block(BlockKind::paragraph);
    const auto end = block(BlockKind::columnEnd, QString());

    EXPECT_TRUE(flowSections({}).empty());
    const auto three = flowSections({a, column(), b, column(0.4 * 100), c, end, d});
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[0].blocks(), BlockList({a}));
    ASSERT_TRUE(three[1].isColumns());
    EXPECT_EQ(three[1].columns()[1].width, 0.4);
    EXPECT_EQ(three[2].blocks(), BlockList({d}));

    // A row of one column is a plain run; empty columns and stray markers leave no trace.
    const auto single = flowSections({column(), column(50), b, end, end});
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0].blocks(), BlockList({b}));
}

TEST(FlowSections, ColumnWidthsShareTheRow) {
    const QRectF rect(52, 124, 1176, 472);
    const auto widths = [&rect](std::vector<std::optional<double>> declared) {
        std::vector<ColumnGroup> groups;
        for (const auto& w : declared) {
            groups.push_back({{}, w});
        }
        std::vector<double> result;
        for (const QRectF& frame : columnFrames(groups, rect)) {
            EXPECT_EQ(frame.top(), rect.top());
            EXPECT_EQ(frame.height(), rect.height());
            result.push_back(frame.width());
        }
        return result;
    };
    EXPECT_EQ(widths({std::nullopt, std::nullopt}), std::vector<double>({570, 570}));
    EXPECT_EQ(widths({0.25, std::nullopt}), std::vector<double>({285, 855}));
    EXPECT_EQ(widths({0.3, 0.3}), std::vector<double>({570, 570}));
    EXPECT_EQ(widths({0.7, 0.5}), std::vector<double>({665, 475}));
    EXPECT_EQ(widths({1.0, std::nullopt}), std::vector<double>({1140, 1}));
    EXPECT_EQ(columnFrames({{}, {}}, rect)[1].x(), 52 + 570 + 36);
}

TEST(Measurement, StacksBlocksWithGaps) {
    const NativeSlideAppearance appearance;
    const auto one = block(BlockKind::paragraph, QStringLiteral("uma linha"));
    const auto two = block(BlockKind::paragraph, QStringLiteral("outra linha"));
    const auto empty = block(BlockKind::paragraph, QStringLiteral("  "));
    const double h = NativeSlideMeasurement::measuredBlockHeight(*one, 1176, 472, appearance, 58);
    EXPECT_GE(h, 23 * 1.25);
    EXPECT_EQ(NativeSlideMeasurement::stackedHeight({one, empty, two}, 1176, 472, appearance, 58),
              2 * h + 18);

    std::vector<FlowSection> sections{{BlockList{one}}, {BlockList{empty}}, {BlockList{two}}};
    const CompositionHeights composition = NativeSlideMeasurement::measuredComposition(
        sections, QRectF(52, 124, 1176, 472), appearance, LayoutConfiguration{});
    EXPECT_EQ(composition.heights, std::vector<double>({h, 0, h}));
    EXPECT_EQ(composition.total, 2 * h + 18);

    const auto quote = block(BlockKind::quote, QStringLiteral("citação"));
    const double q = NativeSlideMeasurement::measuredBlockHeight(*quote, 600, 472, appearance, 58);
    const auto layout = NativeTextBlocks::textLayout(*quote, appearance, 58, 549);
    EXPECT_EQ(q, std::ceil(TextFrame::boundingHeight(layout.text, 549)) + 28);
}

TEST(Measurement, FittedFrames) {
    EXPECT_EQ(NativeSlideMeasurement::fittedDiagramFrame(QSizeF(1000, 500), QRectF(0, 0, 600, 300)),
              QRectF(36, 12, 528, 264));
    EXPECT_EQ(NativeSlideMeasurement::fittedDiagramFrame(QSizeF(100, 100), QRectF(0, 0, 600, 30))
                  .height(),
              1);
    EXPECT_TRUE(
        NativeSlideMeasurement::fittedFormulaFrame(QSizeF(0, 10), QRectF(0, 0, 1, 1)).isNull());
}

TEST(Measurement, FormulasGrowBoundedAndStayLegible) {
    using NativeSlideMeasurement::fittedFormulaFrame;
    const double legible = 23.0 / 28.0;
    // A small formula with all the room in the world grows to twice its size, no more.
    EXPECT_EQ(fittedFormulaFrame(QSizeF(100, 40), QRectF(0, 0, 1176, 472)).size(), QSizeF(200, 80));
    // Shrunk to the room left, down to the size of body text, and no further.
    EXPECT_NEAR(fittedFormulaFrame(QSizeF(100, 200), QRectF(0, 0, 1176, 228)).height(), 200, 1e-9);
    EXPECT_NEAR(fittedFormulaFrame(QSizeF(100, 200), QRectF(0, 0, 1176, 60)).height(),
                200 * legible, 1e-9);
    EXPECT_NEAR(fittedFormulaFrame(QSizeF(100, 200), QRectF(0, 0, 1176, 0)).height(), 200 * legible,
                1e-9);
    // Only a formula wider than its block is drawn smaller.
    EXPECT_NEAR(fittedFormulaFrame(QSizeF(2352, 40), QRectF(0, 0, 1176, 472)).width(), 1176, 1e-9);
}

TEST(TextBlocks, TitlesShrinkByWordsAndFittedHeadingsFill) {
    const NativeSlideAppearance appearance;
    const NativeStyleValues none;
    const auto title = block(BlockKind::title, QStringLiteral("Inconstitucionalissimamente"));
    const double shrunk = NativeTextBlocks::typographicSize(*title, 96, 1000, appearance, none);
    EXPECT_LT(shrunk, 96);
    EXPECT_GE(shrunk, 35);
    EXPECT_EQ(std::fmod(96 - shrunk, 2.0), 0.0);
    if (shrunk > 35) {
        EXPECT_LE(NativeTextBlocks::headingWidth(title->text.get(), shrunk, appearance, none),
                  1002);
    }
    EXPECT_EQ(NativeTextBlocks::typographicSize(*title, 30, 100, appearance, none), 30);
    EXPECT_EQ(NativeTextBlocks::typographicSize(*title, 96, 0, appearance, none), 96);
    EXPECT_TRUE(NativeSlideMeasurement::titleShrunk({title}, appearance, 96, 1000));
    EXPECT_FALSE(NativeSlideMeasurement::titleShrunk({}, appearance, 96, 1000));

    const auto heading = block(BlockKind::heading, QStringLiteral("Inconstitucionalissimamente"));
    heading->level.set(3);
    EXPECT_EQ(NativeTextBlocks::typographicSize(*heading, 40, 100, appearance, none), 40);

    const auto fitted = block(BlockKind::heading, QStringLiteral("Oi"));
    fitted->level.set(3);
    fitted->fitted.set(true);
    const double grown = NativeTextBlocks::typographicSize(*fitted, 30, 1000, appearance, none);
    EXPECT_GT(grown, 200);
    EXPECT_LE(NativeTextBlocks::headingWidth(QStringLiteral("Oi"), grown, appearance, none), 1000);
}

TEST(TextBlocks, HeadingDefaultsAndQuoteAuthors) {
    NativeSlideAppearance appearance;
    const auto heading = block(BlockKind::heading, QStringLiteral("seção *um*"));
    heading->level.set(4);
    const auto layout = NativeTextBlocks::textLayout(*heading, appearance, 100, 2000);
    EXPECT_EQ(layout.text.text(), QStringLiteral("SEÇÃO UM"));
    EXPECT_DOUBLE_EQ(layout.font.pointSizeF(), 42);
    EXPECT_DOUBLE_EQ(*layout.text.attributesAt(0).kern, 42 * -0.035);
    // Lines as tall as the heading face's own, which hold its accents and cedillas, when that
    // is taller than the size plus 12 %.
    EXPECT_DOUBLE_EQ(*layout.text.attributesAt(0).paragraph.minimumLineHeight,
                     NativeTextBlocks::headingLineHeight(42, 42 * 0.12));
    EXPECT_GT(*layout.text.attributesAt(0).paragraph.minimumLineHeight, 42 * 1.6);
    // A style's line height taller than that stays.
    EXPECT_DOUBLE_EQ(NativeTextBlocks::headingLineHeight(42, 40), 82);
    EXPECT_EQ(layout.text.attributesAt(0).color, appearance.accent);

    const auto title = block(BlockKind::title, QStringLiteral("Título"));
    appearance.titleBlockID = title->id;
    const auto titleLayout = NativeTextBlocks::textLayout(*title, appearance, 90, 2000);
    EXPECT_DOUBLE_EQ(*titleLayout.text.attributesAt(0).paragraph.minimumLineHeight,
                     NativeTextBlocks::headingLineHeight(90, 90 * 0.08));
    appearance.titleBlockID.reset();

    const auto paragraph = block(BlockKind::paragraph, QStringLiteral("texto"));
    EXPECT_FALSE(
        NativeTextBlocks::textLayout(*paragraph, appearance, 58, 1000).text.attributesAt(0).kern);

    const auto split = NativeTextBlocks::quoteAuthor(QStringLiteral("Frase.\n— Nome "));
    ASSERT_TRUE(split);
    EXPECT_EQ(split->quote, QStringLiteral("Frase."));
    EXPECT_EQ(split->author, QStringLiteral("Nome"));
    EXPECT_FALSE(NativeTextBlocks::quoteAuthor(QStringLiteral("Frase.\n—Nome")));
    EXPECT_FALSE(NativeTextBlocks::quoteAuthor(QStringLiteral("— Nome")));

    const auto quote = block(BlockKind::quote, QStringLiteral("Frase.\n-- Nome"));
    const auto quoted = NativeTextBlocks::textLayout(*quote, appearance, 58, 1000).text;
    EXPECT_EQ(quoted.text(), QStringLiteral("Frase.\nNome"));
    const TextAttributes& author = quoted.attributesAt(quoted.length() - 1);
    EXPECT_EQ(author.color, appearance.accent);
    EXPECT_EQ(author.paragraph.alignment, TextAlignment::right);
    EXPECT_EQ(author.paragraph.paragraphSpacingBefore, 14);
    EXPECT_DOUBLE_EQ(author.font.pointSizeF(), 25 * 0.65);

    EXPECT_FALSE(NativeTextBlocks::kickerLine(QStringLiteral("   "), appearance));
    EXPECT_EQ(NativeTextBlocks::kickerLine(QStringLiteral(" parte *um* "), appearance)->text(),
              QStringLiteral("PARTE *UM*"));
}

}  // namespace
}  // namespace lumora
