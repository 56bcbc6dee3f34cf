#!/usr/bin/env bash
# The code symbols of a benchmark image, one line each: "HEX-ADDRESS NAME
# BYTES", sorted, for run86 --symbols and the size report. A symbol's bytes
# reach to the next symbol (the last one's to the end of the code).
# Usage: symbols.sh --nasm TOP.lst   (the listing of build86.sh's image, .text at 100h)
#        symbols.sh --ld86 NAME.map  (ld86 -M of a bcc image linked at 100h)
# Labels inside a function are left out: ir86's block and jump labels and
# the runtime's (L?..., but for a runtime routine's own L?rt_name), nasm's
# local ones (.name), and the map's local labels of bcc's helper library
# (its C functions, static ones too, start with '_').
set -uo pipefail
[ $# -eq 2 ] || { echo "usage: symbols.sh --nasm LISTING | --ld86 MAP" >&2; exit 2; }
[ -r "$2" ] || { echo "symbols.sh: cannot read $2" >&2; exit 1; }
case $1 in
    --nasm)
        # Listing lines: the number in columns 1-6, the offset in the section
        # (8 hex digits, 8-15) when the line makes bytes, the bytes (17-36),
        # the include depth ("<n>", 37-40), the source from 41. Labels have
        # no offset of their own: they take the next line's.
        awk '
            function hex(s,  v, i) { v = 0; for (i = 1; i <= length(s); ++i) v = v * 16 + index("0123456789ABCDEF", toupper(substr(s, i, 1))) - 1; return v }
            {
                source = substr($0, 41)
                offset = substr($0, 8, 8)
                bytes = substr($0, 17, 20)
                if (match(source, /^[ \t]*(section|segment)[ \t]+[^ \t;]+/)) {
                    split(substr(source, RSTART, RLENGTH), words, /[ \t]+/)
                    section = words[words[1] == "" ? 3 : 2]
                    next
                }
                if (section != ".text") next
                if (offset ~ /^[0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F]$/) {
                    address = hex(offset) + 256
                    for (i = 0; i < waiting; ++i) printf "%04X %s\n", address, names[i]
                    waiting = 0
                    gsub(/[^0-9A-F]/, "", bytes)
                    if (address + length(bytes) / 2 > end) end = address + length(bytes) / 2
                    next
                }
                if (match(source, /^[$]?[A-Za-z_?][A-Za-z0-9_$?@.]*:/)) {
                    name = substr(source, RSTART, RLENGTH - 1)
                    sub(/^[$]/, "", name)
                    # A runtime routine of its own (L?rt_udivmod32), not a label inside one.
                    if (name !~ /^L[?]/ || name ~ /^L[?]rt_[A-Za-z0-9]+$/) names[waiting++] = name
                }
            }
            END { printf "%04X (end)\n", end }' "$2" ;;
    --ld86)
        # Map lines: module, symbol, segment, value, flags (R exported, r
        # local, a absolute); segment 0 is the code.
        awk 'function hex(s,  v, i) { v = 0; for (i = 1; i <= length(s); ++i) v = v * 16 + index("0123456789ABCDEF", toupper(substr(s, i, 1))) - 1; return v }
             $3 == "0" && NF == 5 && ($5 == "R" || ($5 == "r" && $2 ~ /^_/)) { printf "%04X %s\n", hex($4), $2 }
' "$2" ;;
    *) echo "symbols.sh: $1 is neither --nasm nor --ld86" >&2; exit 2 ;;
esac | sort -s -k1,1 | awk '
    function hex(s,  v, i) { v = 0; for (i = 1; i <= length(s); ++i) v = v * 16 + index("0123456789ABCDEF", toupper(substr(s, i, 1))) - 1; return v }
    # Sizes from the next address; of several names at one address, the last has them.
    { address[NR] = $1; name[NR] = $2 }
    END {
        for (i = 1; i <= NR; ++i) {
            if (name[i] == "(end)") continue
            next_address = address[i]
            for (j = i + 1; j <= NR && address[j] == address[i]; ++j) { }
            if (j <= NR) next_address = address[j]
            else if (i < NR) next_address = address[NR]
            printf "%s %s %d\n", address[i], name[i], hex(next_address) - hex(address[i])
        }
    }'
