#!/usr/bin/env bash
# ir86's linked output (link86.sh) as the test programs have it: nasm over
# the test start-up, which includes the linked source and calls ENTRY, into
# a flat image. Without ENTRY the start-up calls an empty routine: only
# whether the source assembles counts.
# Usage: wrap86.sh GENERATED.asm OUT.com [ENTRY]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
generated=$1 out=$2 entry=${3:-}
[ -f "$generated" ] || { echo "wrap86.sh: no generated source $generated" >&2; exit 2; }
program=$generated
if [ -z "$entry" ]; then
    # the empty entry beside the source, in a file of the output's own
    entry=RandomIrNoEntry
    program=${out%.*}.program.asm
    { echo "RandomIrNoEntry: ret"
      echo "%include \"$(realpath "$generated")\""; } >"$program" ||
        { echo "wrap86.sh: cannot write $program" >&2; exit 2; }
fi
nasm -f bin -DENTRY="$entry" -DPROGRAM_SOURCE="\"$(realpath "$program")\"" -o "$out" \
    "$top/tests/codegen/runner/start.asm"
