#include "render/media/slide_layout.h"

#include "deck/slide.h"
#include "render/media/drawing.h"
#include "render/media/image_lookup.h"
#include "render/media/image_placement.h"
#include "render/media/layout.h"
#include "render/media/slide_plan.h"
#include "render/media/unavailable_box.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace lumora::NativeSlideMediaLayout {
namespace {

using NativeMediaLayout::ContentMode;
using NativeSlideRendering::reportedFrame;

const QRectF kCanvas(0, 0, 1280, 720);
const QRectF kLeftHalf(0, 0, 640, 720);
const QRectF kRightHalf(640, 0, 640, 720);

bool isSideItem(const NativeImagePlacement::Parsed& placement) {
    return placement.left || placement.right;
}

// The slide's media items outside the flow, with the background image in front of them
// unless the slide has a full-canvas image of its own.
std::vector<NativeSlideMediaItem> chosenItems(const Slide& slide, const QString& backgroundImage) {
    std::vector<NativeSlideMediaItem> kept;
    bool hasFullCanvasItem = false;
    for (NativeSlideMediaItem& item : NativeSlideMediaPlan::items(slide)) {
        const NativeImagePlacement::Parsed placement = NativeImagePlacement::parse(item.alt);
        if (placement.isInline) {
            continue;
        }
        hasFullCanvasItem = hasFullCanvasItem || !isSideItem(placement);
        kept.push_back(std::move(item));
    }
    if (!hasFullCanvasItem) {
        if (auto background = NativeSlideMediaPlan::backgroundItem(slide, backgroundImage)) {
            kept.insert(kept.begin(), std::move(*background));
        }
    }
    return kept;
}

// Directive lines and other blocks the appearance consumed are not text on the slide.
bool flowHasText(const BlockList& flowing, const NativeSlideAppearance& appearance) {
    return std::any_of(flowing.begin(), flowing.end(), [&appearance](const auto& block) {
        return !block->isEmpty() && block->kind.get() != BlockKind::image &&
               !appearance.consumedRaw.contains(block->id);
    });
}

}  // namespace

BlockList flowingBlocks(const Slide& slide) {
    BlockList flowing;
    for (const auto& block : slide.contentBlocks()) {
        const bool slideMedia = block->kind.get() == BlockKind::image &&
                                !block->imagePath.get().isEmpty() &&
                                !NativeImagePlacement::parse(block->imageAlt.get()).isInline;
        if (!slideMedia) {
            flowing.push_back(block);
        }
    }
    return flowing;
}

std::vector<Placement> plan(const Slide& slide, const BlockList& flowing,
                            const QString& backgroundImage,
                            const NativeSlideAppearance& appearance) {
    std::vector<Placement> result;
    const std::vector<NativeSlideMediaItem> items = chosenItems(slide, backgroundImage);
    if (items.empty()) {
        return result;
    }
    const bool hasText = flowHasText(flowing, appearance);
    for (const NativeSlideMediaItem& item : items) {
        Placement placed{item, NativeImagePlacement::parse(item.alt)};
        placed.side = isSideItem(placed.placement);
        result.push_back(std::move(placed));
    }
    const auto shared = std::count_if(result.begin(), result.end(),
                                      [](const Placement& placed) { return !placed.side; });
    const double slotWidth = kCanvas.width() / static_cast<double>(std::max<qsizetype>(shared, 1));
    int slotIndex = 0;
    for (Placement& placed : result) {
        const NativeImagePlacement::Parsed& placement = placed.placement;
        // A side image may use the whole canvas; the others share its width.
        if (!placed.side) {
            placed.slot = QRectF(slotIndex * slotWidth, 0, slotWidth, 720);
            ++slotIndex;
        } else {
            placed.slot = placement.left ? kLeftHalf : kRightHalf;
        }
        placed.inlineBackground = !placed.side && placement.isInline;
        const bool fullBleed = !placed.side && !placement.isInline;
        placed.fill = (!placed.inlineBackground || placement.fill) && !placement.fit;
        placed.radius = fullBleed ? 0 : placement.cornerRadius;
        placed.scrim = placement.filtered || (fullBleed && hasText && !placement.original);
    }
    return result;
}

QRectF drawnRect(const Placement& placed, const QSizeF& imageSize) {
    const NativeImagePlacement::Parsed& placement = placed.placement;
    const QRectF& media = placed.slot;
    const QRectF fitted =
        NativeMediaLayout::fitted(NativeMediaImages::drawableSize(imageSize), media,
                                  placed.fill ? ContentMode::fill : ContentMode::fit);
    const double x =
        media.left() + (media.width() - fitted.width()) * placement.legacyPosition.x() / 100;
    const double y =
        media.top() + (media.height() - fitted.height()) * placement.legacyPosition.y() / 100;
    const double k = std::max(placement.scale / 100, 0.01);
    QRectF drawn(0, 0, fitted.width() * k, fitted.height() * k);
    drawn.moveCenter(QPointF(x + fitted.width() / 2, y + fitted.height() / 2));
    if (placed.inlineBackground) {
        drawn.translate((placement.legacyPosition.x() - 50) * drawn.width() * 0.0035,
                        (placement.legacyPosition.y() - 50) * drawn.height() * 0.0035);
    }
    return drawn;
}

Result draw(QPainter& painter, const Slide& slide, const BlockList& flowing,
            const QString& backgroundImage, const NativeSlideAppearance& appearance,
            const QString& directory, const NativeSlideAssets* assets, QStringList& warnings) {
    Result result;
    const std::vector<Placement> placements = plan(slide, flowing, backgroundImage, appearance);
    if (placements.empty()) {
        return result;
    }
    if (assets) {
        warnings.append(assets->warnings);
    }

    double leftEdge = kTextBounds.left();
    double rightEdge = kTextBounds.right();
    for (const Placement& placed : placements) {
        const NativeSlideMediaItem& item = placed.item;
        const NativeImagePlacement::Parsed& placement = placed.placement;
        const QRectF& media = placed.slot;
        warnings.append(placement.warnings);
        NativeMediaDrawing::appendUnsupportedImageModifierWarnings(
            item.alt, NativeMediaDrawing::MediaRole::slideMedia, warnings);
        if (placement.placement) {
            warnings.append(
                QStringLiteral("slide-origin só posiciona imagens inseridas no conteúdo: ") +
                item.path);
        }

        const NativeMediaImages::Lookup found =
            NativeMediaImages::lookUp(item.path, directory, assets, warnings);
        if (!found.image && !found.unreadable) {
            continue;
        }
        // A picture that cannot be read keeps its place for the box that says so.
        if (placement.left) {
            leftEdge = std::max(leftEdge, 640.0 + 20);
        } else if (placement.right) {
            rightEdge = std::min(rightEdge, 640.0 - 20);
        }
        if (!found.image) {
            if (!placement.hidden) {
                result.unavailable.push_back(placed);
            }
            continue;
        }
        const auto& image = found.image;
        const QRectF drawn = drawnRect(placed, image->size);
        const double radius = placed.radius;

        if (!placement.hidden) {
            NativeMediaDrawing::drawClippedImage(painter, image->image, drawn, media, radius,
                                                 placement.alpha);
            if (placed.scrim) {
                painter.save();
                if (radius > 0) {
                    QPainterPath path;
                    path.setFillRule(Qt::WindingFill);
                    path.addRoundedRect(media, radius, radius);
                    painter.setClipPath(path, Qt::IntersectClip);
                }
                NativeMediaDrawing::drawMediaScrim(painter, media, appearance);
                painter.restore();
            }
        }
        result.elements.push_back(NativeSlideElement{item.blockID, reportedFrame(media),
                                                     BlockKind::image, std::nullopt,
                                                     NativeSlideElement::Role::block});
    }
    result.textBounds = QRectF(leftEdge, kTextBounds.top(), std::max(0.0, rightEdge - leftEdge),
                               kTextBounds.height());
    return result;
}

std::optional<QRectF> unavailableBoxFrame(const QRectF& slot, const QSizeF& size,
                                          const std::vector<QRectF>& text) {
    // Kept this far from the text above and below it.
    constexpr double gap = 12;
    const double left = slot.center().x() - size.width() / 2;
    std::vector<std::pair<double, double>> taken;  // top and bottom, gap included
    for (const QRectF& frame : text) {
        if (frame.right() > left && frame.left() < left + size.width() && !frame.isEmpty()) {
            taken.emplace_back(frame.top() - gap, frame.bottom() + gap);
        }
    }
    std::sort(taken.begin(), taken.end());
    const double middle = slot.center().y();
    std::optional<QRectF> best;
    double top = std::max(slot.top(), kTextBounds.top());
    const double end = std::min(slot.bottom(), kTextBounds.bottom());
    const auto consider = [&](double from, double to) {
        if (to - from < size.height()) {
            return;
        }
        const double y = std::clamp(middle - size.height() / 2, from, to - size.height());
        const QRectF frame(left, y, size.width(), size.height());
        if (!best ||
            std::abs(frame.center().y() - middle) < std::abs(best->center().y() - middle)) {
            best = frame;
        }
    };
    for (const auto& [from, to] : taken) {
        consider(top, std::min(from, end));
        top = std::max(top, to);
    }
    consider(top, end);
    return best;
}

void drawUnavailable(QPainter& painter, const std::vector<Placement>& unavailable,
                     const NativeSlideAppearance& appearance,
                     std::vector<NativeSlideElement>& elements, std::size_t firstContent) {
    if (unavailable.empty()) {
        return;
    }
    std::vector<QRectF> text;
    for (std::size_t i = firstContent; i < elements.size(); ++i) {
        text.push_back(reportedFrame(elements[i].frame));  // the conversion is its own inverse
    }
    const NativeUnavailableBox::Colors colors{appearance.foreground, appearance.accent};
    for (const Placement& placed : unavailable) {
        const QString& path = placed.item.path;
        const QSizeF size = NativeUnavailableBox::size(path, placed.slot.width() * 0.8);
        const std::optional<QRectF> box = unavailableBoxFrame(placed.slot, size, text);
        if (!box) {
            continue;
        }
        NativeUnavailableBox::draw(painter, *box, path, colors);
        NativeSlideElement element{placed.item.blockID, reportedFrame(*box), BlockKind::image,
                                   std::nullopt, NativeSlideElement::Role::unavailableMedium};
        element.source = path;
        elements.push_back(std::move(element));
        text.push_back(*box);
    }
}

}  // namespace lumora::NativeSlideMediaLayout
