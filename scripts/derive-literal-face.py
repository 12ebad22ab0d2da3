#!/usr/bin/python3
"""Derives a face that draws every character as itself, under a family name of its own.

Inter turns "3x4" into "3×4" and "->" into an arrow, and JetBrains Mono draws "->", "0x03"
and "!=" as ligatures: their contextual alternates and ligatures are on by default, and Qt
6.4 cannot switch font features off. Diagram labels and the Markdown source must show what
the author typed, so they are drawn in a copy of the face whose default-on substitution
features ("calt", "liga", "clig") hold no lookups. Every other feature (accents composed by
"ccmp", local forms, kerning) stays as it is.

The copy is named FAMILY (for example "Inter Literal"), so it never stands in for the
original face the slides use.

Usage: derive-literal-face.py SOURCE TARGET FAMILY
Writes TARGET; does nothing when TARGET is already newer than SOURCE.
"""

import os
import sys

from fontTools.ttLib import TTFont

# Substitutions applied unless asked not to, which change the characters a reader sees.
DEFAULT_SUBSTITUTIONS = {"calt", "liga", "clig"}


def drop_substitutions(font):
    if "GSUB" not in font:
        return
    features = font["GSUB"].table.FeatureList
    if features is None:
        return
    for record in features.FeatureRecord:
        if record.FeatureTag in DEFAULT_SUBSTITUTIONS:
            record.Feature.LookupListIndex = []
            record.Feature.LookupCount = 0


def rename(font, family):
    names = font["name"]
    old = names.getDebugName(16) or names.getDebugName(1)
    old_compact = old.replace(" ", "")
    new_compact = family.replace(" ", "")
    for record in names.names:
        if record.nameID in (1, 3, 4, 16, 18, 21):
            text = record.toUnicode()
            if old in text:
                record.string = text.replace(old, family)
        elif record.nameID == 6:
            record.string = record.toUnicode().replace(old_compact, new_compact)
    if "CFF " in font:
        cff = font["CFF "].cff
        cff.fontNames = [name.replace(old_compact, new_compact) for name in cff.fontNames]
        top = cff.topDictIndex[0]
        for key in ("FamilyName", "FullName"):
            value = getattr(top, key, None)
            if value:
                setattr(top, key, value.replace(old, family))


def main():
    if len(sys.argv) != 4:
        print(__doc__.strip().splitlines()[-2], file=sys.stderr)
        return 2
    source, target, family = sys.argv[1:]
    if os.path.exists(target) and os.path.getmtime(target) >= os.path.getmtime(source):
        return 0
    font = TTFont(source)
    drop_substitutions(font)
    rename(font, family)
    partial = target + ".partial"
    font.save(partial)
    os.replace(partial, target)
    return 0


if __name__ == "__main__":
    sys.exit(main())
