// What a diagram view shows, without the widget: the theme (the caller's, else the built-in
// one of the surrounding colour scheme), the picture or the fallback box with the source,
// the accessibility label, the size the picture is shown at, and when two views are equal.
#pragma once

#include <optional>
#include <string>

#include <QPalette>
#include <QSizeF>

#include "coralith/layout/diagram_spacing.h"
#include "coralith/render/diagram_image.h"
#include "coralith/render/diagram_theme.h"

namespace coralith {

struct MermaidViewContent {
    std::optional<DiagramImage> image;  // absent: show `source` in the fallback box
    std::string source;
    std::string accessibilityLabel;
};

class MermaidViewModel {
  public:
    MermaidViewModel(std::string source, std::optional<DiagramTheme> theme, DiagramSpacing spacing);

    DiagramTheme theme(bool darkScheme) const;
    MermaidViewContent content(bool darkScheme) const;

    // Sources equal, explicit themes both absent or of equal fingerprint, spacings equal.
    bool operator==(const MermaidViewModel& other) const;

  private:
    std::string source_;
    std::optional<DiagramTheme> explicitTheme_;
    DiagramSpacing spacing_;
};

// Qt has no colour-scheme query here: a palette is dark when its window colour is.
bool paletteIsDark(const QPalette& palette);

// The picture scaled to fit `available` with its proportions, never above its own size.
QSizeF fittedSize(QSizeF picture, QSizeF available);

}  // namespace coralith
