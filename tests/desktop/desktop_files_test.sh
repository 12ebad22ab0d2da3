#!/usr/bin/env bash
# The desktop files are valid, and a private data folder holding them makes the desktop know
# the ".lumora" type, the program that opens it, and its icon in every size.
# Usage: desktop_files_test.sh <source folder> <build folder>
set -euo pipefail
source_dir=$1
build_dir=$2
desktop=$source_dir/desktop
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

desktop-file-validate "$desktop/studio.vellmark.lumora.desktop"
xmllint --noout "$desktop/studio.vellmark.lumora.xml"
grep -qx 'Exec=lumora-thumbnailer -s %s %i %o' "$desktop/studio.vellmark.lumora.thumbnailer"
grep -qx 'MimeType=application/x-lumora-document;' "$desktop/studio.vellmark.lumora.thumbnailer"

mkdir -p "$data/mime/packages" "$data/applications"
cp "$desktop/studio.vellmark.lumora.xml" "$data/mime/packages/"
cp "$desktop/studio.vellmark.lumora.desktop" "$data/applications/"
update-mime-database "$data/mime" 2> /dev/null
export XDG_DATA_HOME=$data XDG_DATA_DIRS=/usr/share XDG_CONFIG_HOME=$data/config
# The entry is shown only where its program is found.
export PATH=$build_dir/src/app:$PATH
# An empty file is taken for text whatever its name: give it content.
echo conteúdo > "$data/Palestra.lumora"
type=$(gio info -a standard::content-type "$data/Palestra.lumora" | sed -n 's/.*standard::content-type: //p')
[ "$type" = application/x-lumora-document ] || { echo "tipo: $type"; exit 1; }
# The desktop accepts the entry as the type's handler and names it as the default.
gio mime application/x-lumora-document studio.vellmark.lumora.desktop > /dev/null
# Read whole: under pipefail a grep -q closing the pipe early can fail the listing.
gio mime application/x-lumora-document | grep 'Default application.*studio.vellmark.lumora.desktop' > /dev/null


for size in 16 24 32 48 64 128 256 512; do
    png=$build_dir/desktop/icons/${size}x${size}/studio.vellmark.lumora.png
    # Width and height from the PNG header.
    dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
    [ "$dims" = "${size}x${size}" ] || { echo "$png: $dims"; exit 1; }
done
echo "arquivos da área de trabalho válidos"
