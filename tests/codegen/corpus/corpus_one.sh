#!/usr/bin/env bash
# One corpus program both ways: the host build (given, already compiled by
# the host compiler) and the 8086 build (build86.sh, then run86), whose
# outputs must be the same bytes.
# Usage: corpus_one.sh PROGRAM.cpp HOST-EXECUTABLE [--known-gap]
# Environment: IR86, RUN86 (paths); CORPUS_LIMIT (run86's instruction bound).
#
# Exit status: 0 when both agree, 1 with the reason otherwise. With
# --known-gap (a program listed in known_gaps.txt, whose test is expected to
# fail) the sense turns: 1 while the 8086 side still fails, 0 when the gap
# is gone, and 0 as well when the host side itself fails, since then the
# test could no longer tell a gap from a fault.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ $# -ge 2 ] || { echo "usage: corpus_one.sh PROGRAM.cpp HOST-EXECUTABLE [--known-gap]" >&2; exit 2; }
program=$1
host=$2
mode=${3:-}
name=$(basename "$program" .cpp)
: "${IR86:?IR86 must name ir86}" "${RUN86:?RUN86 must name run86}"
work=$(mktemp -d) || { echo "$name: no temporary folder"; exit 1; }
trap 'rm -rf "$work"' EXIT

# A failure of the 8086 side: the expected outcome of a known gap.
Gap() {
    echo "$name: $1"
    if [ "$mode" = --known-gap ]; then
        listed=$(sed -n "s/^$name (\(.*\))\$/\1/p" "$here/known_gaps.txt")
        [ -z "${2:-}" ] || [ "$2" = "$listed" ] ||
            echo "$name: (known_gaps.txt still gives: $listed)"
    fi
    exit 1
}
# A failure that is no gap of ir86's.
Broken() {
    echo "$name: $1"
    [ "$mode" = --known-gap ] && echo "$name: the known gap's test cannot judge ir86 while this fails"
    [ "$mode" = --known-gap ] && exit 0
    exit 1
}

"$host" >"$work/host.out" 2>"$work/host.err"
status=$?
[ $status -eq 0 ] || Broken "the host build exited with status $status: $(head -c 300 "$work/host.err")"
[ "$(wc -l <"$work/host.out")" -eq 1 ] ||
    Broken "the host build printed $(wc -l <"$work/host.out") lines, not one: $(head -c 300 "$work/host.out")"

# A program that uses float needs the soft-float helpers; they are kept, since
# the calls to them appear only once ir86 has lowered the float operations.
extra=()
if grep -qw float "$program"; then
    extra+=("$here/../../../platform/dos/soft_float.cpp")
    helpers=$("$IR86" --helpers) || Broken "ir86 --helpers failed"
    for helper in $(awk '$2 == "soft-float" {print $1}' <<<"$helpers"); do
        extra+=(--keep "$helper")
    done
fi
if ! "$here/../build86.sh" -o "$work/program.com" --entry main "${extra[@]}" "$program" \
        >"$work/build.log" 2>&1; then
    reason=$(grep -m1 '^ir86: ' "$work/build.log")
    [ -n "$reason" ] || reason=$(grep -m1 -i 'error' "$work/build.log")
    [ -n "$reason" ] || reason=$(head -n1 "$work/build.log")
    Gap "the 8086 build failed: $reason" "$reason"
fi

"$RUN86" --limit "${CORPUS_LIMIT:-50000000}" "$work/program.com" >"$work/ours.out" 2>"$work/run.log"
status=$?
[ $status -eq 0 ] || Gap "the 8086 run ended with status $status: $(head -c 300 "$work/run.log")"
cmp -s "$work/host.out" "$work/ours.out" ||
    Gap "the outputs differ: host '$(head -c 200 "$work/host.out")', 8086 '$(head -c 200 "$work/ours.out")'"

cat "$work/ours.out"
if [ "$mode" = --known-gap ]; then
    echo "$name: now builds and agrees with the host; its line in known_gaps.txt can go"
fi
exit 0
