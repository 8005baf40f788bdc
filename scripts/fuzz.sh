#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/) with clang's libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer and runs each for the given seconds (60 by default), starting from
# its seed corpus. New inputs go to build/fuzz/corpus/; an input that crashes, leaks, times out or
# runs out of memory is written into the target's corpus in fuzz/corpus/ (as crash-*, leak-*,
# timeout-*, oom-*) and must stay there once its fault is mended: the test command replays it.
#   scripts/fuzz.sh        # 60 s a target
#   scripts/fuzz.sh 600
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
jobs=${HEXSTACK_JOBS:-4}
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHEXSTACK_FUZZ=ON \
    -DHEXSTACK_TESTS=OFF -DHEXSTACK_BENCH=OFF "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g" >/dev/null
cmake --build build/fuzz -j "$jobs" --target fuzz_targets
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=()
for program in build/fuzz/fuzz/fuzz_*; do
    name=${program##*/fuzz_}
    seeds=fuzz/corpus/$name
    found=build/fuzz/corpus/$name
    mkdir -p "$found"
    echo "fuzz: $name for $seconds s"
    # Inputs up to 8 kB reach every reader's paths; the limits match the replay's 256 MB.
    if ! "$program" -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
        -malloc_limit_mb=256 -artifact_prefix="$seeds/" -print_final_stats=1 "$found" "$seeds" \
        >"build/fuzz/$name.log" 2>&1; then
        failed+=("$name")
        tail -40 "build/fuzz/$name.log"
    fi
done
if [ ${#failed[@]} -ne 0 ]; then
    echo "fuzz: failures in ${failed[*]}; the inputs are in fuzz/corpus/<target>/"
    exit 1
fi
echo "fuzz: no failure in $seconds s a target"
