#!/usr/bin/env bash
# C++ (or C) to the 8086: clang for a 16-bit data layout, llvm-link,
# internalize and -Os, then ir86. The target flags live here only.
# Usage: cxx86.sh -o OUT.asm|OUT.bc [--keep SYM]... [--library] [--ir OUT.bc]
#                 [--depfile OUT.d] SRC.cpp|SRC.c...
# OUT.bc stops before ir86, with the optimised module, for ir86's link to
# read (a program's, or with --library a library's). --library keeps every
# external definition, so that the link can take from it whatever the
# program's lowered code calls; without it only the --keep symbols stay
# external. --depfile writes "OUT: every source and header read", for make
# or CMake.
# Environment: IR86 (path to ir86), CXX86_INCLUDE (include root, default: the
# repository), CXX86_EXTRA (more compiler options, e.g. -I folders for Csmith's
# headers), CXX86_WORK (folder for intermediate files, default: a temporary one).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=${CXX86_INCLUDE:-$(cd "$here/.." && pwd)}
ir86=${IR86:-ir86}
out="" ir="" depfile="" library="" keep=() sources=()
while [ $# -gt 0 ]; do
    case $1 in
        -o) out=$2; shift 2 ;;
        --keep) keep+=("$2"); shift 2 ;;
        --ir) ir=$2; shift 2 ;;
        --depfile) depfile=$2; shift 2 ;;
        --library) library=1; shift ;;
        *) sources+=("$1"); shift ;;
    esac
done
[ -n "$out" ] && [ ${#sources[@]} -gt 0 ] || {
    echo "usage: cxx86.sh -o OUT.asm|OUT.bc [--keep SYM]... [--library] [--ir OUT.bc] [--depfile OUT.d] SRC..." >&2
    exit 2; }

target=(--target=msp430-none-elf -Os -ffp-contract=off -fno-asynchronous-unwind-tables
        -Wno-unknown-attributes -I"$top")
# shellcheck disable=SC2206
extra=(${CXX86_EXTRA:-})
target+=("${extra[@]}")
# C++ and C are compiled hosted so that the optimiser may turn a clearing or
# copying loop into llvm.memset/memcpy, which ir86 writes as REP STOS/MOVS in
# line (the memory functions' own loops too: no call back into them). Only
# printf is no builtin: a program's printf must stay a call of printf, not
# become puts or putchar.
cxx_flags=(-std=c++20 -fno-exceptions -fno-rtti -fno-threadsafe-statics)
c_flags=(-x c -std=c11 -fno-builtin-printf)

work=${CXX86_WORK:-}
cleanup=""
if [ -z "$work" ]; then work=$(mktemp -d); cleanup=$work; fi
trap '[ -z "$cleanup" ] || rm -rf "$cleanup"' EXIT
mkdir -p "$work"

units=()
n=0
for src in "${sources[@]}"; do
    src=$(realpath "$src")
    n=$((n + 1))
    bc="$work/$n.$(basename "${src%.*}").bc"
    case $src in
        *.c) clang-14 "${target[@]}" "${c_flags[@]}" -MD -MF "$bc.d" -c -emit-llvm -o "$bc" "$src" ;;
        *) clang++-14 "${target[@]}" "${cxx_flags[@]}" -MD -MF "$bc.d" -c -emit-llvm -o "$bc" "$src" ;;
    esac
    units+=("$bc")
done
llvm-link-14 -o "$work/linked.bc" "${units[@]}"
if [ -n "$library" ]; then
    opt-14 -passes='default<Os>' -o "$work/optimized.bc" "$work/linked.bc"
else
    list=$(IFS=,; echo "${keep[*]:-}")
    opt-14 --internalize-public-api-list="$list" -passes='internalize,default<Os>' \
        -o "$work/optimized.bc" "$work/linked.bc"
fi
[ -z "$ir" ] || cp "$work/optimized.bc" "$ir"
if [ -n "$depfile" ]; then
    # the prerequisites of every unit, after the target and the colon
    { printf '%s:' "$out"
      for u in "${units[@]}"; do
          sed -e 's/\\$//' -e 's/^[^:]*://' "$u.d"
      done | tr -s ' \n' '\n\n' | grep -v '^$' | sort -u | sed 's/^/ /' | tr -d '\n'
      printf '\n'; } > "$depfile"
fi
case $out in
    *.bc) cp "$work/optimized.bc" "$out.tmp" && mv "$out.tmp" "$out" ;;
    *) "$ir86" "$work/optimized.bc" -o "$out" ;;
esac
