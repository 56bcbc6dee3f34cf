#!/usr/bin/env bash
# ir86's output as the test programs have it: the test start-up, the
# runtime, the platform layer's memory functions and the generated source,
# assembled by nasm into a flat image.
# Usage: wrap86.sh GENERATED.asm OUT.com [ENTRY]
# Without ENTRY the start-up calls an empty routine and the soft-float
# helpers the source calls are stubbed: only whether it assembles counts.
# Environment: SOFT_FLOAT_HELPERS (the helper names to stub, blank-separated).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
generated=$1 out=$2 entry=${3:-}
[ -f "$generated" ] || { echo "wrap86.sh: no generated source $generated" >&2; exit 2; }
top_asm=${out%.*}.top.asm
{
    echo "%define ENTRY ${entry:-RandomIrNoEntry}"
    echo "%include \"$top/tests/codegen/runner/start.asm\""
    if [ -z "$entry" ]; then
        echo "RandomIrNoEntry: ret"
        for helper in ${SOFT_FLOAT_HELPERS:-}; do
            if grep -qE "\\bcall +$helper\\b" "$generated" && ! grep -q "^$helper:" "$generated"; then
                echo "$helper: ret"
            fi
        done
    fi
    provided=""
    for f in "$top"/codegen/runtime/*.asm; do
        [ -e "$f" ] || continue
        echo "%include \"$f\""
        provided+=$(cat "$f")
    done
    if ! grep -qE '^(memcpy|memset|memmove):' <<<"$provided"; then
        echo "section .text"
        for f in memcpy memmove memset memcmp; do echo "%define USES_$f"; done
        echo "%include \"$top/platform/dos/memory_functions.asm\""
    fi
    echo "%include \"$generated\""
    echo "section .bss"
    echo "TestBssEnd:"
} >"$top_asm" || { echo "wrap86.sh: cannot write $top_asm" >&2; exit 2; }
nasm -f bin -o "$out" "$top_asm"
