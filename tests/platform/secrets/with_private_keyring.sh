#!/bin/sh
# Runs a test program in a temporary home of its own. "keyring": on a private session bus
# with an unlocked Secret Service keyring; "none": with no session bus at all. The program
# gets the home's path in LUMORA_TEST_HOME, and the home is removed afterwards.
set -u
mode=$1
shift
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -m 700 "$dir/home" "$dir/runtime"
export HOME="$dir/home" XDG_RUNTIME_DIR="$dir/runtime" LUMORA_TEST_HOME="$dir/home"
export XDG_DATA_HOME="$dir/home/.local/share" XDG_CONFIG_HOME="$dir/home/.config"
if [ "$mode" = keyring ]; then
    dbus-run-session -- sh -c \
        'echo | gnome-keyring-daemon --unlock --components=secrets >/dev/null; "$@"' sh "$@"
else
    DBUS_SESSION_BUS_ADDRESS="unix:path=$dir/runtime/no-bus" "$@"
fi
