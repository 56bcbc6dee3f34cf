#!/usr/bin/env bash
# One FileCheck case: IR in, assembly (or the refusal) out.
# Usage: run_case.sh IR86 FILECHECK CASE.ll
# A case holding "; EXPECT-REFUSAL" must make ir86 fail, and its messages are
# checked; any other case must translate, assemble under "cpu 8086" (with
# every symbol it leaves undefined stubbed), and match its CHECK lines.
set -euo pipefail
source "$(dirname "$0")/../../../tools/failure_reason.sh"
ir86=$1 filecheck=$2 case=$3
top=$(cd "$(dirname "$0")/../../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# "; IR86-LIBRARY: PATH" (from the repository's top) links the case with it.
libraries=()
while read -r library; do
    libraries+=(--library "$top/$library")
done < <(sed -n 's/^; IR86-LIBRARY: *//p' "$case")
if grep -q '^; EXPECT-REFUSAL' "$case"; then
    if "$ir86" "$case" "${libraries[@]}" -o "$work/out.asm" 2>"$work/err.txt"; then
        echo "ir86 translated a case it must refuse" >&2
        exit 1
    fi
    [ ! -s "$work/out.asm" ] || { echo "ir86 wrote output for a refused module" >&2; exit 1; }
    "$filecheck" "$case" < "$work/err.txt"
    exit 0
fi
"$ir86" "$case" "${libraries[@]}" -o "$work/out.asm"
"$filecheck" "$case" < "$work/out.asm"
assemble() {
    { printf 'cpu 8086\nbits 16\nsection .text\nsection .data follows=.text\nsection .bss follows=.data nobits\nsection .text\n'
      cat "$work/stubs.asm"
      printf '%%include "%s"\n' "$work/out.asm"; } > "$work/unit.asm"
    nasm -f bin "$work/unit.asm" -o "$work/unit.bin" 2>"$work/nasm.txt"
}
: > "$work/stubs.asm"
if ! assemble; then
    grep -oE "symbol \`[^']+' not defined" "$work/nasm.txt" | sed -E "s/symbol \`([^']+)' not defined/\1: ret/" | sort -u > "$work/stubs.asm"
    assemble || { cat "$work/nasm.txt" >&2; exit 1; }
fi
