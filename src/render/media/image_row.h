// Image-row paragraphs: a paragraph whose every non-blank line holds nothing but Markdown
// images ("![alt](path)") is a grid of pictures, one row per line.
#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace lumora::NativeImageRow {

// One image of a row: its alternative text as written and its path as destinationOf()
// reads it.
struct Item {
    QString alt;
    QString path;
    bool operator==(const Item&) const = default;
};

using Row = std::vector<Item>;

// A picture's address as a reader of Markdown follows it: "path", "<path>" and
// "path \"title\"" give the path, without the brackets or the title; anything else (a path
// of blanks, one with blanks and no title) stays as written. The title keeps its quotes.
struct Destination {
    QString path;
    QString title;
    bool operator==(const Destination&) const = default;
};
Destination destinationOf(const QString& written);

// The rows of a paragraph's text, blank lines left out; nothing when the text is not made
// of images alone.
std::optional<std::vector<Row>> rows(const QString& text);

}  // namespace lumora::NativeImageRow
