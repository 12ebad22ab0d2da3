// Bulleted and numbered lists drawn as a stack of cards: one card per top-level item, its
// marker in a left column, its text beside it and its nested items as smaller lines inside
// the same card. A card whose item a build step has not revealed keeps its place and draws
// nothing.
#pragma once

#include "deck/block.h"
#include "render/blocks/kinds.h"
#include "render/slide/appearance.h"
#include "render/text/frame.h"
#include "render/text/styled_text.h"

#include <QPointF>
#include <QRectF>
#include <QUuid>

#include <optional>
#include <set>
#include <vector>

class QPainter;

namespace lumora {

struct NativeListFrame {
    struct Card {
        QRectF frame;  // relative to the list's top-left corner
        StyledText text;
        QPointF textOrigin;
        std::optional<StyledText> marker;
        QPointF markerOrigin;
        bool visible = true;
        bool ordered = false;
    };

    std::vector<Card> cards;
    double height = 0;
};

namespace NativeListBlock {

inline constexpr double kCardGap = 14;
inline constexpr double kMinimumCardHeight = 55;

// The cards of a list laid out for `width`. No set means every item is revealed.
NativeListFrame listFrame(const Block& block, double width, const NativeSlideAppearance& appearance,
                          const std::set<QUuid>* visibleListItems);

// Draws the revealed cards into `rect` and appends the link areas of their text; returns the
// list's height.
double drawListBlock(QPainter& painter, const Block& block, const QRectF& rect,
                     const NativeSlideAppearance& appearance,
                     const std::set<QUuid>* visibleListItems, std::vector<TextLinkRect>& links,
                     std::vector<TextPictureRect>* pictures = nullptr);

// The cards' height at the run's width, every item revealed.
double measureInFlow(const Block& block, const BlockRoom& room,
                     const NativeSlideAppearance& appearance);

// Draws the cards the build step reveals.
DrawnBlock drawInFlow(const Block& block, const BlockPlace& place, BlockDrawingContext& context);

}  // namespace NativeListBlock

}  // namespace lumora
