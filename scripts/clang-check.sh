#!/usr/bin/env bash
# Compiles the whole product with clang and runs every fuzz target once over its seed corpus,
# so that code only gcc accepts fails the tests the day it lands rather than the next fuzzing
# campaign. Plain clang at -O0 without debug information: the check is that clang compiles and
# links every library, the programs and the fuzz harnesses, and that what it built runs.
#
# CLANG_BUILD_DIR (default build-clang) and JOBS are read from the environment.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${CLANG_BUILD_DIR:-build-clang}

CC=${CLANG_CC:-clang} CXX=${CLANG_CXX:-clang++} cmake -S . -B "$build_dir" -G Ninja \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 -DCMAKE_C_FLAGS_DEBUG=-O0 \
    -DLUMORA_BUILD_BENCHMARKS=OFF >/dev/null

# Every library the project declares, the programs that link them all, and the fuzz targets:
# read from what the configure step wrote, so a library added later is compiled here too.
mapfile -t libraries < <(cut -d'|' -f1 "$build_dir/layering-rules.txt")
mapfile -t fuzz_targets < <(grep -v '^$' "$build_dir/fuzz-targets.txt" | cut -d'|' -f1)
if [ ${#libraries[@]} -eq 0 ] || [ ${#fuzz_targets[@]} -eq 0 ]; then
    echo "clang-check: the configure step listed no libraries or no fuzz targets" >&2
    exit 1
fi
cmake --build "$build_dir" --parallel "${JOBS:-$(nproc)}" \
    --target "${libraries[@]}" lumora lumora-thumbnailer "${fuzz_targets[@]}"

export LC_ALL=C.UTF-8
ctest --test-dir "$build_dir" --label-regex '^fuzz$' --output-on-failure \
    --parallel "${JOBS:-$(nproc)}"
