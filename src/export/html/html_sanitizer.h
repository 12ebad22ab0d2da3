// Raw HTML written by a deck's author goes into the portable page as written, except for
// whatever would run code or fetch something when the page opens: script, frame-loading
// and document-level elements, event-handler and "srcdoc" attributes, script addresses
// ("javascript:", "vbscript:"), data addresses other than pictures, video and sound, and
// every address an element would load from outside the page. The markup is read with an
// HTML5 tokenizer and tree builder, and only the offending byte ranges are cut out, so a
// fragment with nothing to remove comes back byte for byte.
#pragma once

#include <QString>

namespace lumora::HTMLSanitizer {

// The fragment without its unsafe parts; never fails.
QString sanitized(const QString& fragment);

// The fragment closed on itself, as a browser reads it inside a div: every element it opens
// is closed at its end, closing tags that close nothing are dropped, a start tag written
// "<div … />" is closed at once, an unfinished comment is ended, and the text of a
// "plaintext" element (which nothing can close) is kept as preformatted text. A raw block
// copied into the page unbalanced would take the blocks after it into its elements, or close
// the page's own. Only balancing: the result still goes through sanitized(). A fragment
// without "<" comes back unchanged.
QString balanced(const QString& fragment);

// Whether the fragment holds a script element or an event-handler attribute ("on…").
bool holdsActiveContent(const QString& fragment);

}  // namespace lumora::HTMLSanitizer
