#!/usr/bin/env bash
# One function table both ways: the 8086 build through build86.sh, run in
# run86, its output checked by the host build of the same table.
# Usage: table_test.sh TABLE HOST-CHECKER   (environment: IR86, RUN86)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
table=$1
checker=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sources=("$here/table/$table.cpp")
keep=()
if [ "$table" = float ]; then
    # The soft-float helpers, compiled the way the programs get them; kept,
    # since the calls to them appear only when ir86 lowers the float operations.
    sources+=("$top/platform/dos/soft_float.cpp")
    for helper in __addsf3 __subsf3 __mulsf3 __divsf3 __negsf2 __floatsisf __floatunsisf \
                  __fixsfsi __fixunssfsi __eqsf2 __nesf2 __ltsf2 __lesf2 __gtsf2 __gesf2 \
                  __unordsf2; do
        keep+=(--keep "$helper")
    done
fi
if ! BUILD86_WORK="$work/build" "$here/build86.sh" -o "$work/table.com" --entry TableMain \
        "${keep[@]}" "${sources[@]}" >"$work/build.log" 2>&1; then
    echo "the 8086 build of the $table table failed:"
    cat "$work/build.log"
    exit 1
fi
"$RUN86" --limit "${TABLE_LIMIT:-2000000000}" "$work/table.com" >"$work/output.bin" 2>"$work/run.log"
status=$?
"$checker" "$work/output.bin"
checked=$?
if [ $status -ne 0 ]; then
    echo "the 8086 run ended with status $status:"
    cat "$work/run.log"
    exit 1
fi
exit $checked
