#include "coralith/layout/diagram_spacing.h"

#include "base/printf_fixed.h"

namespace coralith {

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
