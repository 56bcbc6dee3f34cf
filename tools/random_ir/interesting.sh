#!/usr/bin/env bash
# llvm-reduce's test for a fault found by tools/random_ir.sh: exit 0 while
# the module still shows it, linked as its run was (link86.sh).
# Usage: interesting.sh crashed|hung|internal|nasm|mismatch DETAIL MODULE
# Environment: IR86, RUN86 and RANDOM_IR_LIBRARY_BC as tools/random_ir.sh
# sets them.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
class=$1 detail=$2 module=$3
scratch=$(mktemp -d) || { echo "interesting.sh: no temporary folder" >&2; exit 2; }
trap 'rm -rf "$scratch"' EXIT
timeout 20 "$here/link86.sh" "$module" "$scratch/out.asm" 2>"$scratch/ir86.txt"
status=$?
case $class in
    crashed)
        want=${detail#status }
        want=${want%%:*}
        [ "$status" -eq "$want" ] ;;
    hung) [ "$status" -eq 124 ] ;;
    internal) grep -qF "cannot translate: ${detail#internal: }" "$scratch/ir86.txt" ;;
    nasm)
        [ "$status" -eq 0 ] || exit 1
        "$here/wrap86.sh" "$scratch/out.asm" "$scratch/out.com" 2>"$scratch/nasm.txt" && exit 1
        grep -m1 -E 'error' "$scratch/nasm.txt" | sed -E 's/^[^:]*:[0-9]+: //' | cut -c1-200 |
            grep -qxF -- "$detail" ;;
    mismatch)
        # both sides run and print, and differ; a module the reduction left
        # with undef or poison in it, or an access through null, proves nothing
        [ "$status" -eq 0 ] || exit 1
        # llvm-reduce hands over text, the first check bitcode
        llvm-dis-14 "$module" -o "$scratch/module.ll" 2>/dev/null ||
            cp "$module" "$scratch/module.ll" || exit 1
        ! grep -qE '\b(undef|poison)\b|\* null\b' "$scratch/module.ll" || exit 1
        "$here/wrap86.sh" "$scratch/out.asm" "$scratch/out.com" random_ir_main 2>/dev/null || exit 1
        timeout 20 "$RUN86" --limit 200000000 "$scratch/out.com" >"$scratch/ours.out" 2>/dev/null ||
            exit 1
        "$here/for_host.sh" "$scratch/module.ll" >"$scratch/host.ll" || exit 1
        timeout 20 lli-14 "$scratch/host.ll" >"$scratch/host.out" 2>/dev/null || exit 1
        [ -s "$scratch/host.out" ] && ! cmp -s "$scratch/host.out" "$scratch/ours.out" ;;
    *) echo "interesting.sh: no test for $class" >&2; exit 2 ;;
esac
