#include "coralith/layout/diagram_spacing.h"

#include <algorithm>

#include "base/printf_fixed.h"

namespace coralith {

const DiagramSpacing DiagramSpacing::regular{1.0, std::nullopt, std::nullopt, std::nullopt};
const DiagramSpacing DiagramSpacing::compact{0.75, std::nullopt, std::nullopt, std::nullopt};
const DiagramSpacing DiagramSpacing::comfortable{1.35, std::nullopt, std::nullopt, std::nullopt};

DiagramSpacing::DiagramSpacing(double scale, std::optional<double> nodeGap,
                               std::optional<double> layerGap, std::optional<double> margin)
    : scale(std::max(scale, 0.4)), nodeGap(nodeGap), layerGap(layerGap), margin(margin) {}

std::string DiagramSpacing::fingerprint() const {
    std::string text(1, 's');
    text += base::num::printfFixed(scale, 2);
    for (const auto& gap : {nodeGap, layerGap, margin}) {
        text += '|';
        text += gap ? base::num::printfFixed(*gap, 1) : "-";
    }
    return text;
}

}  // namespace coralith
