#!/usr/bin/env bash
# Run under an X display: the program started with a package opens its window; a second
# start with the same package hands it to the first, which keeps one window, and exits 0.
# Usage: single_instance_test.sh <lumora program>
set -euo pipefail
program=$1
home=$(mktemp -d)
trap 'kill "$first" 2> /dev/null || true; wait "$first" 2> /dev/null || true; rm -rf "$home"' EXIT
mkdir -m 700 "$home/runtime"
export HOME=$home XDG_RUNTIME_DIR=$home/runtime XDG_CONFIG_HOME=$home/config \
       XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache
package=$home/Palestra.lumora
mkdir "$package"
printf '# Capa\n\n---\n\n# Segundo\n' > "$package/presentation.md"

"$program" "$package" &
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

timeout 20 "$program" "$package"
kill -0 "$first" || { echo "o primeiro Lumora terminou"; exit 1; }
echo "segunda abertura entregue à primeira"
