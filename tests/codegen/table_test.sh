#!/usr/bin/env bash
# One function table both ways: the 8086 build through build86.sh, run in
# run86, its output checked by the host build of the same table.
# Usage: table_test.sh TABLE HOST-CHECKER [--known-gaps]
# Environment: IR86, RUN86.
#
# A function that cannot be built for the 8086 (ir86 refuses it, or nasm
# rejects what ir86 wrote for it), or in which the 8086 run stops, is named,
# left out, and the rest of the table runs; the test fails all the same. The functions listed for the
# table in known_gaps.txt are left out from the start; with --known-gaps,
# only they run (a test expected to fail until ir86 handles them).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
table=$1
checker=$2
mode=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

gaps=$(awk -v t="$table" '$1 == t { printf "%s%s", sep, $2; sep = "," }' \
    "$here/table/known_gaps.txt")
excluded="" chosen=""
if [ "$mode" = --known-gaps ]; then
    [ -n "$gaps" ] || { echo "no known gaps in the $table table"; exit 1; }
    chosen=$gaps
else
    excluded=$gaps
fi

keep=()
extra=()
if [ "$table" = float ]; then
    # The soft-float helpers, compiled the way the programs get them; kept,
    # since the calls to them appear only when ir86 lowers the float operations.
    extra+=("$top/platform/dos/soft_float.cpp")
    if ! helpers=$("$IR86" --helpers); then
        echo "ir86 --helpers failed, so the soft-float helpers to keep are not known"
        exit 1
    fi
    while read -r helper library; do
        [ "$library" != soft-float ] || keep+=(--keep "$helper")
    done <<<"$helpers"
fi
if [ "$table" = aggregates ]; then
    # Kept as if assembly called them, so that these calls take the external
    # convention (the others are the module's own, with ir86's convention).
    for function in SwapPair StepMixed Reverse LargeAndScalars EightArguments; do
        keep+=(--keep "$function")
    done
fi
names=$("$checker" --list)

# The table's functions that a failed build names: ir86's refusals, and the
# function around each line of generated code that nasm rejects.
Refused() {
    local log=$1 asm=$2
    {
        sed -n 's/^ir86: \([^:]*\): cannot translate.*/\1/p' "$log"
        # An undefined symbol makes nasm misjudge the jumps after it as well, so
        # while there are any, only they count.
        local errors='generated\.asm:[0-9]+: error'
        grep -q 'error: symbol .* not defined' "$log" &&
            errors='generated\.asm:[0-9]+: error: symbol .* not defined'
        grep -oE "$errors" "$log" | cut -d: -f2 | while read -r line; do
            # A label of a function: a name at the line's start (nasm's $
            # before it optional), not one of ir86's own (L?).
            awk -v n="$line" 'NR > n { exit } /^\$?[A-Za-z_][A-Za-z0-9_$@?.]*:/ && !/^L\?/ {
                label = $0 } END { sub(/:.*/, "", label); sub(/^\$/, "", label); print label }' "$asm"
        done
    } | sort -u | while read -r symbol; do
        for name in $names; do
            case $symbol in
                "$name" | *"${#name}$name"*) echo "$name" ;;
            esac
        done
    done | sort -u
}

left_out="" stopped=""
for round in $(seq 1 12); do
    printf '#define TABLE_EXCLUDED "%s"\n#define TABLE_CHOSEN "%s"\n#include "%s"\n' \
        "$excluded" "$chosen" "$here/table/$table.cpp" >"$work/$table.cpp"
    rm -rf "$work/build"
    if ! BUILD86_WORK="$work/build" "$here/build86.sh" -o "$work/table.com" --entry TableMain \
            "${keep[@]}" "$work/$table.cpp" "${extra[@]}" >"$work/build.log" 2>&1; then
        refused=$(Refused "$work/build.log" "$work/build/generated.asm" | tr '\n' ',' | sed 's/,$//')
        if [ -z "$refused" ]; then
            echo "the 8086 build of the $table table failed:"
            cat "$work/build.log"
            exit 1
        fi
        grep -E '^ir86: |error' "$work/build.log" | sort -u | head -n 20
        left_out+=${left_out:+,}$refused
        excluded+=${excluded:+,}$refused
        continue
    fi
    "$RUN86" --limit "${TABLE_LIMIT:-200000000}" "$work/table.com" >"$work/output.bin" \
        2>"$work/run.log"
    status=$?
    "$checker" --excluded "$excluded" --chosen "$chosen" "$work/output.bin" >"$work/check.log"
    checked=$?
    cat "$work/check.log"
    cat "$work/check.log" >>"$work/checks.log"
    [ $status -ne 0 ] || break
    echo "the 8086 run ended with status $status: $(cat "$work/run.log")"
    # The run stopped in the function whose output ends early: without it,
    # the rest of the table runs.
    last=$(sed -n 's/^the 8086 output ends at \([A-Za-z0-9_]*\) .*/\1/p' "$work/check.log")
    [ -n "$last" ] || exit 1
    stopped+=${stopped:+,}$last
    excluded+=${excluded:+,}$last
    checked=1
done
[ -z "$left_out" ] || echo "left out, since they could not be built for the 8086: $left_out"
[ -z "$stopped" ] || echo "left out, since the 8086 run stopped in them: $stopped"
if [ "$mode" = --known-gaps ]; then
    # Expected to fail: it passes (and so fails as a test) only to say which
    # known gaps are gone.
    differing=$(sed -n 's/^\([A-Za-z0-9_]*\)[( :[].*/\1/p' "$work/checks.log" | sort -u)
    fixed=$(tr ',' '\n' <<<"$chosen" | grep -vxF -f <(tr ',' '\n' <<<"$left_out,$stopped"; echo "$differing") |
        tr '\n' ' ')
    [ -n "$fixed" ] || exit 1
    echo "known gaps that now build and agree (their lines in known_gaps.txt can go): $fixed"
    exit 0
fi
[ -z "$left_out$stopped" ] || exit 1
exit $checked
