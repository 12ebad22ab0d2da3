#!/usr/bin/env bash
# On a display of its own (a capture of the screen must not see other tests' windows): the
# program started with a deck opens its window; a second start hands its file to the first
# and exits 0. A start with another deck opens a second window, and what the display shows
# (a capture of the root window) is still the windows, not a black screen.
# Usage: single_instance_test.sh <lumora program>
set -euo pipefail
program=$1
home=$(mktemp -d)
first='' display=''
trap 'kill $first $display 2> /dev/null || true; wait 2> /dev/null || true; rm -rf "$home"' EXIT
source "$(dirname "$0")/../support/private_display.sh"
deck=$home/palestra.md
printf '# Capa\n\n---\n\n# Segundo\n' > "$deck"

"$program" "$deck" &
first=$!
socket=$XDG_RUNTIME_DIR/lumora-$(id -u).socket
for _ in $(seq 1 200); do
    [ -S "$socket" ] && break
    sleep 0.1
done
[ -S "$socket" ] || { echo "o primeiro Lumora não abriu seu canal"; exit 1; }
# The socket is the user's alone.
[ "$(stat -c %a "$socket")" = 700 ] || [ "$(stat -c %a "$socket")" = 600 ] ||
    { echo "permissões do canal: $(stat -c %a "$socket")"; exit 1; }

timeout 20 "$program" "$deck"
kill -0 "$first" || { echo "o primeiro Lumora terminou"; exit 1; }
echo "segunda abertura entregue à primeira"

printf '# Outro\n\nTexto\n' > "$home/outro.md"
timeout 20 "$program" "$home/outro.md"
sleep 3
xwd -root -silent -out "$home/screen.xwd"
# The share of lit pixels where the windows are; a black capture has none.
lit=$(ffmpeg -loglevel error -i "$home/screen.xwd" -vf "crop=800:600:100:100" -f rawvideo \
    -pix_fmt gray - | python3 -c 'import sys; d = sys.stdin.buffer.read(); print(sum(b > 24 for b in d) * 1000 // len(d))')
[ "$lit" -gt 20 ] || { echo "a tela ficou preta com duas janelas ($lit‰ de pontos acesos)"; exit 1; }
echo "duas janelas visíveis ($lit‰ de pontos acesos)"
