// The public face of the diagram drawing: Mermaid text or a parsed diagram to a picture
// with its alternative text (cached by text, theme and spacing), PNG bytes, an RGBA
// raster, a one-page PDF, and the asynchronous picture entry. Every failure is an absent
// result; nothing failing is cached.
#pragma once

#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QByteArray>
#include <QImage>

#include "coralith/layout/diagram_spacing.h"
#include "coralith/layout/text_measurer.h"
#include "coralith/model/mermaid_diagram.h"
#include "coralith/parse/parse_diagnostic.h"
#include "coralith/render/diagram_image.h"
#include "coralith/render/diagram_theme.h"
#include "coralith/scene/render_scene.h"
#include "platform/cancellation.h"

namespace coralith::MermaidRenderer {

enum class DiagramSourceFormat { mermaid, dot, wendril, sqlDDL, gitLog };

// In declaration order.
const std::vector<DiagramSourceFormat>& allSourceFormats();
// "mermaid", "dot", "wendril", "sqlDDL", "gitLog".
std::string_view rawValue(DiagramSourceFormat format);
// Exactly those texts, case-sensitive and whole; nothing for any other.
std::optional<DiagramSourceFormat> sourceFormat(std::string_view raw);
// The source part of a cache key: Mermaid text alone; other formats their raw value,
// U+0001 and the text, so no two formats share an entry.
std::string cacheKeySource(DiagramSourceFormat format, std::string_view source);

// The cached road: a hit draws nothing and parses nothing. A front-matter title the
// diagram does not draw itself becomes a caption band.
std::optional<DiagramImage> image(std::string_view source, const DiagramTheme& theme,
                                  const DiagramSpacing& spacing);
// A parsed diagram, no caption, no cache.
std::optional<DiagramImage> image(const MermaidDiagram& diagram, const DiagramTheme& theme,
                                  const DiagramSpacing& spacing);
// Text of any source format: Mermaid by the cached road above; the others read by their own
// reader, drawn without a caption and cached under their own key.
std::optional<DiagramImage> image(std::string_view source, DiagramSourceFormat format,
                                  const DiagramTheme& theme, const DiagramSpacing& spacing);

// image(source:...) on the shared thread pool. A token already cancelled when the work
// starts gives nothing and parses nothing; work once started runs to its end.
std::future<std::optional<DiagramImage>> renderImage(std::string source, DiagramTheme theme,
                                                     DiagramSpacing spacing,
                                                     lumora::CancellationToken token);

// The picture's bitmap for byte outputs: 2 pixels per point, lowered so that no side
// passes 4096 pixels.
QImage outputBitmap(const DiagramImage& image);

std::optional<QByteArray> pngData(std::string_view source, const DiagramTheme& theme,
                                  const DiagramSpacing& spacing);
std::optional<QByteArray> pngData(const MermaidDiagram& diagram, const DiagramTheme& theme,
                                  const DiagramSpacing& spacing);
std::optional<QByteArray> pngData(std::string_view source, DiagramSourceFormat format,
                                  const DiagramTheme& theme, const DiagramSpacing& spacing);
std::optional<QByteArray> encodePNG(const QImage& bitmap);

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};
struct RgbaRaster {
    std::vector<std::uint8_t> pixels;  // width × height × RGBA, premultiplied, top row first
    int width = 0;
    int height = 0;
};
// The bitmap stretched onto `targetWidth` (1 … 4096) pixels over an opaque background; the
// height follows the aspect, rounded, at least 2 and even, at most 4096.
std::optional<RgbaRaster> raster(const QImage& bitmap, int targetWidth, Rgb background);
std::optional<RgbaRaster> rgbaRaster(std::string_view source, const DiagramTheme& theme,
                                     const DiagramSpacing& spacing, int targetWidth,
                                     Rgb background);
std::optional<RgbaRaster> rgbaRaster(const MermaidDiagram& diagram, const DiagramTheme& theme,
                                     const DiagramSpacing& spacing, int targetWidth,
                                     Rgb background);

// One page exactly the canvas in size, filled with the theme's canvas, the caption as in
// the picture; no document information. Not cached.
std::optional<QByteArray> pdfData(std::string_view source, const DiagramTheme& theme,
                                  const DiagramSpacing& spacing);

std::optional<std::string> altText(std::string_view source);
std::optional<std::string> altText(std::string_view source, DiagramSourceFormat format);
std::string altText(const MermaidDiagram& diagram);

// Why a text of a source format gives no picture's diagram: empty when it reads, else one
// error (Mermaid texts as MermaidParser::diagnose; a git history says when its parent links
// are over the limit).
std::vector<ParseDiagnostic> diagnose(std::string_view source, DiagramSourceFormat format);

// The display list of Mermaid text (front matter ignored: no caption) in the theme's
// resolved colours, and that list as SVG text. Not cached.
std::optional<RenderScene> renderScene(std::string_view source, const DiagramTheme& theme,
                                       const DiagramSpacing& spacing);
std::optional<std::string> svg(std::string_view source, const DiagramTheme& theme,
                               const DiagramSpacing& spacing);

// The measurer the layouts get: the regular weight of the diagram text.
TextMeasurer textMeasurer();

}  // namespace coralith::MermaidRenderer
