// The footnote area under a slide's content: the slide's notes, one per line, each opened
// by its number, above a faint accent rule.
#pragma once

#include "render/text/frame.h"
#include "render/text/styled_text.h"

#include <QRectF>

#include <optional>

class QPainter;

namespace lumora {

struct NativeSlideAppearance;

namespace NativeFootnoteArea {

// The text of all the slide's notes, or nothing when the slide has none.
std::optional<StyledText> footnoteBlock(const NativeSlideAppearance& appearance);

// The room the area takes under the content at a width: the text's height rounded up, plus
// the rule and its gaps.
double height(const StyledText& text, double width);

// Draws the rule at `top` across `bounds` and the text 12 points below it; `areaHeight` is
// the area's height(). Appends the notes' link areas to `links`; returns the area's frame.
QRectF draw(QPainter& painter, const StyledText& text, const NativeSlideAppearance& appearance,
            const QRectF& bounds, double top, double areaHeight, std::vector<TextLinkRect>& links);

}  // namespace NativeFootnoteArea

}  // namespace lumora
