#!/usr/bin/env bash
# llvm-reduce's test for a fault found by tools/random_ir.sh: exit 0 while
# the module still shows it.
# Usage: interesting.sh crashed|hung|internal|nasm DETAIL MODULE
# Environment: IR86, SOFT_FLOAT_HELPERS (for nasm).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
class=$1 detail=$2 module=$3
scratch=$(mktemp -d) || { echo "interesting.sh: no temporary folder" >&2; exit 2; }
trap 'rm -rf "$scratch"' EXIT
timeout 20 "$IR86" "$module" -o "$scratch/out.asm" 2>"$scratch/ir86.txt"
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
    *) echo "interesting.sh: no test for $class" >&2; exit 2 ;;
esac
