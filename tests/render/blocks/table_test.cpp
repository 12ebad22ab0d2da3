#include "render/blocks/table.h"
#include "tests/support/test_output.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <numeric>

namespace lumora {
namespace {

std::shared_ptr<Block> table(const std::vector<QStringList>& rows,
                             const QStringList& alignments = {}) {
    auto block = std::make_shared<Block>(BlockKind::table, QUuid::createUuid());
    TableRowList list;
    for (const QStringList& cells : rows) {
        list.push_back(std::make_shared<TableRow>(cells));
    }
    block->rows.set(std::move(list));
    block->tableAlignments.set(alignments);
    return block;
}

double sum(const std::vector<double>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0);
}

NativeSlideAppearance appearanceWith(const QString& tableStyle) {
    NativeSlideAppearance appearance;
    appearance.styleSheet.sources[QStringLiteral("table")] = tableStyle;
    return appearance;
}

TEST(TableBlockTest, SharesTheWidthBetweenColumns) {
    const NativeSlideAppearance appearance;
    const auto empty = table({});
    EXPECT_EQ(NativeTableBlock::tableLayout(*empty, 800, appearance),
              NativeTableBlock::TableLayout());

    // Two short columns are stretched in proportion and fill the width exactly.
    const auto two = table({{QStringLiteral("a"), QStringLiteral("bbbb")}});
    const auto stretched = NativeTableBlock::tableLayout(*two, 1000, appearance);
    ASSERT_EQ(stretched.columnWidths.size(), 2u);
    EXPECT_NEAR(sum(stretched.columnWidths), 1000, 1e-9);
    EXPECT_LT(stretched.columnWidths[0], stretched.columnWidths[1]);

    // Twenty columns: each at least 72 before the whole is squeezed into 1000 points.
    QStringList twenty;
    for (int i = 0; i < 20; ++i) {
        twenty << QStringLiteral("x");
    }
    const auto many = NativeTableBlock::tableLayout(*table({twenty}), 1000, appearance);
    EXPECT_NEAR(sum(many.columnWidths), 1000, 1e-9);
    for (const double w : many.columnWidths) {
        EXPECT_NEAR(w, 50, 1e-9);
    }

    // Rows of unequal length: as many columns as the longest row.
    const auto ragged = table(
        {{QStringLiteral("a")}, {QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}});
    EXPECT_EQ(NativeTableBlock::tableLayout(*ragged, 600, appearance).columnWidths.size(), 3u);
}

TEST(TableBlockTest, RowsAreAtLeastOneAndAHalfLinesTall) {
    const auto block = table({{QStringLiteral("a")}, {QStringLiteral("b")}});
    const auto regular = NativeTableBlock::tableLayout(*block, 600, NativeSlideAppearance());
    EXPECT_EQ(regular.rowHeights, (std::vector<double>{30 + 24, 30 + 24}));
    EXPECT_EQ(regular.horizontalInset, 12);

    const auto small = NativeTableBlock::tableLayout(
        *block, 600, appearanceWith(QStringLiteral("margin(4) text-scale(0.5)")));
    EXPECT_EQ(small.rowHeights, (std::vector<double>{15 + 8, 15 + 8}));
    EXPECT_EQ(small.verticalInset, 4);

    // A long cell wraps inside its column and makes its row taller.
    const auto wrapped = NativeTableBlock::tableLayout(
        *table({{QStringLiteral("short"),
                 QStringLiteral("a rather long cell text that cannot fit on one line of a "
                                "narrow table at all")}}),
        400, NativeSlideAppearance());
    EXPECT_GT(wrapped.rowHeights[0], 54);
}

TEST(TableBlockTest, DrawsHeaderBandsAndRules) {
    const auto block =
        table({{QStringLiteral("Linguagem"), QStringLiteral("Ano"), QStringLiteral("Nota")},
               {QStringLiteral("**C**"), QStringLiteral("1972"), QStringLiteral("$$x^2$$")},
               {QStringLiteral("`Rust`"), QStringLiteral("2015"), QStringLiteral("[dim]9[/dim]")},
               {QStringLiteral("*Lisp*"), QStringLiteral("1958")},
               {QStringLiteral("Go"), QStringLiteral("2009"), QStringLiteral("8")}},
              {QStringLiteral(":---"), QStringLiteral(":---:"), QStringLiteral("---:")});
    const NativeSlideAppearance appearance;
    QImage slide(1280, 720, QImage::Format_ARGB32_Premultiplied);
    slide.fill(appearance.background);
    QPainter painter(&slide);
    painter.setRenderHint(QPainter::Antialiasing);
    QStringList warnings;
    const QRectF rect(52, 60, 1176, 600);
    const double height = NativeTableBlock::draw(painter, *block, rect, appearance, warnings);
    const auto layout = NativeTableBlock::tableLayout(*block, rect.width(), appearance);
    EXPECT_DOUBLE_EQ(height, sum(layout.rowHeights));
    EXPECT_TRUE(warnings.isEmpty());

    // Too little room: drawn whole, reported once.
    const QRectF short_(52, 60 + height + 30, 1176, 40);
    const double again =
        NativeTableBlock::draw(painter, *table({{QStringLiteral("a")}, {QStringLiteral("b")}}),
                               short_, appearance, warnings);
    EXPECT_EQ(again, 108);
    EXPECT_EQ(warnings, QStringList{QStringLiteral("Tabela excede a área visível do slide.")});
    painter.end();
    ASSERT_TRUE(slide.save(QString::fromStdString(testing::outputPath("table.png"))));

    // The band lies on the second body row (row 2), not on the header or row 1.
    const auto rowTop = [&](std::size_t row) {
        double y = rect.top();
        for (std::size_t r = 0; r < row; ++r) {
            y += layout.rowHeights[r];
        }
        return y;
    };
    const int x = int(rect.right()) - 4;
    EXPECT_NE(slide.pixelColor(x, int(rowTop(2)) + 4), appearance.background);
    EXPECT_EQ(slide.pixelColor(x, int(rowTop(1)) + 4), appearance.background);
    EXPECT_EQ(slide.pixelColor(x, int(rowTop(3)) + 4), appearance.background);
}

// The picture of a one-cell table.
QImage drawnCell(const QString& cell, const NativeSlideAppearance& appearance) {
    QImage image(400, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(appearance.background);
    QPainter painter(&image);
    QStringList warnings;
    NativeTableBlock::draw(painter, *table({{QStringLiteral("h")}, {cell}}), QRectF(0, 0, 400, 80),
                           appearance, warnings);
    return image;
}

TEST(TableBlockTest, FootnoteReferencesShowTheirNumber) {
    NativeSlideAppearance appearance;
    appearance.footnotes.numbers[QStringLiteral("a")] = 1;
    EXPECT_EQ(drawnCell(QStringLiteral("x[^a]"), appearance),
              drawnCell(QStringLiteral("x¹"), appearance));
    // A reference without a note stays as written.
    EXPECT_NE(drawnCell(QStringLiteral("x[^b]"), appearance),
              drawnCell(QStringLiteral("x¹"), appearance));
}

}  // namespace
}  // namespace lumora
