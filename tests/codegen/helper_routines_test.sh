#!/usr/bin/env bash
# The helper routines ir86 calls (`ir86 --helpers`) against the libraries that
# define them: every runtime routine is a label in codegen/runtime/*.asm, every
# soft-float one is defined in platform/dos/soft_float.cpp, and neither library
# defines a routine the table lacks (which ir86 would never select or keep).
# Usage: helper_routines_test.sh IR86
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
ir86=${1:?usage: helper_routines_test.sh IR86}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! "$ir86" --helpers >"$work/table" 2>"$work/error"; then
    echo "ir86 --helpers failed: $(cat "$work/error")"
    exit 1
fi
status=0
bad=$(awk 'NF != 2 || ($2 != "runtime" && $2 != "soft-float")' "$work/table")
if [ -n "$bad" ]; then
    echo "lines of ir86 --helpers that are not \"NAME runtime\" or \"NAME soft-float\":"
    echo "$bad"
    status=1
fi
twice=$(awk '{print $1}' "$work/table" | sort | uniq -d)
if [ -n "$twice" ]; then
    echo "named more than once in the table: $twice"
    status=1
fi

# What each library defines: the runtime's global labels (its own start with
# L?rt_), the soft-float file's definitions under SOFT_FLOAT_NAME.
grep -ohE '^__[A-Za-z0-9_]+:' "$top"/codegen/runtime/*.asm | tr -d : | sort -u >"$work/runtime.defined"
grep -oE 'SOFT_FLOAT_NAME\(__[A-Za-z0-9_]+\)\(' "$top/platform/dos/soft_float.cpp" |
    sed -E 's/SOFT_FLOAT_NAME\((.*)\)\(/\1/' | sort -u >"$work/soft-float.defined"
for library in runtime soft-float; do
    if [ ! -s "$work/$library.defined" ]; then
        echo "found no definitions of the $library library: has its source moved?"
        status=1
        continue
    fi
    awk -v l="$library" '$2 == l {print $1}' "$work/table" | sort -u >"$work/$library.table"
    missing=$(comm -23 "$work/$library.table" "$work/$library.defined" | tr '\n' ' ')
    unlisted=$(comm -13 "$work/$library.table" "$work/$library.defined" | tr '\n' ' ')
    if [ -n "$missing" ]; then
        echo "in the table as $library routines, but the library does not define them: $missing"
        status=1
    fi
    if [ -n "$unlisted" ]; then
        echo "defined by the $library library, but not in the table: $unlisted"
        status=1
    fi
done
[ $status -ne 0 ] || echo "the table of helper routines agrees with both libraries"
exit $status
