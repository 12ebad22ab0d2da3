#!/usr/bin/env bash
# Makes the README's two pictures from the program itself, on a virtual display: the document
# window with the example deck open (docs/janela.png), and a slide of the same deck presented
# through a CRT look with its bezel (docs/apresentacao.png). Fails when the program writes
# anything to its output meanwhile. Needs a build (scripts/build.sh); run it again to refresh
# the pictures after the program changes, or give another folder to only check them.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
program=$PWD/$build_dir/src/app/lumora
out=${1:-docs}
[ -x "$program" ] || { echo "readme-pictures: build Lumora first (scripts/build.sh)" >&2; exit 1; }

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
# A home of its own: no remembered documents, settings or keyring of the person running it.
export HOME=$work/home XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/home/.config
export XDG_DATA_HOME=$work/home/.local/share XDG_CACHE_HOME=$work/home/.cache
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export LC_ALL=C.UTF-8

Xvfb -displayfd 3 -screen 0 1440x900x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")

grab() {
    ffmpeg -loglevel error -y -f x11grab -video_size 1440x900 -i "$DISPLAY" -frames:v 1 "$1"
}
# Waits for a window whose title matches and prints its id. Keys and clicks go through the
# X test extension to whatever window is under the pointer (a bare X server gives the focus
# to the window under the pointer), as a person's would.
window() {
    for _ in $(seq 100); do
        if id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) && [ -n "$id" ]; then
            echo "$id"
            return
        fi
        sleep 0.2
    done
    echo "readme-pictures: no window \"$1\"" >&2
    exit 1
}

# The window, with the example deck as the README shows it.
cp docs/exemplo.md "$work/exemplo.md"
"$program" "$work/exemplo.md" >"$work/window.log" 2>&1 &
pids+=($!)
window "^exemplo" >/dev/null
sleep 4
# The diagram slide, chosen in the slide list; the pointer out of the way.
xdotool mousemove 60 140 click 1
xdotool mousemove 1439 899
sleep 3
mkdir -p "$out"
grab "$out/janela.png"
kill "${pids[-1]}"
wait "${pids[-1]}" 2>/dev/null || true

# The show: the same deck under a CRT look with its bezel, at the diagram slide.
look='lumora-visual: {"version":1,"screen":{"chain":[{"id":"5C1E0000-0000-4000-8000-000000000001","effect":"crt","isOn":true,"intensity":1,"settings":{}}],"showBezel":true}}'
sed "2i $look" docs/exemplo.md >"$work/apresentacao.md"
"$program" "$work/apresentacao.md" >"$work/show.log" 2>&1 &
pids+=($!)
window "^apresentacao" >/dev/null
sleep 3
xdotool mousemove 700 450 key ctrl+Return
window "^Apresentação" >/dev/null
sleep 2
xdotool mousemove 1439 899
for _ in 1 2 3 4 5 6; do
    xdotool key Right
    sleep 1
done
sleep 3
grab "$out/apresentacao.png"
xdotool key Escape
sleep 1
# The example deck opens and presents without a word on the program's output.
for log in "$work/window.log" "$work/show.log"; do
    if [ -s "$log" ]; then
        echo "readme-pictures: the program wrote:" >&2
        cat "$log" >&2
        exit 1
    fi
done
echo "readme-pictures: wrote $out/janela.png and $out/apresentacao.png"
