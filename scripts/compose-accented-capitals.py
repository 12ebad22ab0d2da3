#!/usr/bin/python3
"""Gives a pixel title face real accented capitals.

Press Start 2P draws its accented capitals (Á, É, Í, Ç, ...) squeezed into the height of a
capital, the same shapes as its small letters: a title in capitals reads "FOTOSSíNTESE".
This rebuilds each accented capital of Portuguese as its full base capital with the
face's own accent above it (the cedilla below), so that every output that uses the face
(the stage, the PDF, the video, the HTML page) shows a capital.

Usage: compose-accented-capitals.py FONT [--check]
Rewrites FONT in place; a face already composed is left alone. With --check, only tells
(exit status 1) whether FONT still needs composing.
"""

import sys

from fontTools.ttLib import TTFont
from fontTools.ttLib.tables._g_l_y_f import Glyph, GlyphComponent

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


def bounds(glyf, name):
    glyph = glyf[name]
    glyph.recalcBounds(glyf)
    return glyph.xMin, glyph.yMin, glyph.xMax, glyph.yMax


def component(name, x, y):
    part = GlyphComponent()
    part.glyphName = name
    part.x = x
    part.y = y
    part.flags = 0x4  # ROUND_XY_TO_GRID
    return part


def is_composed(font):
    glyf = font["glyf"]
    cmap = font.getBestCmap()
    return all(glyf[cmap[code]].isComposite() for code in CAPITALS if code in cmap)


def compose(font):
    glyf = font["glyf"]
    cmap = font.getBestCmap()
    # One pixel of the face: the height of its one-row dieresis.
    pixel = bounds(glyf, "dieresis")[3] - bounds(glyf, "dieresis")[1]
    for code, (base, accent) in CAPITALS.items():
        target = cmap.get(code)
        if target is None or base not in glyf or accent not in glyf:
            continue
        bx0, by0, bx1, by1 = bounds(glyf, base)
        ax0, ay0, ax1, ay1 = bounds(glyf, accent)
        dx = round(((bx0 + bx1) - (ax0 + ax1)) / 2 / pixel) * pixel
        if accent == "cedilla":
            # Hangs from the bottom of the capital.
            dy = by0 - ay1
        else:
            # Sits on the capital, one pixel above it, as the face's small letters have it.
            dy = by1 + pixel - ay0
        glyph = Glyph()
        glyph.numberOfContours = -1
        glyph.components = [component(base, 0, 0), component(accent, dx, dy)]
        glyf[target] = glyph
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
