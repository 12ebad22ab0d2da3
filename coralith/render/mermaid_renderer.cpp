#include "coralith/render/mermaid_renderer.h"

#include <array>
#include <memory>

#include <QThreadPool>

#include "coralith/describe/mermaid_alt_text.h"
#include "coralith/import/dot_parser.h"
#include "coralith/import/git_log_parser.h"
#include "coralith/import/sql_ddl_parser.h"
#include "coralith/import/wendril_parser.h"
#include "coralith/parse/mermaid_parser.h"
#include "coralith/render/diagram_text.h"
#include "coralith/render/render_cache.h"
#include "coralith/scene/scene_dispatch.h"
#include "coralith/scene/svg_renderer.h"

namespace coralith::MermaidRenderer {
namespace {

constexpr std::array<std::string_view, 5> kRawValues{"mermaid", "dot", "wendril", "sqlDDL",
                                                     "gitLog"};

// The diagram of a text in a format other than Mermaid, by that format's reader.
std::optional<MermaidDiagram> importedDiagram(std::string_view source, DiagramSourceFormat format) {
    const auto wrapped = [](auto parsed) -> std::optional<MermaidDiagram> {
        return parsed ? std::optional(MermaidDiagram(std::move(*parsed))) : std::nullopt;
    };
    switch (format) {
        case DiagramSourceFormat::mermaid:
            return MermaidParser::parse(source);
        case DiagramSourceFormat::dot:
            return wrapped(DOTParser::parse(source));
        case DiagramSourceFormat::wendril:
            return wrapped(WendrilParser::parse(source));
        case DiagramSourceFormat::sqlDDL:
            return wrapped(SQLDDLParser::parse(source));
        case DiagramSourceFormat::gitLog:
            return wrapped(GitLogParser::parse(source));
    }
    return std::nullopt;
}

// A hit draws nothing; a miss draws with `draw` and keeps the picture. Nothing failing is
// kept.
template <typename Draw>
std::optional<DiagramImage> cachedImage(const RenderKey& key, Draw draw) {
    RenderCache& cache = RenderCache::shared();
    if (const auto hit = cache.lookup(key)) {
        return *hit;
    }
    std::optional<DiagramImage> drawn = draw();
    if (drawn) {
        cache.store(key, std::make_shared<const DiagramImage>(*drawn));
    }
    return drawn;
}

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
    return cachedImage(RenderKey(std::string(source), theme.fingerprint(), spacing.fingerprint()),
                       [&]() -> std::optional<DiagramImage> {
                           auto parsed = MermaidParser::parseWithMetadata(source);
                           if (!parsed) {
                               return std::nullopt;
                           }
                           const RenderPlan plan = DiagramRenderer::captionedPlan(
                               DiagramRenderer::renderPlan(parsed->diagram, theme, spacing),
                               parsed->metadata.title, parsed->diagram, theme);
                           return DiagramRenderer::imageFromPlan(
                               plan, MermaidAltText::describe(parsed->diagram));
                       });
}

std::optional<DiagramImage> image(const MermaidDiagram& diagram, const DiagramTheme& theme,
                                  const DiagramSpacing& spacing) {
    return DiagramRenderer::image(diagram, std::nullopt, theme, spacing);
}

std::optional<DiagramImage> image(std::string_view source, DiagramSourceFormat format,
                                  const DiagramTheme& theme, const DiagramSpacing& spacing) {
    if (format == DiagramSourceFormat::mermaid) {
        return image(source, theme, spacing);
    }
    return cachedImage(
        RenderKey(cacheKeySource(format, source), theme.fingerprint(), spacing.fingerprint()),
        [&]() -> std::optional<DiagramImage> {
            const std::optional<MermaidDiagram> diagram = importedDiagram(source, format);
            if (!diagram) {
                return std::nullopt;
            }
            return DiagramRenderer::imageFromPlan(
                DiagramRenderer::renderPlan(*diagram, theme, spacing),
                MermaidAltText::describe(*diagram));
        });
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

std::optional<std::string> altText(std::string_view source, DiagramSourceFormat format) {
    if (format == DiagramSourceFormat::mermaid) {
        return altText(source);
    }
    const std::optional<MermaidDiagram> diagram = importedDiagram(source, format);
    return diagram ? std::optional(MermaidAltText::describe(*diagram)) : std::nullopt;
}

std::string altText(const MermaidDiagram& diagram) {
    return MermaidAltText::describe(diagram);
}

std::vector<ParseDiagnostic> diagnose(std::string_view source, DiagramSourceFormat format) {
    switch (format) {
        case DiagramSourceFormat::mermaid:
            return MermaidParser::diagnose(source);
        case DiagramSourceFormat::gitLog:
            return GitLogParser::diagnose(source);
        case DiagramSourceFormat::dot:
        case DiagramSourceFormat::wendril:
        case DiagramSourceFormat::sqlDDL:
            break;
    }
    if (importedDiagram(source, format)) {
        return {};
    }
    return {{ParseDiagnostic::Severity::error, std::nullopt,
             "the " + std::string(rawValue(format)) + " text holds no diagram"}};
}

std::optional<RenderScene> renderScene(std::string_view source, const DiagramTheme& theme,
                                       const DiagramSpacing& spacing) {
    const std::optional<MermaidDiagram> diagram = MermaidParser::parse(source);
    if (!diagram) {
        return std::nullopt;
    }
    const DiagramTheme::Resolved& colors = theme.resolved();
    const RenderTheme sceneTheme(colors.ink, colors.accent, colors.canvas, colors.hairline,
                                 colors.secondaryText, colors.tertiaryText, colors.palette,
                                 theme.prefersDark());
    return coralith::renderScene(*diagram, sceneTheme, textMeasurer(), spacing);
}

std::optional<std::string> svg(std::string_view source, const DiagramTheme& theme,
                               const DiagramSpacing& spacing) {
    const std::optional<RenderScene> scene = renderScene(source, theme, spacing);
    return scene ? std::optional(SVGRenderer::svg(*scene)) : std::nullopt;
}

TextMeasurer textMeasurer() {
    return DiagramRenderer::textMeasurer();
}

}  // namespace coralith::MermaidRenderer
