#include "coralith/scene/render_theme.h"

#include <utility>

namespace coralith {

RenderTheme::RenderTheme(DiagramColor ink, DiagramColor accent, DiagramColor canvas,
                         DiagramColor hairline, DiagramColor secondaryText,
                         DiagramColor tertiaryText, std::vector<DiagramColor> palette,
                         bool prefersDark)
    : ink(ink),
      accent(accent),
      canvas(canvas),
      hairline(hairline),
      secondaryText(secondaryText),
      tertiaryText(tertiaryText),
      palette(std::move(palette)),
      prefersDark(prefersDark) {}

RenderTheme::RenderTheme(DiagramColor ink, DiagramColor accent, DiagramColor canvas,
                         DiagramColor hairline, DiagramColor secondaryText)
    : RenderTheme(ink, accent, canvas, hairline, secondaryText, secondaryText, {}, false) {}

DiagramColor RenderTheme::categoricalColor(long long index) const {
    const auto n = static_cast<long long>(palette.size());
    if (n == 0) {
        return accent;
    }
    return palette[static_cast<std::size_t>(((index % n) + n) % n)];
}

}  // namespace coralith
