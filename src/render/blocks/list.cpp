#include "render/blocks/list.h"

#include "render/blocks/text.h"
#include "render/slide/colors.h"
#include "render/text/frame.h"
#include "render/text/inline_markdown.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace lumora::NativeListBlock {
namespace {

// Columns, paddings and markers of the cards stay fixed whatever the list style says.
struct Metrics {
    double markerColumn;
    QPointF markerOffset;
};

Metrics metrics(bool ordered) {
    return ordered ? Metrics{65, {20, 17}} : Metrics{48, {17, 9}};
}

NativeMarkdownText::Options textOptions(const QFont& font, const NativeStyleValues& style,
                                        const QColor& color, const QColor& dimColor) {
    NativeMarkdownText::Options options;
    options.font = font;
    options.color = color;
    options.alignment = style.alignment.value_or(TextAlignment::left);
    options.lineHeight = style.lineHeight;
    options.kern = style.kern;
    options.dimColor = dimColor;
    return options;
}

// "\n› text", indented 25 points per level below the top entries with a 16-point hanging
// indent.
StyledText nestedLine(const ListItem& item, int depth, const NativeMarkdownText::Options& options) {
    StyledText line;
    TextAttributes feed;
    feed.font = options.font;
    feed.color = options.color;
    line.append(QStringLiteral("\n"), feed);
    line.append(
        NativeMarkdownText::attributed(QStringLiteral("\u203A ") + item.text.get(), options));
    ParagraphStyle indent;
    indent.firstLineHeadIndent = depth * 25.0;
    indent.headIndent = depth * 25.0 + 16;
    line.setParagraphStyle(0, line.length(), indent);
    return line;
}

StyledText markerText(const Block& block, qsizetype index, bool ordered, const QColor& accent) {
    TextAttributes attributes;
    attributes.color = accent;
    QString text;
    if (ordered) {
        attributes.font = NativeMarkdownText::font(17, true);
        const std::int64_t ordinal =
            block.displayOrdinal(index).value_or(static_cast<std::int64_t>(index) + 1);
        text = QString::asprintf("%02lld", static_cast<long long>(ordinal));
    } else {
        attributes.font = NativeMarkdownText::bodyFont(28);
        text = QStringLiteral("\u203A");
    }
    StyledText marker;
    marker.append(text, attributes);
    return marker;
}

// How far a font's ascent reaches above its em: the heading face's room for the accents
// of its capitals.
double headingRoomAbove(const QFont& font) {
    return QFontMetricsF(font, canvasMetricsDevice()).ascent() - font.pointSizeF();
}

}  // namespace

NativeListFrame listFrame(const Block& block, double width, const NativeSlideAppearance& appearance,
                          const std::set<QUuid>* visibleListItems) {
    const NativeStyleValues style = appearance.styleSheet.values(QStringLiteral("list"));
    const bool ordered = block.kind.get() == BlockKind::numbered;
    const Metrics m = metrics(ordered);
    const double k = style.scale.value_or(1);
    const double textWidth = std::max(width - m.markerColumn - 20, 1.0);
    NativeMarkdownText::Options topOptions = textOptions(
        NativeMarkdownText::bodyFont(23 * k), style, appearance.foreground, appearance.dimmed);
    NativeMarkdownText::Options nestedOptions =
        textOptions(NativeMarkdownText::bodyFont(19 * k), style, appearance.foreground,
                    withAlpha(appearance.foreground, 0.55));
    for (NativeMarkdownText::Options* options : {&topOptions, &nestedOptions}) {
        options->pictures = appearance.pictures;
        options->width = textWidth;
    }

    NativeListFrame result;
    const ListItemList& items = block.items.get();
    // Every entry is shown: each top entry is a card holding the deeper entries after it.
    const int root = block.listRootLevel();
    double y = 0;
    std::size_t i = 0;
    while (i < items.size()) {
        const ListItem& top = *items[i];
        StyledText text = NativeMarkdownText::attributed(
            appearance.footnotes.annotate(top.text.get(), false), topOptions);
        std::size_t next = i + 1;
        for (; next < items.size() && items[next]->indent.get() > root; ++next) {
            text.append(nestedLine(*items[next], items[next]->indent.get() - root, nestedOptions));
        }
        const double textHeight = TextFrame::boundingHeight(text, textWidth);
        const double h = std::max(std::ceil(textHeight) + 24, kMinimumCardHeight);

        NativeListFrame::Card card;
        card.frame = QRectF(0, y, width, h);
        card.text = std::move(text);
        card.textOrigin = QPointF(m.markerColumn, y + 12);
        card.marker = markerText(block, static_cast<qsizetype>(i), ordered, appearance.accent);
        card.markerOrigin = QPointF(m.markerOffset.x(), y + m.markerOffset.y());
        if (ordered) {
            // The number's digits start 17 points below the card's top: the room the heading
            // face keeps above its capitals for accents is taken off.
            card.markerOrigin.ry() -= headingRoomAbove(card.marker->attributesAt(0).font);
        }
        card.visible = visibleListItems == nullptr || visibleListItems->contains(top.id);
        card.ordered = ordered;
        result.cards.push_back(std::move(card));

        y += h + kCardGap;
        i = next;
    }
    result.height = std::max(y - kCardGap, 0.0);
    return result;
}

double drawListBlock(QPainter& painter, const Block& block, const QRectF& rect,
                     const NativeSlideAppearance& appearance,
                     const std::set<QUuid>* visibleListItems, std::vector<TextLinkRect>& links,
                     std::vector<TextPictureRect>* pictures) {
    const NativeListFrame list = listFrame(block, rect.width(), appearance, visibleListItems);
    const QColor& accent = appearance.accent;
    for (const NativeListFrame::Card& card : list.cards) {
        if (!card.visible) {
            continue;
        }
        const QRectF r = card.frame.translated(rect.topLeft());
        if (card.ordered) {
            QPainterPath path;
            path.setFillRule(Qt::WindingFill);
            path.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
            painter.save();
            painter.fillPath(path, withAlpha(accent, 0.04));
            painter.strokePath(path, QPen(withAlpha(accent, 0.15), 1));
            painter.restore();
        } else {
            QLinearGradient wash(QPointF(r.left(), r.center().y()),
                                 QPointF(r.right(), r.center().y()));
            wash.setColorAt(0, withAlpha(accent, 0.06));
            wash.setColorAt(0.9, withAlpha(accent, 0));
            wash.setColorAt(1, withAlpha(accent, 0));
            painter.fillRect(r, wash);
            painter.fillRect(QRectF(r.left(), r.top(), 3, r.height()), accent);
        }
        if (card.marker) {
            TextFrame(*card.marker, TextFrame::unlimited)
                .draw(painter, card.markerOrigin + rect.topLeft());
        }
        const double textWidth = card.frame.width() - card.textOrigin.x() - 20;
        TextFrame(card.text, std::max(textWidth, 1.0), card.frame.height())
            .draw(painter, card.textOrigin + rect.topLeft(), links, pictures);
    }
    return list.height;
}

double measureInFlow(const Block& block, const BlockRoom& room,
                     const NativeSlideAppearance& appearance) {
    return listFrame(block, room.width, appearance, nullptr).height;
}

DrawnBlock drawInFlow(const Block& block, const BlockPlace& place, BlockDrawingContext& context) {
    const std::set<QUuid>* items = nullptr;
    if (context.visibility) {
        const auto& lists = context.visibility->visibleListItems;
        if (const auto found = lists.find(block.id); found != lists.end()) {
            items = &found->second;
        }
    }
    std::vector<TextLinkRect> links;
    std::vector<TextPictureRect> pictures;
    const double height = drawListBlock(context.painter, block, place.flow, context.appearance,
                                        items, links, &pictures);
    NativeTextBlock::reportLinks(links, context.links);
    NativeTextBlock::reportPictures(pictures, block, context.elements);
    return {height, std::nullopt, std::nullopt};
}

}  // namespace lumora::NativeListBlock
