#include "coralith/text/canvas.h"

#include <algorithm>
#include <array>

namespace coralith {
namespace {

// The character of each direction mask; a single direction still draws a whole line.
constexpr std::array<std::string_view, 16> kMaskCharacters = {
    " ", "│", "│", "│", "─", "┘", "┐", "┤", "─", "└", "┌", "├", "─", "┴", "┬", "┼",
};

void writeColor(std::string& out, const ANSIColor& color) {
    out += "\x1b[38;2;";
    appendSGRChannels(out, color);
    out += 'm';
}

}  // namespace

Canvas::Canvas(int cols, int rows, ASCIIColorMode colorMode)
    : cols_(std::max(cols, 1)), rows_(std::max(rows, 1)), colorMode_(colorMode) {
    const std::size_t cells = static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_);
    mask_.assign(cells, 0);
    glyph_.assign(cells, std::nullopt);
    reserved_.assign(cells, false);
    fg_.assign(cells, std::nullopt);
}

bool Canvas::contains(int row, int col) const {
    return row >= 0 && row < rows_ && col >= 0 && col < cols_;
}

std::size_t Canvas::index(int row, int col) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) +
           static_cast<std::size_t>(col);
}

void Canvas::addBits(int row, int col, std::uint8_t bits) {
    if (contains(row, col)) {
        mask_[index(row, col)] |= bits;
    }
}

void Canvas::setGlyph(int row, int col, std::string_view glyph) {
    if (contains(row, col)) {
        glyph_[index(row, col)] = std::string(glyph);
    }
}

void Canvas::reserve(int row, int col) {
    if (contains(row, col)) {
        reserved_[index(row, col)] = true;
    }
}

void Canvas::paint(int row, int col, std::optional<ANSIColor> color) {
    if (color && contains(row, col)) {
        fg_[index(row, col)] = color;
    }
}

void Canvas::clearMask(int row, int col) {
    if (!contains(row, col)) {
        return;
    }
    const std::size_t cell = index(row, col);
    if (!glyph_[cell]) {
        mask_[cell] = 0;
        fg_[cell].reset();
    }
}

std::uint8_t Canvas::mask(int row, int col) const {
    return contains(row, col) ? mask_[index(row, col)] : 0;
}

const std::optional<std::string>& Canvas::glyph(int row, int col) const {
    static const std::optional<std::string> none;
    return contains(row, col) ? glyph_[index(row, col)] : none;
}

bool Canvas::isReserved(int row, int col) const {
    return contains(row, col) && reserved_[index(row, col)];
}

const std::optional<ANSIColor>& Canvas::color(int row, int col) const {
    static const std::optional<ANSIColor> none;
    return contains(row, col) ? fg_[index(row, col)] : none;
}

std::string_view Canvas::character(std::size_t cell) const {
    if (glyph_[cell]) {
        return *glyph_[cell];
    }
    const std::uint8_t bits = mask_[cell];
    return bits < kMaskCharacters.size() ? kMaskCharacters[bits] : " ";
}

std::string Canvas::render() const {
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(rows_));
    const bool colored = colorMode_ == ASCIIColorMode::truecolor;
    for (int row = 0; row < rows_; ++row) {
        const std::size_t first = index(row, 0);
        int last = -1;
        for (int col = cols_ - 1; col >= 0; --col) {
            if (character(first + static_cast<std::size_t>(col)) != " ") {
                last = col;
                break;
            }
        }
        std::string line;
        const ANSIColor* active = nullptr;
        for (int col = 0; col <= last; ++col) {
            const std::size_t cell = first + static_cast<std::size_t>(col);
            const std::string_view shown = character(cell);
            if (colored) {
                const std::optional<ANSIColor>& fg = fg_[cell];
                if (shown != " " && fg) {
                    if (active == nullptr || *active != *fg) {
                        writeColor(line, *fg);
                        active = &*fg;
                    }
                } else if (active != nullptr) {
                    line += sgrReset;
                    active = nullptr;
                }
            }
            line += shown;
        }
        if (active != nullptr) {
            line += sgrReset;
        }
        lines.push_back(std::move(line));
    }
    while (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            text += '\n';
        }
        text += lines[i];
    }
    return text;
}

}  // namespace coralith
