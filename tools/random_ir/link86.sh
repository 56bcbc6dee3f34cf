#!/usr/bin/env bash
# ir86's link of one module as the test programs have theirs: the module,
# with the code generator's runtime and the platform layer's assembly as
# libraries, and the compiled library (the memory functions and the
# soft-float helpers) that tools/random_ir.sh builds once per run. Only what
# the module's code reaches goes in.
# Usage: link86.sh MODULE OUT.asm
# Environment: IR86, RANDOM_IR_LIBRARY_BC (the compiled library).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
module=${1:?usage: link86.sh MODULE OUT.asm} out=${2:?usage: link86.sh MODULE OUT.asm}
[ -f "${RANDOM_IR_LIBRARY_BC:-}" ] ||
    { echo "link86.sh: RANDOM_IR_LIBRARY_BC names no compiled library" >&2; exit 2; }
libraries=(--library "$RANDOM_IR_LIBRARY_BC")
# the start-up's own file aside: the test start-up takes its place
for f in "$top"/codegen/runtime/*.asm "$top"/platform/dos/*.asm; do
    [ -e "$f" ] && [ "$(basename "$f")" != executable.asm ] && libraries+=(--library "$f")
done
exec "$IR86" "$module" "${libraries[@]}" -o "$out"
