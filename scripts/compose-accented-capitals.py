#!/usr/bin/python3
"""Gives a pixel title face real accented capitals that keep to its own height.

Press Start 2P draws its accented capitals (Á, É, Í, Ç, ...) with the shapes of its small
letters: a title in capitals reads "FOTOSSíNTESE". Its accent glyphs are two pixels tall,
so a full capital with the accent on top would stand three pixels above the face and run
into the line above it (the cedilla, into the line below).

This redraws each accented capital of Portuguese the way the small pixel faces of the
1980s did: the face's own capital, drawn shorter by leaving out rows that repeat the row
next to them, with the face's own accent on top, both inside the height of a capital; the
cedilla hangs in the descender row, as it does under the face's small ç. The title lines
need no room beyond the face's own, so every output that uses the face (the stage, the
PDF, the video, the HTML page) keeps its line spacing and shows whole accents.

Usage: compose-accented-capitals.py FONT [--check]
Rewrites FONT in place; a face already composed this way is left alone. With --check,
only tells (exit status 1) whether FONT still needs composing.
"""

import sys

from fontTools.pens.pointInsidePen import PointInsidePen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

# Accented capital: base capital, accent glyph. Names as the face's own glyph names.
CAPITALS = {
    0x00C1: ("A", "acute"),
    0x00C0: ("A", "grave"),
    0x00C2: ("A", "circumflex"),
    0x00C3: ("A", "tilde"),
    0x00C9: ("E", "acute"),
    0x00CA: ("E", "circumflex"),
    0x00CD: ("I", "acute"),
    0x00D3: ("O", "acute"),
    0x00D4: ("O", "circumflex"),
    0x00D5: ("O", "tilde"),
    0x00DA: ("U", "acute"),
    0x00DC: ("U", "dieresis"),
    0x00C7: ("C", "cedilla"),
}


class Grid:
    """The face's pixel grid: pixel size and the rows of the em, in font units."""

    def __init__(self, font):
        glyf = font["glyf"]
        # One pixel of the face: the height of its one-row dieresis.
        self.pixel = height(glyf, "dieresis")
        self.columns = font["head"].unitsPerEm // self.pixel
        self.baseline = bounds(glyf, "H")[1]  # bottom of a capital
        self.cap_top = bounds(glyf, "H")[3]
        self.x_height = bounds(glyf, "x")[3]

    def row_count(self, bottom, top):
        return (top - bottom) // self.pixel


def bounds(glyf, name):
    glyph = glyf[name]
    glyph.recalcBounds(glyf)
    return glyph.xMin, glyph.yMin, glyph.xMax, glyph.yMax


def height(glyf, name):
    _, y0, _, y1 = bounds(glyf, name)
    return y1 - y0


def raster(glyphs, name, grid, bottom, top):
    """The glyph's pixels between two heights, top row first, as rows of booleans."""
    rows = []
    y = top - grid.pixel // 2
    while y > bottom:
        row = []
        for column in range(grid.columns):
            pen = PointInsidePen(glyphs, (column * grid.pixel + grid.pixel // 2, y))
            glyphs[name].draw(pen)
            row.append(pen.getResult())
        rows.append(row)
        y -= grid.pixel
    return rows


def shortened(rows, count):
    """The rows with rows that repeat the row above them left out, lowest first."""
    rows = list(rows)
    while len(rows) > count:
        repeats = [i for i in range(1, len(rows)) if rows[i] == rows[i - 1]]
        # A letter without repeated rows loses the row above its last one.
        del rows[repeats[-1] if repeats else len(rows) - 2]
    return rows


def shift(rows, columns):
    """The rows moved sideways by a number of pixel columns."""
    blank = [False] * abs(columns)
    if columns >= 0:
        return [blank + row[: len(row) - columns] for row in rows]
    return [row[-columns:] + blank for row in rows]


def accented_rows(glyphs, glyf, grid, base, accent):
    """The accented capital's pixels over the whole em, top row first."""
    em_rows = grid.row_count(0, grid.columns * grid.pixel)
    capital = raster(glyphs, base, grid, grid.baseline, grid.cap_top)
    bx0, _, bx1, _ = bounds(glyf, base)
    ax0, ay0, ax1, ay1 = bounds(glyf, accent)
    mark = raster(glyphs, accent, grid, ay0, ay1)
    # Centred over the capital, on whole pixels.
    mark = shift(mark, round(((bx0 + bx1) - (ax0 + ax1)) / 2 / grid.pixel))
    blank = [False] * grid.columns
    above_cap = [blank] * grid.row_count(grid.cap_top, grid.columns * grid.pixel)
    below_base = grid.row_count(0, grid.baseline)
    if accent == "cedilla":
        # The capital one row shorter and one row higher; the cedilla below it, reaching
        # down into the descender row as under the face's small ç.
        letter = shortened(capital, len(capital) - 1)
        under = len(mark) - 1
        if under > below_base:
            raise ValueError(f"{accent} does not fit under {base}")
        rows = above_cap + letter + mark + [blank] * (below_base - under)
    else:
        # The capital as tall as the small letters; the accent on top, its top at the top
        # of the capitals, as the face's own accents stand on its small letters.
        letter = shortened(capital, grid.row_count(grid.baseline, grid.x_height))
        gap = len(capital) - len(letter) - len(mark)
        if gap < 0:
            raise ValueError(f"{accent} does not fit over {base}")
        rows = above_cap + mark + [blank] * gap + letter + [blank] * below_base
    assert len(rows) == em_rows
    return rows


def outline(rows, grid):
    """A simple glyph of one rectangle per run of pixels, rows joined where they repeat."""
    runs = {}  # (x0, x1) of a run -> [top row, bottom row] of the rectangle it is growing
    rectangles = []
    for index, row in enumerate(rows + [[False] * grid.columns]):
        current = set()
        column = 0
        while column < len(row):
            if row[column]:
                start = column
                while column < len(row) and row[column]:
                    column += 1
                current.add((start, column))
            column += 1
        for span in list(runs):
            if span not in current:
                rectangles.append((span, runs.pop(span)))
        for span in current:
            runs.setdefault(span, [index, index])[1] = index
    pen = TTGlyphPen(None)
    top_of_em = len(rows) * grid.pixel
    for (x0, x1), (first, last) in sorted(rectangles, key=lambda r: (r[1][0], r[0])):
        left, right = x0 * grid.pixel, x1 * grid.pixel
        top, bottom = top_of_em - first * grid.pixel, top_of_em - (last + 1) * grid.pixel
        # Clockwise, as TrueType draws filled outlines.
        pen.moveTo((left, bottom))
        pen.lineTo((left, top))
        pen.lineTo((right, top))
        pen.lineTo((right, bottom))
        pen.closePath()
    return pen.glyph()


def designs(font):
    """Each accented capital the face has: its glyph name and its pixels."""
    glyf = font["glyf"]
    glyphs = font.getGlyphSet()
    cmap = font.getBestCmap()
    grid = Grid(font)
    result = []
    for code, (base, accent) in CAPITALS.items():
        target = cmap.get(code)
        if target is None or base not in glyf or accent not in glyf:
            continue
        result.append((target, base, accented_rows(glyphs, glyf, grid, base, accent)))
    return grid, result


def is_composed(font):
    glyphs = font.getGlyphSet()
    grid, wanted = designs(font)
    em = grid.columns * grid.pixel
    # Reads a margin of rows above and below the em, where an earlier composition drew.
    margin = 3 * grid.pixel
    for target, _, rows in wanted:
        drawn = raster(glyphs, target, grid, -margin, em + margin)
        blank = [[False] * grid.columns] * 3
        if drawn != blank + rows + blank:
            return False
    return True


def compose(font):
    glyf = font["glyf"]
    grid, wanted = designs(font)
    for target, base, rows in wanted:
        glyf[target] = outline(rows, grid)
        glyf[target].recalcBounds(glyf)
        font["hmtx"][target] = (font["hmtx"][base][0], glyf[target].xMin)
    font["maxp"].recalc(font)


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    path = argv[1]
    font = TTFont(path)
    if is_composed(font):
        return 0
    if "--check" in argv[2:]:
        return 1
    compose(font)
    font.save(path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
