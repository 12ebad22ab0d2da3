#include "render/blocks/code.h"

#include "render/blocks/ascii_diagram_typography.h"
#include "render/blocks/code_highlighter.h"
#include "render/text/frame.h"
#include "render/text/inline_markdown.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace lumora::NativeCodeBlock {

namespace {

constexpr double inset = 14;
constexpr double labelAllowance = 20;
constexpr double baseFontSize = 19;
const QColor literalColor = QColor::fromRgb(0xFF, 0xB5, 0x2E);
const QColor nameColor = QColor::fromRgb(0x9C, 0xEB, 0xD9);

// `color` with its alpha multiplied by `alpha`.
QColor faded(QColor color, double alpha) {
    color.setAlphaF(static_cast<float>(color.alphaF() * alpha));
    return color;
}

// The language the tokenizer reads: the block's own, else the slide's.
QString tokenizingLanguage(const Block& block, const NativeSlideAppearance& appearance) {
    const QString& language = block.language.get();
    return language.isEmpty() ? appearance.codeLanguage : language;
}

bool isASCIIDiagram(const Block& block, const NativeSlideAppearance& appearance) {
    return tokenizingLanguage(block, appearance).trimmed().toLower() == QLatin1String("ascii");
}

QColor tokenColor(NativeCodeHighlighter::Token token, const NativeCodeContrast::Palette& palette) {
    using Token = NativeCodeHighlighter::Token;
    switch (token) {
        case Token::plain:
            return palette.ink;
        case Token::keyword:
            return palette.accent;
        case Token::literal:
        case Token::number:
            return literalColor;
        case Token::comment:
            return palette.muted;
        case Token::name:
            return nameColor;
    }
    return palette.ink;
}

// Lines of code of "ascii" blocks are never wrapped: the card clips them.
double layoutWidth(const Block& block, double width, const NativeSlideAppearance& appearance) {
    return isASCIIDiagram(block, appearance) ? TextFrame::unlimited : std::max(width, 1.0);
}

}  // namespace

QString codeLanguage(const Block& block, const NativeSlideAppearance& appearance) {
    QString language = block.language.get().trimmed();
    if (language.isEmpty()) {
        language = appearance.codeLanguage.trimmed();
    }
    return language.toLower() == QLatin1String("text") ? QString() : language;
}

StyledText codeTextLayout(const Block& block, double width, const NativeSlideAppearance& appearance,
                          const std::optional<NativeCodeHighlight>& highlight) {
    const NativeStyleValues style = appearance.styleSheet.values(QStringLiteral("code"));
    const double size = baseFontSize * style.scale.value_or(1);
    const QString language = tokenizingLanguage(block, appearance);
    const QString& code = block.text.get();
    const QFont font = isASCIIDiagram(block, appearance)
                           ? NativeASCIIDiagramTypography::font(code, width, size)
                           : NativeMarkdownText::bodyFont(size);

    ParagraphStyle paragraph;
    if (style.lineHeight) {
        paragraph.minimumLineHeight = *style.lineHeight + font.pointSizeF();
        paragraph.maximumLineHeight = paragraph.minimumLineHeight;
    } else {
        // The font's own line height with the code's extra spacing below every line.
        const double spacing = std::max(0.12 * font.pointSizeF(), 1.0);
        paragraph.minimumLineHeight =
            QFontMetricsF(font, canvasMetricsDevice()).lineSpacing() + spacing;
        paragraph.maximumLineHeight = paragraph.minimumLineHeight;
    }
    const double dimmed = style.dimmedOpacity.value_or(0.25);
    const NativeCodeContrast::Palette& palette = appearance.codeColors;

    const QStringList lines = code.isEmpty() ? QStringList{QStringLiteral(" ")} : code.split(u'\n');
    StyledText text;
    TextAttributes attributes;
    attributes.font = font;
    attributes.paragraph = paragraph;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int lineNumber = int(i) + 1;
        const double opacity = !highlight || highlight->emphasizes(lineNumber) ? 1 : dimmed;
        for (const auto& piece : NativeCodeHighlighter::tokens(lines[i], language)) {
            attributes.color = faded(tokenColor(piece.token, palette), opacity);
            text.append(piece.text, attributes);
        }
        if (i + 1 < lines.size()) {
            attributes.color = faded(palette.ink, opacity);
            text.append(QStringLiteral("\n"), attributes);
        }
    }
    return text;
}

double neededHeight(const Block& block, double width, const NativeSlideAppearance& appearance) {
    const double textWidth = width - 2 * inset;
    const StyledText text = codeTextLayout(block, textWidth, appearance, std::nullopt);
    const double bounding =
        TextFrame::boundingHeight(text, layoutWidth(block, textWidth, appearance));
    const double label = codeLanguage(block, appearance).isEmpty() ? 0 : labelAllowance;
    return std::ceil(std::max(bounding, 1.0) + label + 2 * inset);
}

double draw(QPainter& painter, const Block& block, const QRectF& rect,
            const NativeSlideAppearance& appearance, QStringList& warnings,
            const std::optional<NativeCodeHighlight>& highlight) {
    const double width = rect.width();
    const double textWidth = std::max(width - 2 * inset, 0.0);
    const QString label = codeLanguage(block, appearance);
    const double height = neededHeight(block, width, appearance);
    const NativeCodeContrast::Palette& palette = appearance.codeColors;

    painter.save();
    const QRectF card(rect.left(), rect.top(), width, std::min(rect.height(), height));
    painter.fillRect(card, NativeCodeContrast::cardBackground());
    painter.setPen(QPen(faded(palette.ink, 0.14), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(card.adjusted(0.5, 0.5, -0.5, -0.5));

    const double textTop = rect.top() + (label.isEmpty() ? inset : inset + labelAllowance);
    if (!label.isEmpty()) {
        StyledText labelText;
        TextAttributes attributes;
        attributes.font = NativeMarkdownText::bodyFont(12);
        attributes.color = faded(palette.accent, 0.9);
        attributes.kern = 0.7;
        labelText.append(label.toUpper(), attributes);
        TextFrame(labelText, TextFrame::unlimited)
            .draw(painter, QPointF(rect.left() + 16, rect.top() + 11));
        painter.fillRect(QRectF(rect.left() + inset, rect.top() + 29, textWidth, 1),
                         faded(palette.ink, 0.12));
    }

    const StyledText code = codeTextLayout(block, width - 2 * inset, appearance, highlight);
    painter.setClipRect(QRectF(rect.left() + inset, textTop, textWidth,
                               std::max(rect.height() - (textTop - rect.top()) - inset, 0.0)),
                        Qt::IntersectClip);
    TextFrame(code, layoutWidth(block, width - 2 * inset, appearance), height)
        .draw(painter, QPointF(rect.left() + inset, textTop));
    painter.restore();

    if (rect.height() < height) {
        warnings.append(QStringLiteral("Bloco de código excede a área visível do slide."));
    }
    return height;
}

double measureInFlow(const Block& block, const BlockRoom& room,
                     const NativeSlideAppearance& appearance) {
    return neededHeight(block, room.width, appearance);
}

DrawnBlock drawInFlow(const Block& block, const BlockPlace& place, BlockDrawingContext& context) {
    std::optional<NativeCodeHighlight> highlight;
    if (context.visibility) {
        const auto& highlights = context.visibility->codeHighlights;
        if (const auto found = highlights.find(block.id); found != highlights.end()) {
            highlight = found->second;
        }
    }
    const double height =
        draw(context.painter, block, place.flow, context.appearance, context.warnings, highlight);
    return {height, std::nullopt, std::nullopt};
}

}  // namespace lumora::NativeCodeBlock
