#!/usr/bin/env bash
# link_check.sh against executables it must refuse: each case changes a copy
# of a linked program (a routine put in that nothing calls, a whole library
# put in as the runtime once was, an account that claims a reference the
# code does not make, or one without its root), assembles it with the
# start-up as the build does, and expects the check to fail with its reason.
# The unchanged copy must pass, so that a failure is the change's.
# Usage: link_check_test.sh LINKED.asm   (a program as ir86 linked it)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
frame=$top/platform/dos/executable.asm
linked=${1:?usage: link_check_test.sh LINKED.asm}
[ -r "$linked" ] || { echo "cannot read the linked program $linked" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# the cases: name, the change (a function below), what the check must say
cases=(
    "unchanged|keep|"
    "unused routine|add_unused_routine|UnusedRoutine is in the executable, but the link kept no routine"
    "whole runtime|add_whole_runtime|__udivsi3 was left out by the link, yet the executable holds it"
    "claimed reference|claim_false_reference|is said to be named by ProgramMain, whose text does not name it"
    "no root|drop_root|ProgramMain is kept, but no chain of references from a root reaches it"
)
keep() { :; }
add_unused_routine() { printf 'section .text\nUnusedRoutine:\n\tret\n' >>"$1"; }
add_whole_runtime() { printf 'section .text\n' >>"$1"; grep -v '^section' "$top/codegen/runtime/divide32.asm" >>"$1"; }
# the first kept library routine (assembly or compiled: which helpers a
# program needs follows the code generator) is said to be named by the
# entry as well
claim_false_reference() {
    grep -qE '^; keep [^ ]* from [^ ]*\.(asm|bc) <- ' "$1" ||
        { echo "claim_false_reference: the program keeps no library routine to claim" >&2; return 1; }
    sed -i -E '0,/^; keep [^ ]* from [^ ]*\.(asm|bc) <- /s//&ProgramMain /' "$1"
}
drop_root() { sed -i 's/^\(; keep ProgramMain .*<-\) root/\1/' "$1"; }

failed=0
for entry in "${cases[@]}"; do
    IFS='|' read -r name change expected <<<"$entry"
    dir="$work/${name// /_}"
    mkdir -p "$dir"
    cp "$linked" "$dir/P.asm"
    if ! "$change" "$dir/P.asm"; then
        echo "$name: the change could not be made to the program"; failed=1; continue
    fi
    if ! nasm -f bin -DPROGRAM_SOURCE="\"$dir/P.asm\"" -DMAP_FILE="$dir/P.map" -o "$dir/P.EXE" \
            "$frame" >"$dir/nasm.txt" 2>&1; then
        echo "$name: the changed program does not assemble:"; cat "$dir/nasm.txt"
        failed=1; continue
    fi
    "$here/link_check.sh" "$frame" "$dir/P.asm" >"$dir/out.txt" 2>&1
    status=$?
    if [ -z "$expected" ]; then
        if [ $status -eq 0 ]; then
            echo "$name: passes"
        else
            echo "$name: the check fails on the program as linked:"; cat "$dir/out.txt"; failed=1
        fi
    elif [ $status -eq 0 ]; then
        echo "$name: the check passed an executable it must refuse (expected: $expected)"
        failed=1
    elif ! grep -qF "$expected" "$dir/out.txt"; then
        echo "$name: the check failed, but not for the reason expected ($expected):"
        cat "$dir/out.txt"
        failed=1
    else
        echo "$name: refused as expected"
    fi
done
exit $failed
