// A diagram as a resolution-independent picture: its size in points, a shared immutable
// drawing and its alternative text. It paints afresh into any painter, or rasterises at a
// device scale onto transparent premultiplied ARGB. Also the steps that turn a render plan
// into one: the front-matter caption band and the padded canvas.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <QImage>

#include "coralith/layout/diagram_spacing.h"
#include "coralith/model/mermaid_diagram.h"
#include "coralith/render/diagram_theme.h"
#include "coralith/render/render_plan.h"

class QPainter;

namespace coralith {

class DiagramImage {
  public:
    // `draw` paints the whole canvas from its top-left corner; it must not be null.
    DiagramImage(Size size, std::shared_ptr<const DrawFunction> draw,
                 std::optional<std::string> altText);

    Size size() const { return size_; }
    const std::optional<std::string>& altText() const { return altText_; }
    DiagramImage withAltText(std::optional<std::string> altText) const;

    // Paints at the painter's origin, in points, clipped to the canvas, antialiased; the
    // painter's state is restored afterwards. Paints no background.
    void paint(QPainter& painter) const;
    // The picture at `deviceScale` pixels per point (each side rounded up), transparent
    // where nothing is drawn; a null image for a scale that is not above 0 or finite, or a
    // side above 16384 pixels.
    QImage rasterize(double deviceScale) const;

    // True when both draw through the same drawing (one render, e.g. one cache entry).
    bool sharesDrawingWith(const DiagramImage& other) const { return draw_ == other.draw_; }

  private:
    void paintUnclipped(QPainter& painter) const;

    Size size_;
    std::shared_ptr<const DrawFunction> draw_;
    std::optional<std::string> altText_;
};

struct PaddedCanvas {
    Size canvasSize;
    double originX = 0;  // where the drawing's origin lands on the canvas
    double originY = 0;
    double scale = 1;  // applied to the drawing after the move to the origin
    bool operator==(const PaddedCanvas&) const = default;
};

namespace DiagramRenderer {

// The content bounds are the plan's area (where every kind's layout places all it draws:
// titles, labels and notes included), every edge point with 10 points around it and
// `drawn` (where the drawing puts ink, drawn_bounds.h) when given, less the half point a
// hairline on the area's edge reaches past it; so a kind that still draws past its area
// loses nothing at the picture's edge, however far its ink reaches. The canvas is those bounds with
// a 6-point margin, and the origin moves the drawing into it. Bounds whose longer side reaches 4000
// points are scaled down uniformly to 3999, so the bitmap of any diagram stays bounded; but a
// drawing so long that the scaling would take its other side under 40 pixels could not be
// read, and gets no canvas (the slide says so as for a diagram it cannot read). Nothing
// for a plan side that is not above 0 or not finite, or for bounds that are not finite.
std::optional<PaddedCanvas> paddedCanvas(Size size, const std::vector<Route>& edgePolylines,
                                         const std::optional<Rect>& drawn = std::nullopt);

// A 26-point band above the plan with the caption centred in it (12.5 pt semibold, ink),
// unless the diagram draws its own title or there is no caption.
RenderPlan captionedPlan(RenderPlan plan, const std::optional<std::string>& caption,
                         const MermaidDiagram& diagram, const DiagramTheme& theme);

// The plan fitted into its padded canvas, the canvas holding all the plan draws; nothing
// when the canvas is refused.
std::optional<DiagramImage> imageFromPlan(const RenderPlan& plan,
                                          std::optional<std::string> altText);

// A parsed diagram drawn without the cache; `title` plays the front-matter title's part.
// The alternative text is the diagram's description.
std::optional<DiagramImage> image(const MermaidDiagram& diagram,
                                  const std::optional<std::string>& title,
                                  const DiagramTheme& theme, const DiagramSpacing& spacing);

}  // namespace DiagramRenderer
}  // namespace coralith
