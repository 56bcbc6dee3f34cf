#!/usr/bin/env bash
# codegen/cxx86.sh for a program that uses float: the soft-float helpers
# (soft_float.cpp, beside this script) go into the module, and of them only
# those that the program's generated code calls are kept. Which those are
# shows only once ir86 has lowered the float operations, so a first run
# without the helpers finds them; the optimizer drops the others.
# Usage: with_soft_float.sh CXX86 -o OUT.asm [--keep SYM]... SRC...
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cxx86=$1
shift
[ "${1:-}" = -o ] && [ $# -ge 3 ] || { echo "usage: with_soft_float.sh CXX86 -o OUT.asm [--keep SYM]... SRC..." >&2; exit 2; }
out=$2
shift 2
"$cxx86" -o "$out.probe" "$@"
keeps=()
while read -r helper; do
    keeps+=(--keep "$helper")
done < <(grep -oE '\bcall +__[a-z]+[sd]f[0-9]?\b|\bcall +__(float|fix)[a-z]*\b' "$out.probe" |
         awk '{print $2}' | sort -u)
rm -f "$out.probe"
"$cxx86" -o "$out" "${keeps[@]}" "$@" "$here/soft_float.cpp"
