// Image-row paragraphs: a paragraph whose every non-blank line holds nothing but Markdown
// images ("![alt](path)") is a grid of pictures, one row per line.
#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace lumora::NativeImageRow {

// One image of a row: its alternative text and its path exactly as written.
struct Item {
    QString alt;
    QString path;
    bool operator==(const Item&) const = default;
};

using Row = std::vector<Item>;

// The rows of a paragraph's text, blank lines left out; nothing when the text is not made
// of images alone.
std::optional<std::vector<Row>> rows(const QString& text);

}  // namespace lumora::NativeImageRow
