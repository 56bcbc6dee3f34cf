#!/usr/bin/env bash
# One benchmark kernel through bcc (-0 -O, prototypes through its unproto
# pass) into a .COM image for run86: bcc_start.s first, then the kernel and
# the shared output, linked at 100h by ld86 with bcc's helper library.
# Usage: build_bcc.sh OUT-FOLDER KERNEL.c [BCC-OPTION...]
# Writes OUT-FOLDER/NAME.com, NAME.map (ld86's symbol map) and NAME.s (the
# kernel's assembly). Exit status 1 with the reason on failure.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/.." && pwd)
[ $# -ge 2 ] || { echo "usage: build_bcc.sh OUT-FOLDER KERNEL.c [BCC-OPTION...]" >&2; exit 2; }
out=$1 kernel=$2
shift 2
name=$(basename "$kernel" .c)
for tool in bcc as86 ld86; do
    command -v $tool >/dev/null || { echo "build_bcc.sh: $tool is missing (Debian: bcc, bin86, elks-libc)"; exit 1; }
done
mkdir -p "$out" || { echo "build_bcc.sh: cannot make $out"; exit 1; }
compile() { # bcc with the options common to every step, then the step's
    bcc -ansi -0 -O -I"$top" "$@" >"$out/$name.log" 2>&1
}
as86 -0 -u -o "$out/bcc_start.o" "$here/bcc_start.s" >"$out/$name.log" 2>&1 ||
    { echo "build_bcc.sh: as86 failed on bcc_start.s: $(head -c 300 "$out/$name.log")"; exit 1; }
for step in "-S -o $out/$name.s $kernel" "-c -o $out/$name.o $kernel" "-c -o $out/output.o $here/output.c"; do
    # shellcheck disable=SC2086
    compile "$@" $step || { echo "build_bcc.sh: bcc failed ($step): $(head -c 600 "$out/$name.log")"; exit 1; }
done
ld86 -d -T100 -0 -M -o "$out/$name.com" "$out/bcc_start.o" "$out/$name.o" "$out/output.o" \
    -L/usr/lib/bcc -lc >"$out/$name.map" 2>"$out/$name.log" ||
    { echo "build_bcc.sh: ld86 failed: $(head -c 300 "$out/$name.log")"; exit 1; }
