#!/usr/bin/python3
"""Gives a pixel title face real accented capitals, and lines with room for them.

Press Start 2P draws its accented capitals (Á, É, Ó, Ç, ...) squeezed to the height of its
small letters, and in this face O and o are one shape: a title in capitals reads
"HISTóRIA". This rebuilds every accented capital the face has as its full capital with the
face's own accent one clear pixel row above it (the ring of Å closed by the apex of the
A), and Ç as the full C with the face's cedilla below it.

Those accents stand above the face's em and the cedilla below it, so the face's vertical
metrics are raised to hold them: ascent and descent reach half a pixel row beyond the
highest accent and the lowest cedilla, and no line gap. Lines set at the face's own height
(ascent + descent) then keep a whole pixel row clear between the ink of one line and the
next, and every output that uses the face (the stage, the PDF, the video, the HTML page)
reads the same room from the same file.

Usage: compose-accented-capitals.py FONT [--check]
Rewrites FONT in place; a face already composed this way is left alone. With --check,
only tells (exit status 1) whether FONT still needs composing.
"""

import sys

from fontTools.ttLib import TTFont
from fontTools.ttLib.tables._g_l_y_f import Glyph, GlyphComponent

# Accented capital: base capital, accent glyph. Names as the face's own glyph names.
CAPITALS = {
    0x00C0: ("A", "grave"),
    0x00C1: ("A", "acute"),
    0x00C2: ("A", "circumflex"),
    0x00C3: ("A", "tilde"),
    0x00C4: ("A", "dieresis"),
    0x00C5: ("A", "ring"),
    0x00C7: ("C", "cedilla"),
    0x00C8: ("E", "grave"),
    0x00C9: ("E", "acute"),
    0x00CA: ("E", "circumflex"),
    0x00CB: ("E", "dieresis"),
    0x00CC: ("I", "grave"),
    0x00CD: ("I", "acute"),
    0x00CE: ("I", "circumflex"),
    0x00CF: ("I", "dieresis"),
    0x00D1: ("N", "tilde"),
    0x00D2: ("O", "grave"),
    0x00D3: ("O", "acute"),
    0x00D4: ("O", "circumflex"),
    0x00D5: ("O", "tilde"),
    0x00D6: ("O", "dieresis"),
    0x00D9: ("U", "grave"),
    0x00DA: ("U", "acute"),
    0x00DB: ("U", "circumflex"),
    0x00DC: ("U", "dieresis"),
    0x00DD: ("Y", "acute"),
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


def designs(font):
    """Each accented capital the face has: its glyph name, base capital and the accent's
    offset from where the face draws the accent alone."""
    glyf = font["glyf"]
    cmap = font.getBestCmap()
    # One pixel of the face: the height of its one-row dieresis.
    pixel = bounds(glyf, "dieresis")[3] - bounds(glyf, "dieresis")[1]
    result = []
    for code, (base, accent) in CAPITALS.items():
        target = cmap.get(code)
        if target is None or base not in glyf or accent not in glyf:
            continue
        bx0, by0, bx1, by1 = bounds(glyf, base)
        ax0, ay0, ax1, ay1 = bounds(glyf, accent)
        # Centred over the capital, on whole pixels.
        dx = round(((bx0 + bx1) - (ax0 + ax1)) / 2 / pixel) * pixel
        if accent == "cedilla":
            # Hangs from the bottom of the capital.
            dy = by0 - ay1
        elif accent == "ring":
            # Sits on the capital, the apex of the A closing the ring.
            dy = by1 - pixel - ay0
        else:
            # One clear pixel row above the capital's top.
            dy = by1 + pixel - ay0
        result.append((target, base, accent, dx, dy))
    return pixel, result


def metrics(font, pixel):
    """Ascent and descent that hold every letter's ink with half a pixel row to spare."""
    glyf = font["glyf"]
    cmap = font.getBestCmap()
    top, bottom = 0, 0
    for code, name in cmap.items():
        if chr(code).isalpha() or chr(code) in ",;.:!?":
            _, y0, _, y1 = bounds(glyf, name)
            top, bottom = max(top, y1), min(bottom, y0)
    half = pixel // 2
    return top + (pixel - half), -bottom + half


def vertical_metrics(font):
    hhea, os2 = font["hhea"], font["OS/2"]
    return (hhea.ascent, -hhea.descent, hhea.lineGap, os2.sTypoAscender, -os2.sTypoDescender,
            os2.sTypoLineGap, os2.usWinAscent, os2.usWinDescent)


def is_composed(font):
    glyf = font["glyf"]
    pixel, wanted = designs(font)
    for target, base, accent, dx, dy in wanted:
        glyph = glyf[target]
        if not glyph.isComposite():
            return False
        parts = [(c.glyphName, c.x, c.y) for c in glyph.components]
        if parts != [(base, 0, 0), (accent, dx, dy)]:
            return False
    ascent, descent = metrics(font, pixel)
    return vertical_metrics(font) == (ascent, descent, 0, ascent, descent, 0, ascent, descent)


def compose(font):
    glyf = font["glyf"]
    pixel, wanted = designs(font)
    for target, base, accent, dx, dy in wanted:
        glyph = Glyph()
        glyph.numberOfContours = -1
        glyph.components = [component(base, 0, 0), component(accent, dx, dy)]
        glyf[target] = glyph
        glyf[target].recalcBounds(glyf)
        font["hmtx"][target] = (font["hmtx"][base][0], glyf[target].xMin)
    font["maxp"].recalc(font)
    ascent, descent = metrics(font, pixel)
    hhea, os2 = font["hhea"], font["OS/2"]
    hhea.ascent, hhea.descent, hhea.lineGap = ascent, -descent, 0
    os2.sTypoAscender, os2.sTypoDescender, os2.sTypoLineGap = ascent, -descent, 0
    os2.usWinAscent, os2.usWinDescent = ascent, descent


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
