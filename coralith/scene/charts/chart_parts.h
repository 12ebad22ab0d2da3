// Pieces several chart scenes draw alike.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "coralith/layout/geometry.h"
#include "coralith/layout/text_measurer.h"
#include "coralith/scene/render_scene.h"
#include "coralith/scene/render_theme.h"

namespace coralith::chart_parts {

// The chart title, 12.5 pt semibold ink centred on `center`; nothing when absent or empty.
void appendTitle(std::vector<RenderScene::Element>& out, const std::optional<std::string>& title,
                 Point center, const RenderTheme& theme);

// A tinted section band (radius 6, palette colour at alpha 0.1) and, when named, its caption
// left-aligned 8 points inside the top-left corner.
void appendSectionBand(std::vector<RenderScene::Element>& out, const std::string& name,
                       const Rect& frame, int colorIndex, const RenderTheme& theme,
                       const TextMeasurer& measure);

}  // namespace coralith::chart_parts
