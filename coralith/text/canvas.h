// A grid of character cells for box-drawing text. Lines are kept as direction bits per cell
// so that lines drawn one after another merge into junctions ("─" crossed by "│" shows
// "┼"); a cell may instead hold an explicit character that wins over its bits. Cells carry
// an optional foreground colour. One canvas belongs to one drawing on one thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "coralith/terminal/ansi_color.h"

namespace coralith {

class Canvas {
  public:
    // Direction bits of a cell, OR-ed together: a line leaves the cell that way.
    static constexpr std::uint8_t up = 1;
    static constexpr std::uint8_t down = 2;
    static constexpr std::uint8_t left = 4;
    static constexpr std::uint8_t right = 8;

    // Each dimension is raised to at least 1. Every cell starts blank: no bits, no glyph,
    // not reserved, uncoloured.
    Canvas(int cols, int rows, ASCIIColorMode colorMode);

    int cols() const { return cols_; }
    int rows() const { return rows_; }
    ASCIIColorMode colorMode() const { return colorMode_; }
    bool contains(int row, int col) const;

    // Every write below skips a cell outside the grid, one by one: nothing wraps.
    // ORs `bits` into the cell's mask.
    void addBits(int row, int col, std::uint8_t bits);
    // `glyph` is one user-perceived character; it is what the cell shows, whatever its bits.
    void setGlyph(int row, int col, std::string_view glyph);
    // Marks a cell edge lines must not enter; the canvas itself never consults it.
    void reserve(int row, int col);
    // Sets the cell's colour when `color` is present; an absent colour changes nothing.
    void paint(int row, int col, std::optional<ANSIColor> color);
    // Blanks a cell without a glyph (no bits, no colour); a cell with a glyph keeps all.
    void clearMask(int row, int col);

    std::uint8_t mask(int row, int col) const;
    const std::optional<std::string>& glyph(int row, int col) const;
    bool isReserved(int row, int col) const;
    const std::optional<ANSIColor>& color(int row, int col) const;

    // Rows top to bottom joined by "\n", each without trailing spaces and trailing empty
    // rows dropped; "" when nothing is visible. In truecolor mode a colour escape is written
    // only where the colour changes and spaces are never coloured.
    std::string render() const;

  private:
    std::size_t index(int row, int col) const;
    std::string_view character(std::size_t cell) const;

    int cols_;
    int rows_;
    ASCIIColorMode colorMode_;
    // Flat and row-major: the cell at (row, col) is entry row × cols + col.
    std::vector<std::uint8_t> mask_;
    std::vector<std::optional<std::string>> glyph_;
    std::vector<bool> reserved_;
    std::vector<std::optional<ANSIColor>> fg_;
};

}  // namespace coralith
