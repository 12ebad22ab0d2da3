#!/usr/bin/env bash
# Sets up, builds and starts Lumora. Arguments are passed to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
exec "${BUILD_DIR:-build}/src/app/lumora" "$@"
