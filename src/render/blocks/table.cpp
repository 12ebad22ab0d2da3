#include "render/blocks/table.h"

#include "render/blocks/text.h"
#include "render/slide/colors.h"
#include "render/text/frame.h"
#include "render/text/inline_markdown.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace lumora::NativeTableBlock {

namespace {

constexpr double minimumColumnWidth = 72;
constexpr double baseFontSize = 20;
constexpr double defaultInset = 12;

struct TableStyle {
    QFont font;
    double inset = defaultInset;
    double separatorWidth = 1;
};

TableStyle tableStyle(const NativeSlideAppearance& appearance) {
    const NativeStyleValues table = appearance.styleSheet.values(QStringLiteral("table"));
    const NativeStyleValues separator =
        appearance.styleSheet.values(QStringLiteral("table-separator"));
    return {NativeMarkdownText::bodyFont(baseFontSize * table.scale.value_or(1)),
            table.margin.value_or(defaultInset), separator.strokeWidth.value_or(1)};
}

std::size_t columnCount(const Block& block) {
    std::size_t count = 0;
    for (const auto& row : block.rows.get()) {
        count = std::max<std::size_t>(count, row->cells.get().size());
    }
    return count;
}

QString cellText(const Block& block, std::size_t row, std::size_t column) {
    const QStringList& cells = block.rows.get()[row]->cells.get();
    return column < std::size_t(cells.size()) ? cells[qsizetype(column)] : QString();
}

TextAlignment alignment(const Block& block, std::size_t column) {
    const QStringList& alignments = block.tableAlignments.get();
    const QString text = column < std::size_t(alignments.size()) ? alignments[qsizetype(column)]
                                                                 : QStringLiteral("---");
    if (text.startsWith(u':') && text.endsWith(u':')) {
        return TextAlignment::center;
    }
    return text.endsWith(u':') ? TextAlignment::right : TextAlignment::left;
}

// A cell's inline Markdown as drawn, `width` wide: the header in the accent colour, the rest
// in the foreground colour.
StyledText cellStyledText(const Block& block, std::size_t row, std::size_t column,
                          const NativeSlideAppearance& appearance, const QFont& font,
                          double width) {
    NativeMarkdownText::Options options;
    options.font = font;
    options.color = row == 0 ? appearance.accent : appearance.foreground;
    options.alignment = alignment(block, column);
    options.strongStyle = NativeStyleValues(QString());
    options.emphasisStyle = NativeStyleValues(QString());
    options.customColors = CustomTextColors();
    options.dimColor = withAlpha(options.color, 0.55);
    options.pictures = appearance.pictures;
    options.width = width;
    return NativeMarkdownText::attributed(
        appearance.footnotes.annotate(cellText(block, row, column), false), options);
}

// The width of a cell's text as written, markup included.
double rawWidth(const QString& text, const QFont& font) {
    StyledText plain;
    TextAttributes attributes;
    attributes.font = font;
    plain.append(text, attributes);
    return TextFrame::naturalWidth(plain);
}

}  // namespace

TableLayout tableLayout(const Block& block, double width, const NativeSlideAppearance& appearance) {
    const std::size_t columns = columnCount(block);
    if (columns == 0) {
        return {};
    }
    const TableStyle style = tableStyle(appearance);
    const double p = style.inset;
    const std::size_t rows = block.rows.get().size();
    constexpr double smallest = std::numeric_limits<double>::min();

    std::vector<double> natural(columns, 0);
    for (std::size_t c = 0; c < columns; ++c) {
        for (std::size_t r = 0; r < rows; ++r) {
            natural[c] = std::max(natural[c], 2 * p + rawWidth(cellText(block, r, c), style.font));
        }
    }
    const double target = std::max(width, double(columns) * minimumColumnWidth);
    double total = 0;
    for (const double n : natural) {
        total += n;
    }
    total = std::max(total, smallest);
    std::vector<double> stretched(columns);
    double stretchedTotal = 0;
    for (std::size_t c = 0; c < columns; ++c) {
        stretched[c] = std::max(target * natural[c] / total, minimumColumnWidth);
        stretchedTotal += stretched[c];
    }
    stretchedTotal = std::max(stretchedTotal, smallest);

    TableLayout layout;
    layout.horizontalInset = p;
    layout.verticalInset = p;
    layout.separatorWidth = style.separatorWidth;
    for (std::size_t c = 0; c < columns; ++c) {
        layout.columnWidths.push_back(width / stretchedTotal * stretched[c]);
    }
    const double minimumTextHeight = 1.5 * style.font.pointSizeF();
    for (std::size_t r = 0; r < rows; ++r) {
        double tallest = 0;
        for (std::size_t c = 0; c < columns; ++c) {
            const double textWidth = std::max(layout.columnWidths[c] - 2 * p, 1.0);
            const StyledText text = cellStyledText(block, r, c, appearance, style.font, textWidth);
            tallest = std::max(tallest, std::ceil(TextFrame::boundingHeight(text, textWidth)));
        }
        layout.rowHeights.push_back(std::max(tallest, minimumTextHeight) + 2 * p);
    }
    return layout;
}

double draw(QPainter& painter, const Block& block, const QRectF& rect,
            const NativeSlideAppearance& appearance, QStringList& warnings,
            std::vector<TextLinkRect>* links, std::vector<TextPictureRect>* pictures) {
    const TableLayout layout = tableLayout(block, rect.width(), appearance);
    const QFont font = tableStyle(appearance).font;
    const QColor band = withAlpha(appearance.foreground, 0.018);
    const QColor rule = withAlpha(appearance.foreground, 0.14);
    double y = rect.top();
    double total = 0;
    for (std::size_t r = 0; r < layout.rowHeights.size(); ++r) {
        const double h = layout.rowHeights[r];
        if (r >= 2 && r % 2 == 0) {
            painter.fillRect(
                QRectF(rect.left(), y, rect.width(), std::min(std::max(rect.bottom() - y, 0.0), h)),
                band);
        }
        double x = rect.left();
        for (std::size_t c = 0; c < layout.columnWidths.size(); ++c) {
            const double w = layout.columnWidths[c];
            const double textWidth = std::max(w - 2 * layout.horizontalInset, 1.0);
            const TextFrame frame(cellStyledText(block, r, c, appearance, font, textWidth),
                                  textWidth, std::max(h - 2 * layout.verticalInset, 1.0));
            const QPointF origin(x + layout.horizontalInset, y + layout.verticalInset);
            if (links) {
                frame.draw(painter, origin, *links, pictures);
            } else {
                frame.draw(painter, origin);
            }
            x += w;
        }
        painter.fillRect(
            QRectF(rect.left(), y + h - layout.separatorWidth, rect.width(), layout.separatorWidth),
            rule);
        y += h;
        total += h;
    }
    if (rect.height() < total) {
        warnings.append(QStringLiteral("Tabela excede a área visível do slide."));
    }
    return total;
}

double measureInFlow(const Block& block, const BlockRoom& room,
                     const NativeSlideAppearance& appearance) {
    const auto rows = tableLayout(block, room.width, appearance).rowHeights;
    return std::accumulate(rows.begin(), rows.end(), 0.0);
}

DrawnBlock drawInFlow(const Block& block, const BlockPlace& place, BlockDrawingContext& context) {
    std::vector<TextLinkRect> links;
    std::vector<TextPictureRect> pictures;
    const double height = draw(context.painter, block, place.flow, context.appearance,
                               context.warnings, &links, &pictures);
    NativeTextBlock::reportLinks(links, context.links);
    NativeTextBlock::reportPictures(pictures, block, context.elements);
    return {height, std::nullopt, std::nullopt};
}

}  // namespace lumora::NativeTableBlock
