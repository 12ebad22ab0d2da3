#include "render/slide/footnote_area.h"

#include "render/slide/appearance.h"
#include "render/slide/colors.h"
#include "render/text/frame.h"
#include "render/text/inline_markdown.h"

#include <QPainter>

#include <cmath>

namespace lumora::NativeFootnoteArea {
namespace {

constexpr double kBaseSize = 13;
constexpr double kHeadIndent = 20;
constexpr double kRuleGap = 12;
constexpr double kExtraHeight = 25;

}  // namespace

std::optional<StyledText> footnoteBlock(const NativeSlideAppearance& appearance) {
    if (appearance.footnotes.notes.empty()) {
        return std::nullopt;
    }
    const auto source = appearance.styleSheet.sources.find(QStringLiteral("footnote"));
    const NativeStyleValues style(source != appearance.styleSheet.sources.end() ? source->second
                                                                                : QString());
    const double size = kBaseSize * style.scale.value_or(1);
    const QFont font = NativeMarkdownText::bodyFont(size);

    ParagraphStyle paragraph;
    paragraph.alignment = style.alignment.value_or(TextAlignment::left);
    paragraph.lineSpacing = style.lineHeight.value_or(0.4 * size);
    // Every line of a note after its first starts indented.
    paragraph.headIndent = kHeadIndent;

    TextAttributes numberAttributes;
    numberAttributes.font = font;
    numberAttributes.color = appearance.accent;
    numberAttributes.paragraph = paragraph;

    NativeMarkdownText::Options options;
    options.font = font;
    options.color = appearance.muted;
    options.kern = style.kern;
    options.dimColor = withAlpha(appearance.muted, 0.55);

    StyledText result;
    for (const NativeFootnotes::Note& note : appearance.footnotes.notes) {
        if (!result.isEmpty()) {
            result.append(QStringLiteral("\n"), numberAttributes);
        }
        result.append(QString::number(note.number) + QStringLiteral(". "), numberAttributes);
        StyledText text = NativeMarkdownText::attributed(note.text, options);
        text.setParagraphStyle(0, text.length(), paragraph);
        result.append(text);
    }
    return result;
}

double height(const StyledText& text, double width) {
    return std::ceil(TextFrame::boundingHeight(text, width)) + kExtraHeight;
}

QRectF draw(QPainter& painter, const StyledText& text, const NativeSlideAppearance& appearance,
            const QRectF& bounds, double top, double areaHeight, std::vector<TextLinkRect>& links) {
    painter.fillRect(QRectF(bounds.x(), top, bounds.width(), 1),
                     withAlpha(appearance.accent, 0.15));
    TextFrame(text, bounds.width(), areaHeight)
        .draw(painter, QPointF(bounds.x(), top + kRuleGap), links);
    return QRectF(bounds.x(), top, bounds.width(), areaHeight);
}

}  // namespace lumora::NativeFootnoteArea
