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
// A picture of the text (a Markdown image, or an <img> tag with an address) is written by
// `images` when given: it receives the source, the plain description as written (empty for
// an <img> tag, which shows no words in its place) and the destination of the link around
// it, and returns the markup to put in the picture's place. Without it the picture is an
// img element of the source, which the cleaning drops unless it is a data address. An
// attribute list in braces right after a picture ("{ width=70% }") is not written.
using ImageWriter = std::function<QString(const QString& source, const QString& description,
                                          const std::optional<QString>& link)>;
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
