#include "render/diagram/engine_entry.h"

#include "coralith/layout/diagram_spacing.h"
#include "coralith/render/diagram_theme.h"
#include "coralith/render/mermaid_renderer.h"

#include <QPainter>

#include <memory>
#include <vector>

namespace lumora::NativeDiagramEngine {

namespace {

coralith::DiagramTheme engineTheme(const NativeDiagramTheme& theme) {
    std::vector<coralith::ThemeColor> palette;
    palette.reserve(theme.palette.size());
    for (const QColor& color : theme.palette) {
        palette.emplace_back(color);
    }
    return {coralith::ThemeColor(theme.ink),
            coralith::ThemeColor(theme.secondaryText),
            coralith::ThemeColor(theme.tertiaryText),
            coralith::ThemeColor(theme.canvas),
            coralith::ThemeColor(theme.accent),
            coralith::ThemeColor(theme.hairline),
            theme.prefersDark,
            std::move(palette)};
}

}  // namespace

NativeDiagramRenderer::Entry entry() {
    return [](const QString& source,
              const NativeDiagramTheme& theme) -> std::optional<NativeDiagramRenderer::Picture> {
        const std::optional<coralith::DiagramImage> image = coralith::MermaidRenderer::image(
            source.toStdString(), engineTheme(theme), coralith::DiagramSpacing::regular);
        if (!image) {
            return std::nullopt;
        }
        auto paint = std::make_shared<const std::function<void(QPainter&)>>(
            [image = *image](QPainter& painter) { image.paint(painter); });
        return NativeDiagramRenderer::Picture{QSizeF(image->size().width, image->size().height),
                                              std::move(paint)};
    };
}

}  // namespace lumora::NativeDiagramEngine
