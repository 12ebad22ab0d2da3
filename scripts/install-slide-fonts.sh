#!/usr/bin/env bash
# Copies the slide fonts into resources/Web/fonts/, where the renderer registers them:
# Press Start 2P and Pixelify Sans from the npm @fontsource packages (WOFF2, which Qt loads
# through FreeType) and JetBrains Mono from Debian's fonts-jetbrains-mono. Run after
# `npm install`; copies only what is missing or older than its source. The title face's
# accented capitals are then rebuilt as full capitals with their accents, and its ascent and
# descent raised to hold them (compose-accented-capitals.py), and the faces that draw text
# exactly as typed are derived.
set -euo pipefail
cd "$(dirname "$0")/.."

target=resources/Web/fonts
mkdir -p "$target"
fontsource=node_modules/@fontsource
jetbrains=/usr/share/fonts/truetype/jetbrains-mono

copy() {
    local source=$1 name=$2
    if [ ! -f "$source" ]; then
        echo "install-slide-fonts: missing $source" >&2
        return 1
    fi
    if [ ! -f "$target/$name" ] || [ "$source" -nt "$target/$name" ]; then
        cp "$source" "$target/$name"
    fi
}

copy "$fontsource/press-start-2p/files/press-start-2p-latin-400-normal.woff2" PressStart2P-Regular.woff2
copy "$fontsource/pixelify-sans/files/pixelify-sans-latin-400-normal.woff2" PixelifySans-VariableFont_wght.woff2
for face in Regular Bold Italic BoldItalic; do
    copy "$jetbrains/JetBrainsMono-$face.ttf" "JetBrainsMono-$face.ttf"
done
# Leaves a face already composed alone.
scripts/compose-accented-capitals.py "$target/PressStart2P-Regular.woff2"

# Diagram labels (Inter) and the Markdown source (JetBrains Mono) are drawn as typed: in
# copies of those faces without the substitutions that turn "3x4" into "3×4" or "->" into an
# arrow (derive-literal-face.py).
inter=/usr/share/fonts/opentype/inter
for face in Regular Medium SemiBold Bold Italic MediumItalic SemiBoldItalic BoldItalic; do
    scripts/derive-literal-face.py "$inter/Inter-$face.otf" "$target/InterLiteral-$face.otf" \
        "Inter Literal"
done
for face in Regular Bold Italic BoldItalic; do
    scripts/derive-literal-face.py "$jetbrains/JetBrainsMono-$face.ttf" \
        "$target/JetBrainsMonoLiteral-$face.ttf" "JetBrains Mono Literal"
done
