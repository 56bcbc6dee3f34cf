#!/usr/bin/env bash
# Disassembles the code segment of DOS executables (MZ files) and fails on
# any instruction that the 8086 lacks: operand- and address-size prefixes,
# FS and GS, every 0Fh opcode, and the 186's additions (PUSH imm, IMUL imm,
# shifts and rotates by an immediate count, ENTER, LEAVE, PUSHA, POPA,
# BOUND, INS, OUTS), behind any segment override, REP or LOCK; also bytes
# that are no instruction at all. Each is listed with its offset in the
# code segment (the IP it runs at).
#
# The code segment starts at the header's CS. It ends, first found:
#   - at --code-size BYTES (decimal or 0x hex) from its start;
#   - at __code_data_start in the link map beside the file (NAME.map, of GNU
#     ld or nasm's [map symbols]), where the data the code segment holds
#     begins;
#   - at the header's SS, when it lies above CS: the stack segment of a
#     small-model executable is its data segment, which follows the code;
#   - at the end of the load image.
# Usage: check_8086.sh [--code-size BYTES] FILE.EXE...
set -euo pipefail
source "$(dirname "$0")/failure_reason.sh"
code_size=
if [ "${1:-}" = --code-size ]; then
    [ $# -ge 2 ] || { echo "check_8086: --code-size needs a value" >&2; exit 1; }
    code_size=$(($2))
    shift 2
fi
[ $# -gt 0 ] || { echo "usage: check_8086.sh [--code-size BYTES] FILE.EXE..." >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

word() { od -An -tu2 -j "$2" -N2 "$1" | tr -d ' '; }

status=0
for exe in "$@"; do
    if [ ! -f "$exe" ] || [ "$(head -c2 "$exe")" != MZ ]; then
        echo "$exe: not an MZ executable" >&2
        status=1
        continue
    fi
    last=$(word "$exe" 2) pages=$(word "$exe" 4) header=$(($(word "$exe" 8) * 16))
    ss=$(word "$exe" 14) cs=$(word "$exe" 22)
    image_end=$((pages * 512 - (last ? 512 - last : 0)))
    code_start=$((cs * 16))
    map=${exe%.*}.map
    if [ -n "$code_size" ]; then
        code_end=$((code_start + code_size)) source="--code-size"
    elif [ -f "$map" ] && grep -q '__code_data_start' "$map"; then
        # GNU ld: "0x... __code_data_start = ."; nasm: "REAL VIRTUAL __code_data_start".
        code_end=$((code_start + $(awk '$2 == "__code_data_start" { print $1; exit }
                                        $3 == "__code_data_start" { print "0x" $2; exit }' "$map")))
        source="$(basename "$map")"
    elif [ "$ss" -gt "$cs" ]; then
        code_end=$((ss * 16)) source="the header's SS"
    else
        code_end=$((image_end - header)) source="the load image"
    fi
    if [ $((header + code_end)) -gt "$image_end" ] || [ "$code_end" -le "$code_start" ]; then
        echo "$exe: the code segment ($source) does not lie in the load image" >&2
        status=1
        continue
    fi
    tail -c +$((header + code_start + 1)) "$exe" | head -c $((code_end - code_start)) >"$scratch/code"
    listing=$(objdump -D -b binary -m i8086 --insn-width=16 "$scratch/code" |
              awk -F'\t' 'NF >= 3 && $1 ~ /^ *[0-9a-f]+:$/')
    found=$(echo "$listing" | awk -F'\t' '
        function hex(text,   v, k) {
            v = 0
            for (k = 1; k <= length(text); k++) v = v * 16 + index("0123456789abcdef", substr(text, k, 1)) - 1
            return v
        }
        BEGIN {
            split("26 2e 36 3e f0 f2 f3", p, " "); for (k in p) prefix[p[k]] = 1
            split("60 61 62 68 69 6a 6b 6c 6d 6e 6f c0 c1 c8 c9", a, " "); for (k in a) later[a[k]] = 1
        }
        {
            offset = $1; gsub(/[ :]/, "", offset)
            if (start == "") start = offset
            n = split($2, b, " "); i = 1
            while (i <= n && (b[i] in prefix)) i++
            # A prefix objdump shows on a line of its own belongs to the next one.
            if (i > n) next
            op = b[i]
            bad = op ~ /^6[4-7]$/ || op == "0f" || (op in later) || $3 ~ /\(bad\)/
            # MOV to or from a segment register: FS and GS are 4 and 5.
            if ((op == "8c" || op == "8e") && i < n && int(hex(b[i + 1]) / 8) % 8 >= 4) bad = 1
            if (bad) { text = $3; code = $2; gsub(/  +/, " ", text); sub(/ +$/, "", code); printf "  %04X  %-20s %s\n", hex(start), code, text }
            start = ""
        }')
    if [ -n "$found" ]; then
        echo "$exe: instructions the 8086 lacks (code to $(printf '%04X' "$code_end") by $source):" >&2
        echo "$found" >&2
        status=1
    else
        echo "$exe: 8086 instructions only ($(echo "$listing" | grep -c .) instructions, code to $(printf '%04X' "$code_end") by $source)"
    fi
done
exit $status
