#!/usr/bin/env bash
# The short Csmith run of the test suite: a fixed list of seeds, in
# parallel, each through csmith_one.sh. Fails on any mismatch and on any
# program of ours that does not build or run; programs the reference
# cannot run are skipped. The seeds in known_gaps.txt (programs ours cannot
# build or run yet, for a reason named there) are left out; with
# --known-gaps, only they run (a test expected to fail until they pass).
# Usage: csmith_short.sh WORK [--known-gaps]   (environment as for csmith_one.sh)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$1
rm -rf "$work"
mkdir -p "$work"
gaps=$(awk '/^[0-9]/ { print $1 }' "$here/known_gaps.txt")
if [ "${2:-}" = --known-gaps ]; then
    seeds=$gaps
else
    seeds=$(grep -v '^#' "$here/short_seeds.txt" | grep -vxF -f <(echo "$gaps"))
fi
jobs=${CSMITH_JOBS:-6}
printf '%s\n' $seeds | xargs -P "$jobs" -I{} "$here/csmith_one.sh" "$work/{}" {} >"$work/summary.txt"
sort -n "$work/summary.txt"
tried=$(grep -vc ' skipped ' "$work/summary.txt")
skipped=$(grep -c ' skipped ' "$work/summary.txt")
bad=$(grep -cE ' (mismatch|failed) ' "$work/summary.txt")
echo "programs compared: $tried, skipped (reference without a result): $skipped, mismatches or failures: $bad"
if [ "${2:-}" = --known-gaps ]; then
    # Expected to fail: it passes (and so fails as a test) only to say which
    # known gaps are gone.
    fixed=$(awk '$2 == "same" { printf "%s ", $1 }' "$work/summary.txt")
    [ -n "$fixed" ] || exit 1
    echo "known gaps that now agree (their lines in known_gaps.txt can go): $fixed"
    exit 0
fi
[ "$bad" -eq 0 ]
