// Table blocks: a monospaced grid whose columns share the block width in proportion to
// their widest cell, with the header row in the accent colour, faint bands on even body
// rows and a thin rule under every row. Cells hold inline Markdown.
#pragma once

#include "deck/block.h"
#include "render/blocks/kinds.h"
#include "render/slide/appearance.h"
#include "render/text/frame.h"

#include <QRectF>
#include <QStringList>

#include <vector>

class QPainter;

namespace lumora {

namespace NativeTableBlock {

struct TableLayout {
    std::vector<double> columnWidths;  // adding up to the layout width
    std::vector<double> rowHeights;    // one per row
    double horizontalInset = 16;
    double verticalInset = 12;
    double separatorWidth = 1;
    bool operator==(const TableLayout&) const = default;
};

// The geometry of a table block laid out `width` points wide.
TableLayout tableLayout(const Block& block, double width, const NativeSlideAppearance& appearance);

// Draws the table at the top of `rect` and returns its height, the sum of its rows. A table
// taller than `rect` is drawn whole and reported in the warnings. The cells' link areas are
// appended to `links` when given.
double draw(QPainter& painter, const Block& block, const QRectF& rect,
            const NativeSlideAppearance& appearance, QStringList& warnings,
            std::vector<TextLinkRect>* links = nullptr,
            std::vector<TextPictureRect>* pictures = nullptr);

// The sum of the rows laid out at the run's width.
double measureInFlow(const Block& block, const BlockRoom& room,
                     const NativeSlideAppearance& appearance);

// Draws the table at the top of the flow.
DrawnBlock drawInFlow(const Block& block, const BlockPlace& place, BlockDrawingContext& context);

}  // namespace NativeTableBlock

}  // namespace lumora
