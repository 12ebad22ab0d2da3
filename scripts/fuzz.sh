#!/usr/bin/env bash
# Runs a fuzzing campaign: each fuzz target for MINUTES minutes on a copy of its seed corpus,
# one target after the other. The build must be configured with LUMORA_FUZZ=ON and clang;
# this script configures and builds it when the build folder has no fuzz targets yet.
#
#   scripts/fuzz.sh MINUTES [TARGET_REGEX]
#
# BUILD_DIR (default build-fuzz) and JOBS (build jobs) are read from the environment. Each
# target works in <build>/fuzz-runs/<target>/: corpus/ (the seed corpus copied, then grown by
# the run) and crashes/ (inputs that crashed, leaked or timed out, with the run's log beside
# them). The seed corpus in the source tree is never written. Exits non-zero when any target
# found a crash.
set -euo pipefail
cd "$(dirname "$0")/.."

minutes=${1:?"usage: scripts/fuzz.sh MINUTES [TARGET_REGEX]"}
pattern=${2:-.}
if ! [[ "$minutes" =~ ^[0-9]+([.][0-9]+)?$ ]]; then
    echo "fuzz: MINUTES must be a number, not \"$minutes\"" >&2
    exit 2
fi
build_dir=${BUILD_DIR:-build-fuzz}
# The compiler, the sanitizer runtimes and the resources some targets read (fonts, the formula
# typesetter) come with the setup, which does nothing when all is there.
scripts/setup.sh
seconds=$(awk -v m="$minutes" 'BEGIN { s = int(m * 60 + 0.5); print (s < 1 ? 1 : s) }')

if [ ! -f "$build_dir/fuzz-targets.txt" ] || ! grep -q 'LUMORA_FUZZ:BOOL=ON' "$build_dir/CMakeCache.txt" 2>/dev/null; then
    # -O1 with line tables only, as the sanitizers advise: symbolized stacks, and a build of
    # the whole instrumented tree lighter to compile than -O2 -g.
    CC=${CC:-clang} CXX=${CXX:-clang++} cmake -S . -B "$build_dir" -G Ninja \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMORA_FUZZ=ON -DLUMORA_BUILD_BENCHMARKS=OFF \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
        -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" >/dev/null
fi
mapfile -t targets < <(grep -E "^[^|]*(${pattern})[^|]*\|" "$build_dir/fuzz-targets.txt" | sort)
if [ ${#targets[@]} -eq 0 ]; then
    echo "fuzz: no fuzz target matches \"$pattern\"" >&2
    exit 2
fi
names=()
for line in "${targets[@]}"; do
    names+=("${line%%|*}")
done
cmake --build "$build_dir" --parallel "${JOBS:-$(nproc)}" --target "${names[@]}"

# Leaks in the system libraries' caches are not the product's (as in scripts/test.sh).
export LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan.supp"
export QT_QPA_PLATFORM=offscreen
export LC_ALL=C.UTF-8

failed=()
for line in "${targets[@]}"; do
    IFS='|' read -r name program seeds <<<"$line"
    run="$build_dir/fuzz-runs/$name"
    rm -rf "$run/corpus"
    mkdir -p "$run/corpus" "$run/crashes"
    cp -R "$seeds/." "$run/corpus/"
    echo "fuzz: $name for $seconds s on $(find "$run/corpus" -type f | wc -l) seed(s)"
    if "$program" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$run/crashes/" "$run/corpus" >"$run/crashes/log.txt" 2>&1; then
        tail -n 12 "$run/crashes/log.txt" | grep -E '^(stat::number_of_executed_units|#[0-9]+ +DONE)' || true
    else
        echo "fuzz: $name FAILED, see $run/crashes/" >&2
        failed+=("$name")
    fi
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz: crashes in ${failed[*]}" >&2
    exit 1
fi
echo "fuzz: ${#targets[@]} target(s), no crash"
