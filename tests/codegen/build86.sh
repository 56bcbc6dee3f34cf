#!/usr/bin/env bash
# C++ or C sources to a runnable test image: cxx86.sh, then nasm over the
# test start-up, the code generator's runtime and the generated source.
# Usage: build86.sh -o OUT.com [--entry SYM] [--keep SYM]... SRC...
# Environment: IR86 (path to ir86), CXX86 (default: the repository's
# codegen/cxx86.sh), BUILD86_WORK (keep intermediate files there).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
cxx86=${CXX86:-$top/codegen/cxx86.sh}
out="" entry=main keep=() sources=()
while [ $# -gt 0 ]; do
    case $1 in
        -o) out=$2; shift 2 ;;
        --entry) entry=$2; shift 2 ;;
        --keep) keep+=(--keep "$2"); shift 2 ;;
        *) sources+=("$1"); shift ;;
    esac
done
[ -n "$out" ] && [ ${#sources[@]} -gt 0 ] || {
    echo "usage: build86.sh -o OUT.com [--entry SYM] [--keep SYM]... SRC..." >&2; exit 2; }

work=${BUILD86_WORK:-}
cleanup=""
if [ -z "$work" ]; then work=$(mktemp -d); cleanup=$work; fi
trap '[ -z "$cleanup" ] || rm -rf "$cleanup"' EXIT
mkdir -p "$work"

provided=""
for f in "$(dirname "$cxx86")"/runtime/*.asm; do
    [ -e "$f" ] || continue
    provided+=$(cat "$f")
done
# The memory functions are the platform layer's, as in the real programs,
# unless the runtime brings them.
if ! grep -qE '^(memcpy|memset|memmove):' <<<"$provided"; then
    sources+=("$top/platform/dos/memory_functions.cpp")
fi
CXX86_INCLUDE=$top "$cxx86" -o "$work/generated.asm" --keep "$entry" "${keep[@]}" "${sources[@]}"

{
    echo "%define ENTRY $entry"
    echo "%include \"$here/runner/start.asm\""
    for f in "$(dirname "$cxx86")"/runtime/*.asm; do
        [ -e "$f" ] || continue
        echo "%include \"$f\""
    done
    echo "%include \"$work/generated.asm\""
    echo "section .bss"
    echo "TestBssEnd:"
} >"$work/top.asm"
nasm -f bin -l "$work/top.lst" -o "$out" "$work/top.asm"
