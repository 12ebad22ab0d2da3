#include "coralith/render/mermaid_view_model.h"

#include <algorithm>

#include "coralith/parse/mermaid_parser.h"
#include "coralith/render/mermaid_renderer.h"

namespace coralith {

MermaidViewModel::MermaidViewModel(std::string source, std::optional<DiagramTheme> theme,
                                   DiagramSpacing spacing)
    : source_(std::move(source)), explicitTheme_(std::move(theme)), spacing_(spacing) {}

DiagramTheme MermaidViewModel::theme(bool darkScheme) const {
    return explicitTheme_ ? *explicitTheme_ : DiagramTheme(darkScheme);
}

MermaidViewContent MermaidViewModel::content(bool darkScheme) const {
    MermaidViewContent content;
    content.source = source_;
    content.image = MermaidRenderer::image(source_, theme(darkScheme), spacing_);
    if (content.image) {
        content.accessibilityLabel = MermaidRenderer::altText(source_).value_or("Diagram");
    } else {
        content.accessibilityLabel = MermaidParser::parse(source_) ? "Diagram too large to render"
                                                                   : "Unrecognized diagram source";
    }
    return content;
}

bool MermaidViewModel::operator==(const MermaidViewModel& other) const {
    const bool themesEqual =
        explicitTheme_.has_value() == other.explicitTheme_.has_value() &&
        (!explicitTheme_ || explicitTheme_->fingerprint() == other.explicitTheme_->fingerprint());
    return source_ == other.source_ && themesEqual && spacing_ == other.spacing_;
}

bool paletteIsDark(const QPalette& palette) {
    return palette.color(QPalette::Window).lightnessF() < 0.5;
}

QSizeF fittedSize(QSizeF picture, QSizeF available) {
    if (picture.isEmpty() || available.isEmpty()) {
        return {0, 0};
    }
    const double scale =
        std::min({1.0, available.width() / picture.width(), available.height() / picture.height()});
    return picture * scale;
}

}  // namespace coralith
