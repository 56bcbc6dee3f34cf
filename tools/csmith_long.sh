#!/usr/bin/env bash
# A longer Csmith run than the suite's: N random programs against the AVR
# reference. Every mismatch (and every program of ours that stops with a
# fault, or on which ir86 crashes) is kept, reduced with C-Reduce and written
# as a regression test under tests/codegen/csmith/regressions/, which the
# suite then runs.
# Usage: tools/csmith_long.sh N [BUILD-DIR]
# Environment: CSMITH_JOBS (parallel runs, default 6), CSMITH_LONG_WORK
# (default BUILD-DIR/csmith_long), CSMITH_REDUCE=0 to keep without reducing,
# CSMITH_REDUCE_SECONDS (the longest one reduction may take, default 1800).
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
count=${1:?usage: csmith_long.sh N [BUILD-DIR]}
build=${2:-$top/build}
bench=$top/tests/codegen/csmith
export IR86=${IR86:-$build/codegen/ir86} RUN86=${RUN86:-$build/run86}
for tool in "$IR86" "$RUN86"; do
    [ -x "$tool" ] || { echo "csmith_long.sh: $tool is not built" >&2; exit 2; }
done
if ! command -v creduce >/dev/null; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends creduce
fi
work=${CSMITH_LONG_WORK:-$build/csmith_long}
jobs=${CSMITH_JOBS:-6}
mkdir -p "$work/runs" "$work/kept" "$bench/regressions"

# Seeds from the clock and the process, written down so that a run can be repeated.
first=$(( $(date +%s) % 1000000 * 1000 + $$ % 1000 ))
seq "$first" $((first + count - 1)) >"$work/seeds.txt"
echo "seeds $first to $((first + count - 1))"
xargs -P "$jobs" -I{} "$bench/csmith_one.sh" "$work/runs/{}" {} <"$work/seeds.txt" \
    >"$work/summary.txt"

tried=$(grep -vc ' skipped ' "$work/summary.txt")
skipped=$(grep -c ' skipped ' "$work/summary.txt")
mismatches=$(grep -cE ' (mismatch|failed run)' "$work/summary.txt")
refused=$(grep -c ' failed build' "$work/summary.txt")
grep -E ' (mismatch|failed)' "$work/summary.txt" | sort -n

# What is reduced: a wrong checksum, a run that stops, and a crash of ir86
# (a refusal is no miscompile, and says which instruction already).
reduced=0
while read -r seed verdict; do
    case $verdict in
        mismatch*) kind=' mismatch ' ;;
        "failed run"*) kind=' failed run' ;;
        *) kind='Segmentation fault|Aborted|core dumped' ;;
    esac
    cp "$work/runs/$seed/program.c" "$work/kept/$seed.c"
    [ "${CSMITH_REDUCE:-1}" = 1 ] || continue
    folder="$work/reduce/$seed"
    rm -rf "$folder"
    mkdir -p "$folder"
    cp "$work/runs/$seed/program.c" "$folder/case.c"
    {
        echo '#!/usr/bin/env bash'
        echo "export CASE=case.c KIND='$kind' IR86='$IR86' RUN86='$RUN86'"
        [ -z "${CXX86:-}" ] || echo "export CXX86='$CXX86'"
        echo "exec '$bench/interesting.sh'"
    } >"$folder/test.sh"
    chmod +x "$folder/test.sh"
    if ! (cd "$folder" && ./test.sh); then
        echo "seed $seed: the unreduced program does not pass the reduction's own test; kept unreduced"
        continue
    fi
    echo "seed $seed: reducing ($verdict)"
    # C-Reduce keeps its best so far in case.c, so a reduction cut short still helps.
    (cd "$folder" && timeout "${CSMITH_REDUCE_SECONDS:-1800}" creduce --n "$jobs" ./test.sh case.c \
        >creduce.log 2>&1)
    {
        echo "/* Csmith seed $seed, reduced: $verdict */"
        cat "$folder/case.c"
    } >"$bench/regressions/seed_$seed.c"
    reduced=$((reduced + 1))
    echo "seed $seed: written to tests/codegen/csmith/regressions/seed_$seed.c (until ir86" \
         "is fixed, list seed_$seed in tests/codegen/csmith/known_gaps.txt)"
done < <(grep -E ' (mismatch|failed run|failed build: .*(Segmentation fault|Aborted|core dumped))' \
    "$work/summary.txt" | cut -c1-160)

echo "programs tried: $tried, skipped (reference without a result): $skipped," \
     "mismatches: $mismatches, refused by ir86: $refused, reduced: $reduced"
[ "$mismatches" -eq 0 ]
