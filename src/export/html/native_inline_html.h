// Inline Markdown of slide text (emphasis, strong, strike-through, code spans, links,
// images, line breaks, raw inline HTML, "[dim]" spans and, with custom colours, inline
// formulas) as an HTML fragment of the portable page, and the one escaping rule every
// writer of the page uses.
#pragma once

#include "look/custom_text_colors.h"

#include <QString>

#include <functional>
#include <optional>

namespace lumora::NativeInlineHTML {

// The fragment of one text. The plain writer serves when no custom colour is active;
// otherwise plain text runs are wrapped in colour spans, and links, code, struck text, raw
// HTML and footnote numbers stay out of the colours. Block structure inside the text
// disappears (paragraphs run together, indented code is dropped). Raw HTML keeps its
// markup without the parts that would run or fetch anything. Never fails.
//
// An image of the text is written by `images` when given: it receives the source and the
// plain description as written and returns the markup to put in the image's place (a
// picture the page holds itself, or a notice). Without it the image is an img element of
// the source, which the cleaning drops unless it is a data address.
using ImageWriter = std::function<QString(const QString& source, const QString& description)>;
QString render(const QString& text, const CustomTextColors& customTextColors,
               const ImageWriter& images = {});

// "&", "<", ">" and the double quote as entities, in that order; nothing else.
QString escape(const QString& text);

// Dim markers (U+E000 opens, U+E001 closes) of one text as dim spans; a line feed or the
// end of the text closes an open span.
QString dimSpans(const QString& text);

// Link destinations that stay links: "#…" anchors, and web and mail addresses.
std::optional<QString> safeDestination(const QString& destination);

}  // namespace lumora::NativeInlineHTML
