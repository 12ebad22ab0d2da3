#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite headless. Tests labelled "xvfb" (OpenGL,
# windows) run under a virtual X display; the rest on Qt's offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
build_dir=${BUILD_DIR:-build}
jobs=${JOBS:-$(nproc)}

status=0
ctest --test-dir "$build_dir" --label-exclude xvfb --output-on-failure --parallel "$jobs" || status=1
if ctest --test-dir "$build_dir" --label-regex xvfb --show-only=json-v1 2>/dev/null \
        | grep -q '"name"'; then
    xvfb-run -a -s "-screen 0 1920x1080x24" \
        ctest --test-dir "$build_dir" --label-regex xvfb --output-on-failure || status=1
fi
exit $status
