#include "coralith/render/mermaid_renderer.h"

#include <array>
#include <memory>

#include <QThreadPool>

#include "coralith/describe/mermaid_alt_text.h"
#include "coralith/parse/mermaid_parser.h"
#include "coralith/render/diagram_text.h"
#include "coralith/render/render_cache.h"

namespace coralith::MermaidRenderer {
namespace {

constexpr std::array<std::string_view, 5> kRawValues{"mermaid", "dot", "wendril", "sqlDDL",
                                                     "gitLog"};

}  // namespace

const std::vector<DiagramSourceFormat>& allSourceFormats() {
    static const std::vector<DiagramSourceFormat> formats{
        DiagramSourceFormat::mermaid, DiagramSourceFormat::dot, DiagramSourceFormat::wendril,
        DiagramSourceFormat::sqlDDL, DiagramSourceFormat::gitLog};
    return formats;
}

std::string_view rawValue(DiagramSourceFormat format) {
    return kRawValues[static_cast<std::size_t>(format)];
}

std::optional<DiagramSourceFormat> sourceFormat(std::string_view raw) {
    for (const DiagramSourceFormat format : allSourceFormats()) {
        if (rawValue(format) == raw) {
            return format;
        }
    }
    return std::nullopt;
}

std::string cacheKeySource(DiagramSourceFormat format, std::string_view source) {
    if (format == DiagramSourceFormat::mermaid) {
        return std::string(source);
    }
    return std::string(rawValue(format)) + '\x01' + std::string(source);
}

std::optional<DiagramImage> image(std::string_view source, const DiagramTheme& theme,
                                  const DiagramSpacing& spacing) {
    const RenderKey key(std::string(source), theme.fingerprint(), spacing.fingerprint());
    RenderCache& cache = RenderCache::shared();
    if (const auto hit = cache.lookup(key)) {
        return *hit;
    }
    auto parsed = MermaidParser::parseWithMetadata(source);
    if (!parsed) {
        return std::nullopt;
    }
    const RenderPlan plan =
        DiagramRenderer::captionedPlan(DiagramRenderer::renderPlan(parsed->diagram, theme, spacing),
                                       parsed->metadata.title, parsed->diagram, theme);
    auto drawn = DiagramRenderer::imageFromPlan(plan, MermaidAltText::describe(parsed->diagram));
    if (!drawn) {
        return std::nullopt;
    }
    cache.store(key, std::make_shared<const DiagramImage>(*drawn));
    return drawn;
}

std::optional<DiagramImage> image(const MermaidDiagram& diagram, const DiagramTheme& theme,
                                  const DiagramSpacing& spacing) {
    return DiagramRenderer::image(diagram, std::nullopt, theme, spacing);
}

std::future<std::optional<DiagramImage>> renderImage(std::string source, DiagramTheme theme,
                                                     DiagramSpacing spacing,
                                                     lumora::CancellationToken token) {
    auto promise = std::make_shared<std::promise<std::optional<DiagramImage>>>();
    auto future = promise->get_future();
    QThreadPool::globalInstance()->start(
        [promise, source = std::move(source), theme = std::move(theme), spacing, token] {
            if (token.isCancelled()) {
                promise->set_value(std::nullopt);
                return;
            }
            promise->set_value(image(source, theme, spacing));
        });
    return future;
}

std::optional<std::string> altText(std::string_view source) {
    return MermaidAltText::describe(source);
}

std::string altText(const MermaidDiagram& diagram) {
    return MermaidAltText::describe(diagram);
}

TextMeasurer textMeasurer() {
    return DiagramRenderer::textMeasurer();
}

}  // namespace coralith::MermaidRenderer
