#include "render/text/frame.h"

#include "render/text/emoji.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace lumora {

namespace {

// Lines are kept when they end within this distance below the box's bottom, so that a box
// made exactly as tall as its measured text keeps its last line.
constexpr double kFitTolerance = 0.01;

// An inline image is laid out as this character, drawn transparent and stretched to the
// image's width. A digit breaks lines like a word: around spaces, never between the image
// and punctuation that touches it.
constexpr char16_t kImagePlaceholder = u'0';

Qt::Alignment qtAlignment(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::center:
            return Qt::AlignHCenter;
        case TextAlignment::right:
            return Qt::AlignRight;
        case TextAlignment::left:
            break;
    }
    return Qt::AlignLeft;
}

// The letter spacing, as a percentage of a character's advance, that makes the character
// `width` wide. Qt keeps the percentage in 64ths, so it is rounded to the nearest of them.
double spacingPercentage(double advance, double width) {
    return std::round(6400 * std::max(width, 0.0) / advance) / 64;
}

QTextCharFormat charFormat(const TextAttributes& attributes) {
    QTextCharFormat format;
    format.setFont(attributes.font, QTextCharFormat::FontPropertiesAll);
    format.setForeground(attributes.color);
    if (attributes.underline) {
        format.setFontUnderline(true);
    }
    if (attributes.strikeOut) {
        format.setFontStrikeOut(true);
    }
    if (attributes.inlineImage) {
        // Absolute letter spacing is lost on a 72-dpi device (Qt scales it by the dpi over
        // 96 in whole numbers), so the placeholder is stretched by a percentage of its own
        // advance instead.
        const double advance = QFontMetricsF(attributes.font, canvasMetricsDevice())
                                   .horizontalAdvance(QChar(kImagePlaceholder));
        const double width = attributes.inlineImage->size.width() + attributes.kern.value_or(0);
        format.setFontLetterSpacingType(QFont::PercentageSpacing);
        format.setFontLetterSpacing(advance > 0 ? spacingPercentage(advance, width) : 100);
        format.setForeground(Qt::transparent);
        // A link's underline runs on under the image.
        format.setUnderlineColor(attributes.color);
    }
    return format;
}

// Appends the formats of the characters `from`…`to` of a paragraph, all with `attributes`.
// Letter spacing adds `kern` points after every character. Qt scales absolute spacing by the
// device's dots per inch over 96 in whole numbers, which leaves nothing of it on the 72-dpi
// layout device, so each character is given the percentage of its own advance that adds
// exactly `kern`; characters of equal advance share one range, which keeps a run of a
// monospaced face whole, and an emoji sequence is measured as one character. A character
// without an advance of its own (a combining mark) stays in the range of the one before it,
// so that it is shaped with it (the pair then goes without spacing, the percentage falling
// on the mark's empty advance).
void appendFormats(QList<QTextLayout::FormatRange>& formats, const QString& paragraph,
                   qsizetype from, qsizetype to, const TextAttributes& attributes) {
    const QTextCharFormat format = charFormat(attributes);
    if (!attributes.kern || *attributes.kern == 0 || attributes.inlineImage) {
        formats.append({static_cast<int>(from), static_cast<int>(to - from), format});
        return;
    }
    const double kern = *attributes.kern;
    const QFontMetricsF metrics(attributes.font, canvasMetricsDevice());
    qsizetype rangeStart = from;
    double rangeAdvance = 0;
    const auto close = [&](qsizetype end) {
        QTextCharFormat spaced = format;
        if (rangeAdvance > 0) {
            spaced.setFontLetterSpacingType(QFont::PercentageSpacing);
            spaced.setFontLetterSpacing(spacingPercentage(rangeAdvance, rangeAdvance + kern));
        }
        formats.append({static_cast<int>(rangeStart), static_cast<int>(end - rangeStart), spaced});
        rangeStart = end;
    };
    for (qsizetype i = from; i < to;) {
        // An emoji sequence stays in one range, which is shaped as one picture.
        qsizetype next =
            std::min(i + std::max<qsizetype>(NativeEmoji::sequenceAt(paragraph, i), 1), to);
        if (paragraph.at(i).isHighSurrogate() && next < to && paragraph.at(next).isLowSurrogate()) {
            ++next;
        }
        const double advance = next - i == 1
                                   ? metrics.horizontalAdvance(paragraph.at(i))
                                   : metrics.horizontalAdvance(paragraph.mid(i, next - i));
        if (advance > 0 && advance != rangeAdvance) {
            if (rangeAdvance > 0) {
                close(i);
            }
            rangeAdvance = advance;
        }
        i = next;
    }
    close(to);
}

// The emoji sequences of a paragraph (start, length), each to be set whole in the emoji
// face, which draws it as one picture. No face has the presentation selector itself, and
// the face found for it would cut the sequence in two: the layout's text holds a joiner,
// which the emoji face has and draws as nothing, in its place.
std::vector<std::pair<qsizetype, qsizetype>> takeEmojiSequences(QString& paragraph) {
    std::vector<std::pair<qsizetype, qsizetype>> sequences;
    if (!paragraph.contains(QChar(0xFE0F)) && !paragraph.contains(QChar(0x20E3))) {
        return sequences;
    }
    for (qsizetype i = 0; i < paragraph.size();) {
        const qsizetype length = NativeEmoji::sequenceAt(paragraph, i);
        if (length == 0) {
            ++i;
            continue;
        }
        for (qsizetype j = i; j < i + length; ++j) {
            if (paragraph.at(j) == QChar(0xFE0F)) {
                paragraph[j] = QChar(0x200D);
            }
        }
        sequences.emplace_back(i, length);
        i += length;
    }
    return sequences;
}

// Formats after the runs' that set each emoji sequence in the emoji face, without letter
// spacing, which would split it.
void appendEmojiFormats(QList<QTextLayout::FormatRange>& formats,
                        const std::vector<std::pair<qsizetype, qsizetype>>& sequences,
                        const StyledText& text, qsizetype start) {
    for (const auto& [from, length] : sequences) {
        QStringList families = text.attributesAt(start + from).font.families();
        families.removeAll(NativeEmoji::family());
        families.prepend(NativeEmoji::family());
        QTextCharFormat format;
        format.setFontFamilies(families);
        format.setFontLetterSpacingType(QFont::PercentageSpacing);
        format.setFontLetterSpacing(100);
        formats.append({static_cast<int>(from), static_cast<int>(length), format});
    }
}

}  // namespace

double devicePixelsPerPoint(const QPainter& painter, double drawnScale) {
    const QTransform transform = painter.deviceTransform();
    const double scale = std::hypot(transform.m11(), transform.m12()) * drawnScale;
    if (!std::isfinite(scale) || scale <= 0) {
        return 1;
    }
    return std::clamp(std::ceil(scale * 4) / 4, 0.25, 8.0);
}

const QPaintDevice* canvasMetricsDevice() {
    thread_local const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        // 72 dots per inch: a font's point size is its size in canvas points.
        image.setDotsPerMeterX(2835);
        image.setDotsPerMeterY(2835);
        return image;
    }();
    return &device;
}

struct TextFrame::Paragraph {
    struct Line {
        int index = 0;      // the QTextLine of the layout
        double top = 0;     // line fragment top within the box
        double height = 0;  // line fragment height
    };
    struct Image {
        qsizetype position = 0;  // in the paragraph
        std::shared_ptr<const InlineImage> image;
    };
    qsizetype start = 0;  // first character in the text
    qsizetype length = 0;
    std::unique_ptr<QTextLayout> layout;
    std::vector<Line> lines;
    std::vector<Image> images;

    // The inline images of one line.
    template <typename Visit>
    void forEachImage(const QTextLine& line, Visit visit) const {
        const qsizetype from = line.textStart();
        const qsizetype to = from + line.textLength();
        for (const Image& image : images) {
            if (image.position >= from && image.position < to) {
                visit(image);
            }
        }
    }
};

TextFrame::TextFrame(const StyledText& text, double width, double height)
    : text_(text), boxWidth_(width), boxHeight_(height) {
    layOut(text, width, height);
}

TextFrame::~TextFrame() = default;
TextFrame::TextFrame(TextFrame&&) noexcept = default;
TextFrame& TextFrame::operator=(TextFrame&&) noexcept = default;

void TextFrame::layOut(const StyledText& text, double width, double height) {
    if (text.isEmpty()) {
        return;
    }
    const QString& all = text.text();
    const bool wraps = std::isfinite(width);
    // The runs in text order, walked once over all paragraphs: a long code block has
    // thousands of paragraphs, and each takes only the runs that reach into it.
    const std::vector<StyledText::Run> runs = text.runs();
    auto nextRun = runs.begin();
    double y = 0;
    bool full = false;
    qsizetype start = 0;
    while (!full && start <= all.size()) {
        qsizetype end = all.indexOf(u'\n', start);
        if (end < 0) {
            end = all.size();
        }
        // An empty paragraph takes the attributes of the line feed that ends it, or of the
        // one before it at the very end of the text.
        const qsizetype styleAt = std::min(start, all.size() - 1);
        const TextAttributes& first = text.attributesAt(styleAt);
        const ParagraphStyle& style = first.paragraph;

        auto paragraph = std::make_unique<Paragraph>();
        paragraph->start = start;
        paragraph->length = end - start;
        QString paragraphText = all.mid(start, end - start);
        for (qsizetype i = 0; i < paragraphText.size(); ++i) {
            if (paragraphText.at(i) == QChar::ObjectReplacementCharacter) {
                if (const auto& image = text.attributesAt(start + i).inlineImage) {
                    paragraph->images.push_back({i, image});
                    paragraphText[i] = QChar(kImagePlaceholder);
                }
            }
        }
        QList<QTextLayout::FormatRange> formats;
        while (nextRun != runs.end() && nextRun->start + nextRun->length <= start) {
            ++nextRun;
        }
        for (auto run = nextRun; run != runs.end() && run->start < end; ++run) {
            const qsizetype from = std::max(run->start, start);
            const qsizetype to = std::min(run->start + run->length, end);
            if (from < to) {
                appendFormats(formats, paragraphText, from - start, to - start, *run->attributes);
            }
        }
        appendEmojiFormats(formats, takeEmojiSequences(paragraphText), text, start);
        paragraph->layout =
            std::make_unique<QTextLayout>(paragraphText, first.font, canvasMetricsDevice());
        QTextLayout& layout = *paragraph->layout;
        QTextOption option(wraps ? qtAlignment(style.alignment) : Qt::AlignLeft);
        option.setWrapMode(wraps ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        option.setUseDesignMetrics(true);
        layout.setTextOption(option);
        layout.setFormats(formats);

        if (start > 0) {
            y += style.paragraphSpacingBefore;
        }
        layout.beginLayout();
        bool firstLine = true;
        while (true) {
            QTextLine line = layout.createLine();
            if (!line.isValid()) {
                break;
            }
            const double indent = firstLine ? style.firstLineHeadIndent : style.headIndent;
            line.setLeadingIncluded(true);
            line.setLineWidth(wraps ? std::max(width - indent, 0.0) : 1.0e7);
            // Inline images raise the line's ascent and descent to their own.
            double ascent = line.ascent();
            double descent = line.descent();
            paragraph->forEachImage(line, [&](const Paragraph::Image& image) {
                ascent = std::max(ascent, image.image->ascent());
                descent = std::max(descent, image.image->descent);
            });
            double lineHeight = ascent + descent + line.leading();
            if (style.minimumLineHeight) {
                lineHeight = std::max(lineHeight, *style.minimumLineHeight);
            }
            if (style.maximumLineHeight && *style.maximumLineHeight > 0) {
                lineHeight = std::min(lineHeight, *style.maximumLineHeight);
            }
            if (y + lineHeight + style.lineSpacing > height + kFitTolerance) {
                full = true;
                break;
            }
            // The descent stays at the bottom of the line fragment; extra room goes above.
            const double baseline = y + lineHeight - descent;
            line.setPosition(QPointF(indent, baseline - line.ascent()));
            lineHeight += style.lineSpacing;
            paragraph->lines.push_back({line.lineNumber(), y, lineHeight});
            width_ = std::max(width_, indent + line.naturalTextWidth());
            y += lineHeight;
            height_ = y;
            firstLine = false;
        }
        layout.endLayout();
        paragraphs_.push_back(std::move(paragraph));
        start = end + 1;
    }
}

QRectF TextFrame::linesRect() const {
    QRectF covered;
    for (const auto& paragraph : paragraphs_) {
        for (const Paragraph::Line& info : paragraph->lines) {
            const QRectF natural = paragraph->layout->lineAt(info.index).naturalTextRect();
            covered |= QRectF(natural.x(), info.top, natural.width(), info.height);
        }
    }
    return covered;
}

namespace {

// Where an inline image of a laid-out line stands, relative to the box.
QRectF imageRect(const QTextLine& line, qsizetype position, const InlineImage& image) {
    const double baseline = line.y() + line.ascent();
    return {line.cursorToX(static_cast<int>(position)),
            baseline + image.descent - image.size.height(), image.size.width(),
            image.size.height()};
}

}  // namespace

std::vector<TextPictureRect> TextFrame::pictureRects() const {
    std::vector<TextPictureRect> result;
    for (const auto& paragraph : paragraphs_) {
        for (const Paragraph::Line& info : paragraph->lines) {
            const QTextLine line = paragraph->layout->lineAt(info.index);
            paragraph->forEachImage(line, [&](const Paragraph::Image& placed) {
                if (!placed.image->source.isEmpty()) {
                    result.push_back(
                        {placed.image->source, imageRect(line, placed.position, *placed.image)});
                }
            });
        }
    }
    return result;
}

QStringList TextFrame::lineTexts() const {
    QStringList result;
    for (const auto& paragraph : paragraphs_) {
        for (const Paragraph::Line& info : paragraph->lines) {
            const QTextLine line = paragraph->layout->lineAt(info.index);
            result.append(paragraph->layout->text().mid(line.textStart(), line.textLength()));
        }
    }
    return result;
}

void TextFrame::draw(QPainter& painter, const QPointF& origin) const {
    std::optional<double> pixelsPerPoint;
    for (const auto& paragraph : paragraphs_) {
        for (const Paragraph::Line& info : paragraph->lines) {
            const QTextLine line = paragraph->layout->lineAt(info.index);
            line.draw(&painter, origin);
            paragraph->forEachImage(line, [&](const Paragraph::Image& placed) {
                const InlineImage& image = *placed.image;
                if (!pixelsPerPoint) {
                    pixelsPerPoint = devicePixelsPerPoint(painter);
                }
                QImage sharp = image.imageAt ? image.imageAt(*pixelsPerPoint) : QImage();
                const QRectF frame = imageRect(line, placed.position, image).translated(origin);
                painter.save();
                painter.setRenderHint(QPainter::SmoothPixmapTransform);
                painter.drawImage(frame, sharp.isNull() ? image.image : sharp);
                painter.restore();
            });
        }
    }
}

void TextFrame::draw(QPainter& painter, const QPointF& origin, std::vector<TextLinkRect>& links,
                     std::vector<TextPictureRect>* pictures) const {
    draw(painter, origin);
    for (TextLinkRect& link : linkRects()) {
        link.frame.translate(origin);
        links.push_back(std::move(link));
    }
    if (pictures != nullptr) {
        for (TextPictureRect& picture : pictureRects()) {
            picture.frame.translate(origin);
            pictures->push_back(std::move(picture));
        }
    }
}

std::vector<TextLinkRect> TextFrame::linkRects() const {
    std::vector<TextLinkRect> result;
    if (text_.isEmpty() || !(boxWidth_ > 0) || !(boxHeight_ > 0)) {
        return result;
    }
    const QRectF box(0, 0, boxWidth_, boxHeight_);
    for (const StyledText::Run& run : text_.runs()) {
        if (run.attributes->link.isEmpty()) {
            continue;
        }
        const QString destination = run.attributes->link;
        for (const auto& paragraph : paragraphs_) {
            const qsizetype from = std::max(run.start, paragraph->start) - paragraph->start;
            const qsizetype to =
                std::min(run.start + run.length, paragraph->start + paragraph->length) -
                paragraph->start;
            if (from >= to) {
                continue;
            }
            for (const Paragraph::Line& info : paragraph->lines) {
                const QTextLine line = paragraph->layout->lineAt(info.index);
                const qsizetype lineFrom = std::max<qsizetype>(from, line.textStart());
                const qsizetype lineTo =
                    std::min<qsizetype>(to, line.textStart() + line.textLength());
                if (lineFrom >= lineTo) {
                    continue;
                }
                const double x1 = line.cursorToX(static_cast<int>(lineFrom));
                const double x2 = line.cursorToX(static_cast<int>(lineTo));
                const QRectF rect =
                    QRectF(std::min(x1, x2), info.top, std::abs(x2 - x1), info.height)
                        .intersected(box);
                if (rect.isEmpty()) {
                    continue;
                }
                // A link split over several runs on one line grows one rectangle.
                if (!result.empty() && result.back().destination == destination &&
                    std::abs(result.back().frame.top() - rect.top()) < 0.001 &&
                    std::abs(result.back().frame.right() - rect.left()) < 0.5 && run.start > 0 &&
                    text_.attributesAt(run.start - 1).link == destination) {
                    result.back().frame = result.back().frame.united(rect);
                } else {
                    result.push_back({destination, rect});
                }
            }
        }
    }
    return result;
}

std::vector<NativeTextLink> NativeTextLinks::rectangles(const StyledText& text,
                                                        const QSizeF& size) {
    if (text.isEmpty() || !(size.width() > 0) || !(size.height() > 0)) {
        return {};
    }
    return TextFrame(text, size.width(), size.height()).linkRects();
}

double TextFrame::boundingHeight(const StyledText& text, double width) {
    return TextFrame(text, width).height();
}

double TextFrame::naturalWidth(const StyledText& text) {
    return TextFrame(text, unlimited).width();
}

}  // namespace lumora
