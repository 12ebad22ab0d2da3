// The spacing a caller chooses for a diagram layout: a scale over each layout's own
// default gaps, and explicit gaps that replace those defaults (never scaled).
#pragma once

#include <optional>
#include <string>

#include "base/hasher.h"

namespace coralith {

struct DiagramSpacing {
    double scale = 1.0;
    std::optional<double> nodeGap;   // smallest gap between neighbours of one layer
    std::optional<double> layerGap;  // base distance between consecutive layers
    std::optional<double> margin;    // outer margin of the drawing

    static const DiagramSpacing regular;      // scale 1.0
    static const DiagramSpacing compact;      // scale 0.75
    static const DiagramSpacing comfortable;  // scale 1.35

    // Raises a scale of 0.4 or less to 0.4; the gaps are stored unchanged.
    constexpr DiagramSpacing(double scale, std::optional<double> nodeGap,
                             std::optional<double> layerGap, std::optional<double> margin)
        : scale(scale > 0.4 ? scale : 0.4), nodeGap(nodeGap), layerGap(layerGap), margin(margin) {}

    // The explicit gap when present, otherwise the layout's default times the scale.
    double resolvedNodeGap(double layoutDefault) const {
        return nodeGap.value_or(layoutDefault * scale);
    }
    double resolvedLayerGap(double layoutDefault) const {
        return layerGap.value_or(layoutDefault * scale);
    }
    double resolvedMargin(double layoutDefault) const {
        return margin.value_or(layoutDefault * scale);
    }

    // "s1.00|-|-|-": the scale with two decimals, then each gap with one decimal or "-".
    // Part of the cache key of a rendered diagram.
    std::string fingerprint() const;

    bool operator==(const DiagramSpacing&) const = default;
    friend void hashAppend(base::Hasher& h, const DiagramSpacing& s) {
        h.combine(s.scale);
        for (const auto& gap : {s.nodeGap, s.layerGap, s.margin}) {
            h.combine(gap.has_value());
            if (gap)
                h.combine(*gap);
        }
    }
};

// Constant-initialised, so they are usable from any other static initialiser.
inline constexpr DiagramSpacing DiagramSpacing::regular{1.0, std::nullopt, std::nullopt,
                                                        std::nullopt};
inline constexpr DiagramSpacing DiagramSpacing::compact{0.75, std::nullopt, std::nullopt,
                                                        std::nullopt};
inline constexpr DiagramSpacing DiagramSpacing::comfortable{1.35, std::nullopt, std::nullopt,
                                                            std::nullopt};

}  // namespace coralith

template <>
struct std::hash<coralith::DiagramSpacing> {
    std::size_t operator()(const coralith::DiagramSpacing& s) const {
        base::Hasher h;
        hashAppend(h, s);
        return h.finalize();
    }
};
