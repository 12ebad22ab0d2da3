#include "render/blocks/flow.h"

#include "deck/deck_parser.h"
#include "render/blocks/code.h"
#include "render/blocks/formula.h"
#include "render/blocks/image.h"
#include "render/blocks/image_rows.h"
#include "render/blocks/list.h"
#include "render/blocks/measurement.h"
#include "render/blocks/raw.h"
#include "render/blocks/table.h"
#include "render/formula/source.h"
#include "render/media/image_row.h"
#include "render/text/block_text.h"
#include "render/text/frame.h"
#include "render/text/glow.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <set>

namespace lumora::NativeBlockDrawing {
namespace {

using NativeSlideMeasurement::kBlockGap;
using NativeSlideRendering::reportedFrame;

const QString kOverflow = QStringLiteral("Conteúdo excede a área visível do slide.");

QColor withAlpha(QColor color, double alpha) {
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

bool isText(BlockKind kind) {
    return kind == BlockKind::title || kind == BlockKind::heading || kind == BlockKind::paragraph ||
           kind == BlockKind::quote;
}

bool hasVisibleText(const Block& block) {
    const QStringList lines = DeckParser::visibleLines(block.text.get().split(u'\n'));
    return std::any_of(lines.begin(), lines.end(), [](const QString& line) {
        return std::any_of(line.begin(), line.end(),
                           [](QChar c) { return c != u' ' && c != u'\t'; });
    });
}

// Draws a title, heading, paragraph or quote at the top of `rect`; returns its height.
double drawTextBlock(const Block& block, const QRectF& rect, double roomLeft,
                     BlockDrawingContext& context, double titleBase) {
    const NativeSlideAppearance& appearance = context.appearance;
    const bool quote = block.kind.get() == BlockKind::quote;
    const double height = NativeSlideMeasurement::measuredBlockHeight(block, rect.width(), roomLeft,
                                                                      appearance, titleBase);
    const NativeTextBlocks::Layout layout =
        NativeTextBlocks::textLayout(block, appearance, titleBase, rect.width());

    QRectF textRect(rect.x(), rect.y(), rect.width(), height + 4);
    QPainter& painter = context.painter;
    if (quote) {
        const double decorated = std::min(roomLeft, height);
        painter.fillRect(QRectF(rect.x(), rect.y(), rect.width(), decorated),
                         withAlpha(appearance.accent, 0.05));
        painter.fillRect(QRectF(rect.x(), rect.y(), 3, decorated), appearance.accent);
        textRect = QRectF(rect.x() + 27, rect.y() + 14, rect.width() - 51, height + 4);
    }

    const TextFrame frame(layout.text, textRect.width(), textRect.height());
    if (appearance.titleBlockID && *appearance.titleBlockID == block.id) {
        // The title is drawn over two accent shadows, then once more plainly.
        drawTextWithGlows(
            painter, frame, textRect.topLeft(),
            {{withAlpha(appearance.accent, 0.27), 22}, {withAlpha(appearance.accent, 0.12), 4}});
    } else {
        frame.draw(painter, textRect.topLeft());
    }

    for (const TextLinkRect& link : frame.linkRects()) {
        context.links.push_back(
            NativeSlideLink{link.destination, std::nullopt,
                            reportedFrame(link.frame.translated(textRect.topLeft()))});
    }
    std::set<QString> formulaWarnings;
    for (const auto& run : layout.text.runs()) {
        if (!run.attributes->formulaWarning.isEmpty()) {
            formulaWarnings.insert(run.attributes->formulaWarning);
        }
    }
    for (const QString& warning : formulaWarnings) {
        context.warnings.append(warning);
    }
    return height;
}

}  // namespace

void renderBlocks(const BlockList& blocks, const QRectF& rect, BlockDrawingContext& context,
                  double titleBase, bool verticallyCentered, std::optional<QSizeF> slotSize) {
    const NativeSlideAppearance& appearance = context.appearance;
    double y = rect.top();
    if (verticallyCentered) {
        const double total = NativeSlideMeasurement::stackedHeight(
            blocks, rect.width(), rect.height(), appearance, titleBase);
        if (rect.height() < total) {
            context.warnings.append(kOverflow);
        }
        y += std::max((rect.height() - total) / 2, 0.0);
        if (!slotSize) {
            slotSize = rect.size();
        }
    }
    const double bottom = rect.bottom();

    for (const auto& pointer : blocks) {
        const Block& block = *pointer;
        if (block.isEmpty() || appearance.consumedRaw.contains(block.id)) {
            continue;
        }
        const double roomLeft = std::max(bottom - y, 0.0);
        if (roomLeft <= 0) {
            context.warnings.append(kOverflow);
            return;
        }
        if (context.visibility && !context.visibility->visibleBlockIDs.contains(block.id)) {
            const double height = NativeSlideMeasurement::measuredBlockHeight(
                block, rect.width(), roomLeft, appearance, titleBase);
            if (height > 0) {
                y += height + kBlockGap;
            }
            continue;
        }

        const QRectF flow(rect.x(), y, rect.width(), roomLeft);
        const BlockKind kind = block.kind.get();
        double height = 0;
        std::optional<double> fontSize;
        std::optional<QRectF> frame;  // when the step reports a frame of its own
        const auto imageRows =
            kind == BlockKind::paragraph ? NativeImageRow::rows(block.text.get()) : std::nullopt;
        if (imageRows) {
            const auto drawn = NativeImageRowsBlock::drawImageRows(
                context.painter, *imageRows, flow, context.directory, context.assets,
                context.warnings);
            height = drawn.height;
            frame = drawn.frame;
        } else if (kind == BlockKind::bullets || kind == BlockKind::numbered) {
            const std::set<QUuid>* items = nullptr;
            if (context.visibility) {
                const auto& lists = context.visibility->visibleListItems;
                if (const auto found = lists.find(block.id); found != lists.end()) {
                    items = &found->second;
                }
            }
            height =
                NativeListBlock::drawListBlock(context.painter, block, flow, appearance, items);
        } else if (kind == BlockKind::image) {
            const auto position = context.imagePositions.find(block.id);
            const auto drawn = NativeImageBlock::drawImageBlock(
                context.painter, block, flow, slotSize,
                position == context.imagePositions.end() ? std::nullopt
                                                         : std::optional(position->second),
                context.directory, context.assets, context.warnings);
            if (drawn) {
                height = drawn->height;
                frame = drawn->frame;
            }
        } else if (isText(kind)) {
            height = drawTextBlock(block, flow, roomLeft, context, titleBase);
            if (kind == BlockKind::title || kind == BlockKind::heading) {
                fontSize = NativeTextBlocks::textLayout(block, appearance, titleBase, rect.width())
                               .font.pointSizeF();
            }
        } else if (kind == BlockKind::raw) {
            const auto latex = NativeFormulaSource::blockLatex(block.text.get());
            if (!latex) {
                if (hasVisibleText(block)) {
                    context.warnings.append(rawBlockWarning(block));
                }
                continue;
            }
            height = NativeFormulaBlock::draw(context.painter, *latex, flow, appearance.foreground,
                                              appearance.accent, context.warnings);
        } else if (kind == BlockKind::code) {
            std::optional<NativeCodeHighlight> highlight;
            if (context.visibility) {
                const auto& highlights = context.visibility->codeHighlights;
                if (const auto found = highlights.find(block.id); found != highlights.end()) {
                    highlight = found->second;
                }
            }
            height = NativeCodeBlock::draw(context.painter, block, flow, appearance,
                                           context.warnings, highlight);
        } else if (kind == BlockKind::table) {
            height =
                NativeTableBlock::draw(context.painter, block, flow, appearance, context.warnings);
        }
        // Diagrams are drawn by their own step.

        if (height > 0) {
            context.elements.push_back(NativeSlideElement{
                block.id,
                reportedFrame(
                    frame.value_or(QRectF(rect.x(), y, rect.width(), std::min(roomLeft, height)))),
                kind, fontSize, NativeSlideElement::Role::block});
            y += height + kBlockGap;
        }
    }
}

void renderColumns(const std::vector<ColumnGroup>& groups, const QRectF& rect,
                   BlockDrawingContext& context, double titleBase, std::optional<QSizeF> slotSize) {
    const std::vector<QRectF> frames = columnFrames(groups, rect);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        std::optional<QSizeF> columnSlot;
        if (slotSize) {
            columnSlot = QSizeF(frames[i].width(), slotSize->height());
        }
        renderBlocks(groups[i].blocks, frames[i], context, titleBase, false, columnSlot);
    }
}

}  // namespace lumora::NativeBlockDrawing
