#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite headless. Tests labelled "xvfb" (OpenGL,
# windows) run under a virtual X display; the rest on Qt's offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
build_dir=${BUILD_DIR:-build}
jobs=${JOBS:-$(nproc)}

# Every test runs in the same locale, and leak checking (sanitizer builds) ignores the
# caches system libraries keep until exit. Set here: test discovery keeps only one item of a
# list-valued test property.
export LC_ALL=C.UTF-8
export LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan.supp"

status=0
# clang compiles the whole product as well, so that code only gcc accepts fails the day it
# lands rather than at the next fuzzing campaign.
if ! scripts/clang-check.sh; then
    echo "test: the product does not build with clang, or a fuzz target failed on its seeds" >&2
    status=1
fi
ctest --test-dir "$build_dir" --label-exclude xvfb --output-on-failure --parallel "$jobs" || status=1
# The README's pictures come from the program itself: making them again, aside from docs/,
# checks that the window opens the README's example deck and presents it without a warning.
pictures=$(mktemp -d)
if ! scripts/readme-pictures.sh "$pictures"; then
    echo "test: the README's pictures could not be made" >&2
    status=1
fi
rm -rf "$pictures"
# Counted without an early-closing pipe: under pipefail, grep -q stopping first would make
# the listing fail and skip these tests.
xvfb_tests=$(ctest --test-dir "$build_dir" --label-regex xvfb -N 2>/dev/null \
    | sed -n 's/^Total Tests: //p')
if [ "${xvfb_tests:-0}" -gt 0 ]; then
    xvfb-run -a -s "-screen 0 1920x1080x24" \
        ctest --test-dir "$build_dir" --label-regex xvfb --output-on-failure || status=1
fi
exit $status
