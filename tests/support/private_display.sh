# Sourced by the window tests that run the program itself: a virtual display and a session of
# their own under the folder "$home", so that no other test's windows, settings or running
# Lumora are seen. Sets "display" to the display server's process and exports DISPLAY, HOME
# and the XDG folders.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3> "$home/display" 2> /dev/null &
display=$!
for _ in $(seq 1 50); do
    [ -s "$home/display" ] && break
    sleep 0.1
done
export DISPLAY=:$(cat "$home/display")
mkdir -m 700 "$home/runtime"
export HOME=$home XDG_RUNTIME_DIR=$home/runtime XDG_CONFIG_HOME=$home/config \
       XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache
