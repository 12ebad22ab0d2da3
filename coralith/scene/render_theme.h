// The colour roles the scene builders paint with: six named roles and a categorical
// palette picked by index, plus whether the theme is meant for a dark appearance.
#pragma once

#include <vector>

#include "base/hasher.h"
#include "coralith/scene/diagram_color.h"

namespace coralith {

struct RenderTheme {
    DiagramColor ink;
    DiagramColor accent;
    DiagramColor canvas;
    DiagramColor hairline;
    DiagramColor secondaryText;
    DiagramColor tertiaryText;
    std::vector<DiagramColor> palette;
    bool prefersDark = false;

    RenderTheme() = default;
    RenderTheme(DiagramColor ink, DiagramColor accent, DiagramColor canvas, DiagramColor hairline,
                DiagramColor secondaryText, DiagramColor tertiaryText,
                std::vector<DiagramColor> palette, bool prefersDark);
    // Tertiary text as secondary text, no palette, light appearance.
    RenderTheme(DiagramColor ink, DiagramColor accent, DiagramColor canvas, DiagramColor hairline,
                DiagramColor secondaryText);

    // The palette colour for a category, every index (negative ones too) wrapped into the
    // palette; `accent` when the palette is empty.
    DiagramColor categoricalColor(long long index) const;

    bool operator==(const RenderTheme&) const = default;
    friend void hashAppend(base::Hasher& h, const RenderTheme& t) {
        h.combine(t.ink, t.accent, t.canvas, t.hairline, t.secondaryText, t.tertiaryText, t.palette,
                  t.prefersDark);
    }
};

}  // namespace coralith
