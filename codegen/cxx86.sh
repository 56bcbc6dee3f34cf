#!/usr/bin/env bash
# C++ (or C) to one nasm source for the 8086: clang for a 16-bit data layout,
# llvm-link, internalize and -Os, then ir86. The target flags live here only.
# Usage: cxx86.sh -o OUT.asm [--keep SYM]... [--ir OUT.bc] SRC.cpp|SRC.c...
# Environment: IR86 (path to ir86), CXX86_INCLUDE (include root, default: the
# repository), CXX86_WORK (folder for intermediate files, default: a temporary one).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=${CXX86_INCLUDE:-$(cd "$here/.." && pwd)}
ir86=${IR86:-ir86}
out="" ir="" keep=() sources=()
while [ $# -gt 0 ]; do
    case $1 in
        -o) out=$2; shift 2 ;;
        --keep) keep+=("$2"); shift 2 ;;
        --ir) ir=$2; shift 2 ;;
        *) sources+=("$1"); shift ;;
    esac
done
[ -n "$out" ] && [ ${#sources[@]} -gt 0 ] || { echo "usage: cxx86.sh -o OUT.asm [--keep SYM]... SRC..." >&2; exit 2; }

target=(--target=msp430-none-elf -Os -ffreestanding -fno-builtin -ffp-contract=off
        -fno-asynchronous-unwind-tables -Wno-unknown-attributes -I"$top")
cxx_flags=(-std=c++20 -fno-exceptions -fno-rtti -fno-threadsafe-statics)
c_flags=(-x c -std=c11)

work=${CXX86_WORK:-}
cleanup=""
if [ -z "$work" ]; then work=$(mktemp -d); cleanup=$work; fi
trap '[ -z "$cleanup" ] || rm -rf "$cleanup"' EXIT
mkdir -p "$work"

units=()
n=0
for src in "${sources[@]}"; do
    n=$((n + 1))
    bc="$work/$n.$(basename "${src%.*}").bc"
    case $src in
        *.c) clang-14 "${target[@]}" "${c_flags[@]}" -c -emit-llvm -o "$bc" "$src" ;;
        *) clang++-14 "${target[@]}" "${cxx_flags[@]}" -c -emit-llvm -o "$bc" "$src" ;;
    esac
    units+=("$bc")
done
llvm-link-14 -o "$work/linked.bc" "${units[@]}"
list=$(IFS=,; echo "${keep[*]:-}")
opt-14 --internalize-public-api-list="$list" -passes='internalize,default<Os>' \
    -o "$work/optimized.bc" "$work/linked.bc"
[ -z "$ir" ] || cp "$work/optimized.bc" "$ir"
"$ir86" "$work/optimized.bc" -o "$out"
