#!/usr/bin/env bash
# C++ or C sources to a runnable test image: cxx86.sh to the optimised
# module, ir86's link of it with the code generator's runtime, the
# platform layer's assembly and its memory functions (only what the program
# reaches goes in), then
# nasm over the test start-up, which includes the linked source.
# Usage: build86.sh -o OUT.com [--entry SYM] [--keep SYM]... SRC...
# Environment: IR86 (path to ir86), CXX86 (default: the repository's
# codegen/cxx86.sh), BUILD86_WORK (keep intermediate files there).
set -euo pipefail
source "$(dirname "$0")/../../tools/failure_reason.sh"
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
cxx86=${CXX86:-$top/codegen/cxx86.sh}
ir86=${IR86:-ir86}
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

CXX86_INCLUDE=$top "$cxx86" -o "$work/program.bc" --keep "$entry" "${keep[@]}" "${sources[@]}"

# The programs' libraries: the memory functions, compiled as the platform's
# C++ library is, and the assembly ones, the start-up's file aside.
CXX86_INCLUDE=$top CXX86_WORK="$work/library" "$cxx86" --library -o "$work/library.bc" \
    "$top/platform/dos/memory_functions.cpp"
libraries=(--library "$work/library.bc")
for f in "$(dirname "$cxx86")"/runtime/*.asm "$top"/platform/dos/*.asm; do
    [ -e "$f" ] && [ "$(basename "$f")" != executable.asm ] && libraries+=(--library "$f")
done
"$ir86" "$work/program.bc" --root "$entry" "${libraries[@]}" -o "$work/generated.asm"

nasm -f bin -DENTRY="$entry" -DPROGRAM_SOURCE="\"$work/generated.asm\"" -l "$work/top.lst" \
    -o "$out" "$here/runner/start.asm"
