#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer) into build-fuzz/ and runs each one on its seed
# corpus in fuzz/corpus/<target>/.
#
#   tools/fuzz.sh --short     a fixed number of runs per target, a few seconds
#                             each (part of tools/test.sh)
#   tools/fuzz.sh [RUNS]      RUNS executions per target (default 10000000),
#                             shared among parallel jobs; what the runs learn
#                             goes to build-fuzz/corpus/<target>/, findings to
#                             build-fuzz/findings/<target>/
#
# FUZZ_BUILD_DIR names another build directory; FUZZ_JOBS the number of
# parallel jobs of the long runs (default: one per processor).
# A finding fails the script; libFuzzer prints the input and how to rerun it.
set -euo pipefail
source "$(dirname "$0")/failure_reason.sh"
top=$(cd "$(dirname "$0")/.." && pwd)
build="${FUZZ_BUILD_DIR:-$top/build-fuzz}"
short_runs=2000

mode=long
runs=10000000
case "${1:-}" in
    --short) mode=short ;;
    "") ;;
    *) runs=$1 ;;
esac

# The fuzz configuration of CMakePresets.json (clang, FUZZ and SANITIZE).
(cd "$top" && cmake --preset fuzz -B "$build" >/dev/null)
cmake --build "$build" -j"$(nproc)" --target fuzz_targets >/dev/null

targets=()
for source in "$top"/fuzz/*_fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done

failed=()
for target in "${targets[@]}"; do
    seeds="$top/fuzz/corpus/$target"
    findings="$build/findings/$target"
    mkdir -p "$findings"
    if [ "$mode" = short ]; then
        # The seeds, then a fixed count of mutations. libFuzzer adds what it
        # learns to its first corpus folder: a scratch one here, so that the
        # committed seeds stay as they are.
        scratch="$build/short-corpus/$target"
        rm -rf "$scratch"
        mkdir -p "$scratch"
        if "$build/$target" -runs="$short_runs" -seed=1 -artifact_prefix="$findings/" "$scratch" "$seeds" \
               >"$build/$target.log" 2>&1; then
            echo "fuzz $target: $(grep -o 'Done [0-9]* runs' "$build/$target.log" | tail -1)"
        else
            failed+=("$target")
            tail -40 "$build/$target.log" >&2
        fi
    else
        corpus="$build/corpus/$target"
        mkdir -p "$corpus"
        jobs=${FUZZ_JOBS:-$(nproc)}
        # Each job writes its log as fuzz-N.log in the working directory.
        if (cd "$build" && "$build/$target" -runs=$(( (runs + jobs - 1) / jobs )) -jobs="$jobs" \
                -workers="$jobs" -artifact_prefix="$findings/" "$corpus" "$seeds" >"$build/$target.log" 2>&1); then
            done_runs=$(cat "$build"/fuzz-*.log 2>/dev/null | grep -o 'Done [0-9]* runs' |
                        awk '{ n += $2 } END { print n + 0 }')
            echo "fuzz $target: $done_runs executions, no finding"
        else
            failed+=("$target")
            grep -h -A20 "ERROR\|SUMMARY" "$build"/fuzz-*.log "$build/$target.log" 2>/dev/null | sed -n 1,60p >&2
        fi
        rm -f "$build"/fuzz-*.log
    fi
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz findings in: ${failed[*]} (inputs in $build/findings/)" >&2
    exit 1
fi
