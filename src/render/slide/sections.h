// A slide's content blocks split into flow runs and rows of side-by-side columns, and the
// rectangles of the columns of a row.
#pragma once

#include "deck/block.h"

#include <QRectF>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace lumora {

struct ColumnGroup {
    BlockList blocks;             // never the marker blocks
    std::optional<double> width;  // declared share of the row (40 % as 0.4)
    bool operator==(const ColumnGroup&) const = default;
};

struct FlowSection {
    // A run of blocks stacked in the full width, or a row of two or more columns.
    std::variant<BlockList, std::vector<ColumnGroup>> content;

    bool isColumns() const { return std::holds_alternative<std::vector<ColumnGroup>>(content); }
    const BlockList& blocks() const { return std::get<BlockList>(content); }
    const std::vector<ColumnGroup>& columns() const {
        return std::get<std::vector<ColumnGroup>>(content);
    }
    bool operator==(const FlowSection&) const = default;
};

std::vector<FlowSection> flowSections(const BlockList& blocks);

// One rectangle per group, 36 points apart, sharing the width by declared shares.
std::vector<QRectF> columnFrames(const std::vector<ColumnGroup>& groups, const QRectF& rect);

}  // namespace lumora
