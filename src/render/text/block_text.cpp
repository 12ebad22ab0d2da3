#include "render/text/block_text.h"

#include "platform/qstring_text.h"
#include "render/slide/colors.h"
#include "render/text/frame.h"
#include "render/text/inline_markdown.h"

#include <QFontMetricsF>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace lumora::NativeTextBlocks {
namespace {

using Capitalization = NativeStyleValues::Capitalization;

bool isHeading(const Block& block) {
    const BlockKind kind = block.kind.get();
    return kind == BlockKind::title || kind == BlockKind::heading;
}

double declaredSize(const Block& block, double titleBase) {
    const int level = block.level.get();
    switch (block.kind.get()) {
        case BlockKind::title:
            return level == 1 ? titleBase : titleBase * 0.76;
        case BlockKind::heading:
            switch (level) {
                case 3:
                    return titleBase * 0.55;
                case 4:
                    return titleBase * 0.42;
                case 5:
                    return titleBase * 0.35;
                default:
                    return titleBase * 0.3;
            }
        case BlockKind::quote:
            return 25;
        default:
            return paragraphSize;
    }
}

QString selectorFor(const Block& block) {
    switch (block.kind.get()) {
        case BlockKind::title:
        case BlockKind::heading:
            return QStringLiteral("header");
        case BlockKind::quote:
            return QStringLiteral("quote");
        default:
            return QStringLiteral("text");
    }
}

}  // namespace

double headingLineHeight(double size, double extra) {
    const QFontMetricsF face(NativeMarkdownText::font(size, true), canvasMetricsDevice());
    return std::max(size + extra, face.ascent() + face.descent());
}

double headingWidth(const QString& text, double size, const NativeSlideAppearance& appearance,
                    const NativeStyleValues& style) {
    NativeMarkdownText::Options options;
    options.font = NativeMarkdownText::font(size, true);
    options.color = appearance.foreground;
    options.lineHeight = style.lineHeight;
    options.kern = style.kern ? *style.kern : size * -0.035;
    options.capitalization = style.capitalization.value_or(Capitalization::upper);
    options.strongStyle = appearance.styleSheet.values(QStringLiteral("header-strong"));
    options.emphasisStyle = appearance.styleSheet.values(QStringLiteral("header-emphasis"));
    options.dimColor = withAlpha(appearance.foreground, 0.55);
    options.pictures = appearance.pictures;
    options.iconHeight = size;
    return std::ceil(TextFrame::naturalWidth(NativeMarkdownText::attributed(text, options)));
}

double typographicSize(const Block& block, double declared, double width,
                       const NativeSlideAppearance& appearance, const NativeStyleValues& style) {
    const QString text = block.text.get();
    if (width <= 0 || text.isEmpty()) {
        return declared;
    }
    if (block.fitted.get() || appearance.fitHeaders.contains(block.level.get())) {
        double low = 1;
        double high = 4096;
        for (int round = 0; round < 24; ++round) {
            const double mid = (low + high) * 0.5;
            if (headingWidth(text, mid, appearance, style) <= width) {
                low = mid;
            } else {
                high = mid;
            }
        }
        return std::max(low, 1.0);
    }
    if (block.kind.get() != BlockKind::title || declared <= 35) {
        return declared;
    }
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    // An icon among the words is no word: it is narrower than a line's height.
    static const QRegularExpression picture(QStringLiteral("!\\[[^\\]]*\\]\\([^)]*\\)"));
    const QStringList words = QString(text).remove(picture).split(whiteSpace, Qt::SkipEmptyParts);
    if (words.isEmpty()) {
        return declared;
    }
    double size = declared;
    while (true) {
        double widest = 0;
        for (const QString& word : words) {
            widest = std::max(widest, headingWidth(word, size, appearance, style));
        }
        if (widest <= width + 2) {
            return size;
        }
        size = std::max(size - 2, 35.0);
        if (size == 35) {
            return 35;
        }
    }
}

std::optional<QuoteParts> quoteAuthor(const QString& text) {
    const QStringList lines = text.split(u'\n');
    if (lines.size() < 2) {
        return std::nullopt;
    }
    static const QRegularExpression pattern(QStringLiteral("^\\s*(?:--|–|—)\\s+(.+)$"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = pattern.match(lines.last());
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const QString author = trimmedSpacesAndTabs(match.captured(1));
    if (author.isEmpty()) {
        return std::nullopt;
    }
    return QuoteParts{lines.mid(0, lines.size() - 1).join(u'\n'), author};
}

Layout textLayout(const Block& block, const NativeSlideAppearance& appearance, double titleBase,
                  std::optional<double> width) {
    const bool heading = isHeading(block);
    const BlockKind kind = block.kind.get();
    const NativeStyleValues style = appearance.styleSheet.values(selectorFor(block));
    double size = declaredSize(block, titleBase) * style.scale.value_or(1);
    if (heading && width) {
        size = typographicSize(block, size, *width, appearance, style);
    }
    const QFont font = NativeMarkdownText::font(size, heading);
    const TextAlignment alignment = style.alignment.value_or(TextAlignment::left);

    if (kind == BlockKind::quote) {
        std::optional<QuoteParts> parts = quoteAuthor(block.text.get());
        if (!parts) {
            const auto found = appearance.quoteAuthors.find(block.id);
            if (found != appearance.quoteAuthors.end()) {
                parts = QuoteParts{block.text.get(), found->second};
            }
        }
        if (parts) {
            NativeMarkdownText::Options quote;
            quote.font = font;
            quote.color = appearance.foreground;
            quote.alignment = alignment;
            quote.lineHeight = style.lineHeight;
            quote.kern = style.kern;
            quote.dimColor = appearance.dimmed;
            quote.pictures = appearance.pictures;
            quote.width = width;
            StyledText result = NativeMarkdownText::attributed(
                appearance.footnotes.annotate(NativeMarkdownText::withQuoteHeadings(parts->quote),
                                              false),
                quote);

            const NativeStyleValues authorStyle =
                appearance.styleSheet.values(QStringLiteral("quote-author"));
            NativeMarkdownText::Options author;
            author.font = NativeMarkdownText::bodyFont(size * 0.65 * authorStyle.scale.value_or(1));
            author.color = appearance.accent;
            author.alignment = authorStyle.alignment.value_or(TextAlignment::right);
            author.lineHeight = authorStyle.lineHeight;
            author.kern = authorStyle.kern;
            author.dimColor = withAlpha(appearance.accent, 0.55);
            StyledText authorText = NativeMarkdownText::attributed(parts->author, author);

            TextAttributes feed;
            feed.font = author.font;
            feed.color = author.color;
            const qsizetype start = result.length();
            result.append(QStringLiteral("\n"), feed);
            result.append(authorText);
            ParagraphStyle authorParagraph;
            authorParagraph.alignment = author.alignment;
            authorParagraph.paragraphSpacingBefore = 14;
            result.setParagraphStyle(start, result.length() - start, authorParagraph);
            return {std::move(result), font};
        }
    }

    const bool isTitleBlock = appearance.titleBlockID && *appearance.titleBlockID == block.id;
    const double lineFactor = isTitleBlock && titleBase >= 84 ? 0.08 : 0.12;

    NativeMarkdownText::Options options;
    options.font = font;
    options.alignment = alignment;
    options.dimColor = appearance.dimmed;
    options.pictures = appearance.pictures;
    options.width = width;
    if (heading) {
        // A picture among a title's words is an icon in its line.
        options.iconHeight = size;
        options.color = appearance.accent;
        options.capitalization = style.capitalization.value_or(Capitalization::upper);
        options.kern = style.kern ? *style.kern : size * -0.035;
        options.lineHeight =
            headingLineHeight(size, style.lineHeight.value_or(lineFactor * size)) - size;
        options.strongStyle = appearance.styleSheet.values(QStringLiteral("header-strong"));
        options.emphasisStyle = appearance.styleSheet.values(QStringLiteral("header-emphasis"));
    } else {
        options.color = appearance.foreground;
        options.kern = style.kern;
        options.lineHeight = style.lineHeight;
        options.strongStyle = appearance.styleSheet.values(QStringLiteral("text-strong"));
        options.emphasisStyle = appearance.styleSheet.values(QStringLiteral("text-emphasis"));
        if (kind == BlockKind::paragraph) {
            options.customColors = appearance.customTextColors;
        }
    }
    const bool protectReferences =
        kind == BlockKind::paragraph && appearance.customTextColors.hasActiveColors();
    const QString text = kind == BlockKind::quote
                             ? NativeMarkdownText::withQuoteHeadings(block.text.get())
                             : block.text.get();
    return {NativeMarkdownText::attributed(appearance.footnotes.annotate(text, protectReferences),
                                           options),
            font};
}

std::optional<StyledText> kickerLine(const QString& text, const NativeSlideAppearance& appearance) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    TextAttributes attributes;
    attributes.font = NativeMarkdownText::font(24, true);
    attributes.color = mixedColor(appearance.accent, appearance.background, 0.52);
    attributes.kern = 1.92;
    StyledText line;
    line.append(trimmed.toUpper(), attributes);
    return line;
}

}  // namespace lumora::NativeTextBlocks
