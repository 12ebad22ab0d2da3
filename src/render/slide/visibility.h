// What one frame of the build timeline shows of its slide: the blocks, the list items and
// the code line emphasis. The timeline computes it; the renderer applies it.
#pragma once

#include <QUuid>

#include <compare>
#include <map>
#include <set>
#include <vector>

namespace lumora {

struct NativeCodeHighlight {
    // 1-based line numbers, both inclusive; a range whose lower bound exceeds its upper
    // bound holds no line.
    struct LineRange {
        int lowerBound = 1;
        int upperBound = 1;
        bool contains(int line) const { return line >= lowerBound && line <= upperBound; }
        auto operator<=>(const LineRange&) const = default;
    };

    struct Selection {
        enum class Kind { ranges, all, none };
        Kind kind = Kind::all;
        std::vector<LineRange> ranges;  // for `ranges`, in source order
        auto operator<=>(const Selection&) const = default;

        static Selection all() { return {Kind::all, {}}; }
        static Selection none() { return {Kind::none, {}}; }
        static Selection of(std::vector<LineRange> ranges) {
            return {Kind::ranges, std::move(ranges)};
        }
    };

    Selection selection;

    // Whether a line is drawn at full strength.
    bool emphasizes(int line) const {
        switch (selection.kind) {
            case Selection::Kind::all:
                return true;
            case Selection::Kind::none:
                return false;
            case Selection::Kind::ranges:
                break;
        }
        for (const LineRange& range : selection.ranges) {
            if (range.contains(line)) {
                return true;
            }
        }
        return false;
    }

    auto operator<=>(const NativeCodeHighlight&) const = default;
};

struct NativeSlideVisibility {
    // The blocks shown; a block outside the set keeps its room but is not drawn.
    std::set<QUuid> visibleBlockIDs;
    // The items shown of each list block; a list without an entry shows every item.
    std::map<QUuid, std::set<QUuid>> visibleListItems;
    // The line emphasis of each code block; no entry means every line at full strength.
    std::map<QUuid, NativeCodeHighlight> codeHighlights;

    bool operator==(const NativeSlideVisibility&) const = default;
};

}  // namespace lumora
