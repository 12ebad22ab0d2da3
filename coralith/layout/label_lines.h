// How every consumer of label text reads it: line breaks ("<br>" tags in any case, with or
// without attributes and closing slash, "</br>" as browsers read it, the two characters
// backslash and n, and the newline characters themselves), inline formatting tags and
// character codes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace coralith::DiagramLayoutEngine {

// A line of label text as it is shown: inline formatting tags ("<small>", "<b>",
// "<span style=…>", the link tag "<a href=…>" and their closing tags) dropped with their
// text kept, icon names
// ("fa:fa-car ") dropped, then character codes decoded, so "#lt;b#gt;" shows as "<b>". Other
// text in angle brackets stays as written.
std::string shownLine(std::string_view line);

// False when shownLine gives the text back unchanged, so callers can skip the copy.
bool mayShowOtherwise(std::string_view text);

// True when the text is plain ASCII without a line break, tag, character code or icon name:
// shownLine and brLines give it back as written (brLines trimmed).
bool asciiAsWritten(std::string_view text);

// A label without a line break, tag, character code or icon name (and valid UTF-8) is one
// line as written: that line, trimmed of horizontal white space (empty when nothing is left),
// as brLines would give it without its copies. Nothing for any other label.
std::optional<std::string_view> plainLine(std::string_view text);

// The non-empty display lines of a label, each as shownLine gives it and trimmed of
// horizontal white space.
std::vector<std::string> brLines(std::string_view text);

// The display lines joined with single spaces, or the trimmed text when there are none.
std::string flattenLines(std::string_view text);

}  // namespace coralith::DiagramLayoutEngine
