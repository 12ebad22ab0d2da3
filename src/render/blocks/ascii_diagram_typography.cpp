#include "render/blocks/ascii_diagram_typography.h"

#include "render/text/frame.h"
#include "render/text/inline_markdown.h"

#include <QFontMetricsF>

#include <algorithm>

namespace lumora::NativeASCIIDiagramTypography {

QFont font(const QString& text, double width, double preferredSize) {
    const QFont base = NativeMarkdownText::bodyFont(preferredSize);
    const QFontMetricsF metrics(base, canvasMetricsDevice());
    double widest = 0;
    for (const QString& line : text.split(u'\n')) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    if (widest <= std::max(width, 1.0)) {
        return base;
    }
    return NativeMarkdownText::bodyFont(preferredSize * std::max(width - 2, 1.0) / widest);
}

}  // namespace lumora::NativeASCIIDiagramTypography
