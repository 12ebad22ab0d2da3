#include "render/blocks/code.h"

#include "deck/deck_parser.h"
#include "render/blocks/ascii_diagram_typography.h"
#include "render/blocks/code_highlighter.h"
#include "render/text/frame.h"
#include "render/text/inline_markdown.h"

#include <QFontMetricsF>
#include <QHash>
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
    const QString language = DeckParser::fenceLanguage(block.language.get());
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
    QString language = DeckParser::fenceLanguage(block.language.get());
    if (language.isEmpty()) {
        language = appearance.codeLanguage.trimmed();
    }
    return language.toLower() == QLatin1String("text") ? QString() : language;
}

namespace {

// What every line of a block's code is set with, whatever its text.
struct CodeSetting {
    QFont font;
    ParagraphStyle paragraph;
    QString language;
    double dimmed = 0.25;
    NativeCodeContrast::Palette palette;
};

CodeSetting codeSetting(const Block& block, double width, const NativeSlideAppearance& appearance) {
    const NativeStyleValues style = appearance.styleSheet.values(QStringLiteral("code"));
    const double size = baseFontSize * style.scale.value_or(1);
    CodeSetting setting;
    setting.language = tokenizingLanguage(block, appearance);
    const QString& code = block.text.get();
    setting.font = isASCIIDiagram(block, appearance)
                       ? NativeASCIIDiagramTypography::font(code, width, size)
                       : NativeMarkdownText::bodyFont(size);
    if (style.lineHeight) {
        setting.paragraph.minimumLineHeight = *style.lineHeight + setting.font.pointSizeF();
        setting.paragraph.maximumLineHeight = setting.paragraph.minimumLineHeight;
    } else {
        // The font's own line height with the code's extra spacing below every line.
        const double spacing = std::max(0.12 * setting.font.pointSizeF(), 1.0);
        setting.paragraph.minimumLineHeight =
            QFontMetricsF(setting.font, canvasMetricsDevice()).lineSpacing() + spacing;
        setting.paragraph.maximumLineHeight = setting.paragraph.minimumLineHeight;
    }
    setting.dimmed = style.dimmedOpacity.value_or(0.25);
    setting.palette = appearance.codeColors;
    return setting;
}

QStringList codeLines(const Block& block) {
    const QString& code = block.text.get();
    return code.isEmpty() ? QStringList{QStringLiteral(" ")} : code.split(u'\n');
}

// Appends one line's tokens in their colours, at `opacity`.
void appendLine(StyledText& text, const QString& line, const CodeSetting& setting,
                TextAttributes& attributes, double opacity) {
    for (const auto& piece : NativeCodeHighlighter::tokens(line, setting.language)) {
        attributes.color = faded(tokenColor(piece.token, setting.palette), opacity);
        text.append(piece.text, attributes);
    }
}

// One line of code set alone at full opacity or dimmed. A frame lays out each paragraph on
// its own, so a block is the sum of its lines: its height the sum of theirs, its picture
// theirs one under the other.
StyledText lineText(const QString& line, const CodeSetting& setting, double opacity) {
    StyledText text;
    TextAttributes attributes;
    attributes.font = setting.font;
    attributes.paragraph = setting.paragraph;
    // An empty line is laid out as one line of the font, as a frame lays out the empty
    // paragraph between two line feeds.
    appendLine(text, line.isEmpty() ? QStringLiteral(" ") : line, setting, attributes, opacity);
    return text;
}

// Values made from single lines of code (their heights, their laid-out frames), kept by
// line text for the last few settings used, so that after an edit only the lines it
// touched are laid out again: a block of thousands of lines would otherwise be shaped
// whole several times for each drawing of its slide. Each drawing thread keeps its own.
template <typename Value>
class LineCache {
  public:
    explicit LineCache(std::size_t settings) : maxSettings_(settings) {}

    // The values of one setting; stays valid while no more settings than this cache keeps
    // are asked for.
    class Lines {
      public:
        template <typename Make>
        const Value& value(const QString& line, Make make) {
            if (const auto found = values_.constFind(line); found != values_.constEnd()) {
                return *found;
            }
            if (values_.size() >= kMaxLines) {
                values_.clear();
            }
            return *values_.insert(line, make(lineText(line, setting_, opacity_)));
        }

      private:
        friend class LineCache;
        static constexpr qsizetype kMaxLines = 20'000;
        QString key_;
        CodeSetting setting_;
        double opacity_ = 1;
        QHash<QString, Value> values_;
    };

    Lines& lines(const CodeSetting& setting, double layoutWidth, double opacity) {
        const auto number = [](std::optional<double> value) {
            return value ? QString::number(*value, 'g', 17) : QString();
        };
        const NativeCodeContrast::Palette& palette = setting.palette;
        const QString key =
            QString::number(layoutWidth, 'g', 17) + u'|' + setting.font.key() + u'|' +
            setting.language + u'|' + number(setting.paragraph.minimumLineHeight) + u'|' +
            number(setting.paragraph.maximumLineHeight) + u'|' + QString::number(opacity, 'g', 17) +
            u'|' + palette.ink.name(QColor::HexArgb) + palette.accent.name(QColor::HexArgb) +
            palette.muted.name(QColor::HexArgb);
        auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [&](const auto& entry) { return entry->key_ == key; });
        if (found == entries_.end()) {
            if (entries_.size() >= maxSettings_) {
                entries_.pop_back();
            }
            auto entry = std::make_unique<Lines>();
            entry->key_ = key;
            entry->setting_ = setting;
            entry->opacity_ = opacity;
            entries_.insert(entries_.begin(), std::move(entry));
        } else if (found != entries_.begin()) {
            std::rotate(entries_.begin(), found, found + 1);
        }
        return *entries_.front();
    }

  private:
    std::size_t maxSettings_;
    std::vector<std::unique_ptr<Lines>> entries_;  // the last used first
};

double codeHeight(const Block& block, double textWidth, double layoutWidth,
                  const NativeSlideAppearance& appearance) {
    // Autoscaling measures a block at a few widths in turn.
    thread_local LineCache<double> cache(4);
    LineCache<double>::Lines& heights =
        cache.lines(codeSetting(block, textWidth, appearance), layoutWidth, 1);
    double total = 0;
    for (const QString& line : codeLines(block)) {
        total += heights.value(line, [&](const StyledText& text) {
            return TextFrame::boundingHeight(text, layoutWidth);
        });
    }
    return total;
}

// Draws the lines one under the other from `origin` until `bottom`, dimming those outside
// the highlight.
void drawLines(QPainter& painter, const Block& block, double textWidth, double layoutWidth,
               const NativeSlideAppearance& appearance,
               const std::optional<NativeCodeHighlight>& highlight, QPointF origin, double bottom) {
    using Frames = LineCache<std::shared_ptr<const TextFrame>>;
    // Lines at full opacity and dimmed ones.
    thread_local Frames cache(2);
    const CodeSetting setting = codeSetting(block, textWidth, appearance);
    Frames::Lines& full = cache.lines(setting, layoutWidth, 1);
    Frames::Lines* dimmed =
        highlight ? &cache.lines(setting, layoutWidth, setting.dimmed) : nullptr;
    const QStringList lines = codeLines(block);
    for (qsizetype i = 0; i < lines.size() && origin.y() < bottom; ++i) {
        Frames::Lines& frames =
            dimmed != nullptr && !highlight->emphasizes(int(i) + 1) ? *dimmed : full;
        const TextFrame& frame = *frames.value(lines[i], [&](const StyledText& text) {
            return std::make_shared<const TextFrame>(text, layoutWidth);
        });
        frame.draw(painter, origin);
        origin.ry() += frame.height();
    }
}

}  // namespace

StyledText codeTextLayout(const Block& block, double width, const NativeSlideAppearance& appearance,
                          const std::optional<NativeCodeHighlight>& highlight) {
    const CodeSetting setting = codeSetting(block, width, appearance);
    const QStringList lines = codeLines(block);
    StyledText text;
    TextAttributes attributes;
    attributes.font = setting.font;
    attributes.paragraph = setting.paragraph;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int lineNumber = int(i) + 1;
        const double opacity = !highlight || highlight->emphasizes(lineNumber) ? 1 : setting.dimmed;
        appendLine(text, lines[i], setting, attributes, opacity);
        if (i + 1 < lines.size()) {
            attributes.color = faded(setting.palette.ink, opacity);
            text.append(QStringLiteral("\n"), attributes);
        }
    }
    return text;
}

double neededHeight(const Block& block, double width, const NativeSlideAppearance& appearance) {
    const double textWidth = width - 2 * inset;
    const double bounding =
        codeHeight(block, textWidth, layoutWidth(block, textWidth, appearance), appearance);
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

    const double visible = std::max(rect.height() - (textTop - rect.top()) - inset, 0.0);
    painter.setClipRect(QRectF(rect.left() + inset, textTop, textWidth, visible),
                        Qt::IntersectClip);
    drawLines(painter, block, width - 2 * inset, layoutWidth(block, width - 2 * inset, appearance),
              appearance, highlight, QPointF(rect.left() + inset, textTop), textTop + visible);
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
