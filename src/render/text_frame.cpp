#include "render/text_frame.h"

#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace lumora {

namespace {

// Lines are kept when they end within this distance below the box's bottom, so that a box
// made exactly as tall as its measured text keeps its last line.
constexpr double kFitTolerance = 0.01;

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

QTextCharFormat charFormat(const TextAttributes& attributes) {
    QTextCharFormat format;
    format.setFont(attributes.font, QTextCharFormat::FontPropertiesAll);
    if (attributes.kern) {
        format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        format.setFontLetterSpacing(*attributes.kern);
    }
    format.setForeground(attributes.color);
    if (attributes.underline) {
        format.setFontUnderline(true);
    }
    return format;
}

}  // namespace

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
    qsizetype start = 0;  // first character in the text
    qsizetype length = 0;
    std::unique_ptr<QTextLayout> layout;
    std::vector<Line> lines;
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
        paragraph->layout = std::make_unique<QTextLayout>(all.mid(start, end - start), first.font,
                                                          canvasMetricsDevice());
        QTextLayout& layout = *paragraph->layout;
        QTextOption option(wraps ? qtAlignment(style.alignment) : Qt::AlignLeft);
        option.setWrapMode(wraps ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        option.setUseDesignMetrics(true);
        layout.setTextOption(option);
        QList<QTextLayout::FormatRange> formats;
        for (const StyledText::Run& run : text.runs()) {
            const qsizetype from = std::max(run.start, start);
            const qsizetype to = std::min(run.start + run.length, end);
            if (from < to) {
                formats.append({static_cast<int>(from - start), static_cast<int>(to - from),
                                charFormat(*run.attributes)});
            }
        }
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
            double lineHeight = line.ascent() + line.descent() + line.leading();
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
            const double baseline = y + lineHeight - line.descent();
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

void TextFrame::draw(QPainter& painter, const QPointF& origin) const {
    for (const auto& paragraph : paragraphs_) {
        for (const Paragraph::Line& line : paragraph->lines) {
            paragraph->layout->lineAt(line.index).draw(&painter, origin);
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
