// A measurer that gives away the font size it was called at, and short readers of scenes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <ostream>

#include "coralith/geometry/diagram_scene.h"
#include "coralith/geometry/layout_linter.h"

namespace coralith::testing {

// 10 points a byte at 10.5 points (the converters' size), proportionally more at larger
// sizes; the height is odd on purpose, since converters must not use it.
inline Size tenPerByte(std::string_view text, double fontSize) {
    return {static_cast<double>(text.size()) * fontSize / 1.05, 37};
}

inline std::vector<std::string> nodeIds(const DiagramScene& scene) {
    std::vector<std::string> ids;
    for (const auto& node : scene.nodes)
        ids.push_back(node.id);
    return ids;
}

inline std::vector<std::string> labelTexts(const DiagramScene& scene) {
    std::vector<std::string> texts;
    for (const auto& label : scene.labels)
        texts.push_back(label.text);
    return texts;
}

}  // namespace coralith::testing

namespace coralith {

// Readable failures: a finding as "warning [kind] detail".
inline void PrintTo(const LayoutViolation& v, std::ostream* out) {
    *out << severityText(v.severity) << " [" << v.kind << "] " << v.detail;
}

}  // namespace coralith
