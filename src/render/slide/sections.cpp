#include "render/slide/sections.h"

#include <algorithm>
#include <limits>

namespace lumora {

std::vector<FlowSection> flowSections(const BlockList& blocks) {
    std::vector<FlowSection> sections;
    BlockList run;
    std::vector<ColumnGroup> pending;

    const auto flushRun = [&] {
        if (!run.empty()) {
            sections.push_back({run});
            run.clear();
        }
    };
    const auto flushColumns = [&] {
        std::vector<ColumnGroup> kept;
        for (ColumnGroup& group : pending) {
            if (!group.blocks.empty()) {
                kept.push_back(std::move(group));
            }
        }
        if (kept.size() >= 2) {
            sections.push_back({std::move(kept)});
        } else if (kept.size() == 1) {
            sections.push_back({std::move(kept.front().blocks)});
        }
        pending.clear();
    };

    for (const auto& block : blocks) {
        switch (block->kind.get()) {
            case BlockKind::column: {
                flushRun();
                std::optional<double> width;
                if (const auto percent = block->columnWidth.get()) {
                    width = *percent / 100.0;
                }
                pending.push_back({{}, width});
                break;
            }
            case BlockKind::columnEnd:
                flushColumns();
                break;
            default:
                if (pending.empty()) {
                    run.push_back(block);
                } else {
                    pending.back().blocks.push_back(block);
                }
                break;
        }
    }
    flushColumns();
    flushRun();
    return sections;
}

std::vector<QRectF> columnFrames(const std::vector<ColumnGroup>& groups, const QRectF& rect) {
    std::vector<QRectF> frames;
    if (groups.empty()) {
        return frames;
    }
    const double n = static_cast<double>(groups.size());
    double declared = 0;
    int undeclared = 0;
    for (const ColumnGroup& group : groups) {
        if (group.width) {
            declared += *group.width;
        } else {
            ++undeclared;
        }
    }
    const double remainder = declared > 1 ? 0 : 1 - declared;
    const double share = remainder / std::max(undeclared, 1);
    double sum = 0;
    for (const ColumnGroup& group : groups) {
        sum += group.width.value_or(share);
    }
    sum = std::max(sum, std::numeric_limits<double>::denorm_min());
    const double available = rect.width() - (n - 1) * 36;
    double x = rect.x();
    for (const ColumnGroup& group : groups) {
        const double width = std::max(available * group.width.value_or(share) / sum, 1.0);
        frames.emplace_back(x, rect.y(), width, rect.height());
        x += width + 36;
    }
    return frames;
}

}  // namespace lumora
