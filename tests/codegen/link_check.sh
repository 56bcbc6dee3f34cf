#!/usr/bin/env bash
# Checks that an 8086 executable carries only routines that something in it
# calls: from nasm's map of it (NAME.map, beside the linked source) every
# symbol that is not a local label, one of ir86's block labels or the
# start-up's own must be a routine the link kept; every kept routine must be
# reached from a root through the link's account of references (the
# comments that open the linked source), and each reference the account
# claims must be in the referring routine's text (through the macros it
# invokes too), or, for "after:X", X must run straight into it.
# Usage: link_check.sh FRAME.asm LINKED.asm...   (FRAME: the start-up's source)
set -uo pipefail
[ $# -ge 2 ] || { echo "usage: link_check.sh FRAME.asm LINKED.asm..." >&2; exit 2; }
frame=$1
shift
[ -r "$frame" ] || { echo "link_check: cannot read the start-up's source $frame" >&2; exit 2; }

# The start-up's own labels and constants, which no link accounts for.
frame_labels=$(awk '/^[A-Za-z_][A-Za-z0-9_]*:/ { sub(/:.*/, ""); print }
                    /^[A-Za-z_][A-Za-z0-9_]*[ \t]+equ[ \t]/ { print $1 }' "$frame" | sort -u)

check() {  # LINKED.asm: prints one line per fault
    local linked=$1 map=${1%.asm}.map
    [ -r "$linked" ] || { echo "$linked: cannot read the linked source"; return; }
    [ -r "$map" ] || { echo "$map: cannot read nasm's map"; return; }
    if ! grep -q '^; keep ' "$linked"; then
        echo "$linked: no account of the link (no '; keep' lines): not a source ir86 linked"
        return
    fi
    awk -v linked="$linked" -v map="$map" -v frame_labels="$frame_labels" '
        # identifiers of a line outside its comment and strings, "$" dropped
        function names(line, out,    code, n, i, c, q, w) {
            code = ""; q = ""
            n = length(line)
            for (i = 1; i <= n; i++) {
                c = substr(line, i, 1)
                if (q != "") { if (c == q) q = ""; code = code " "; continue }
                if (c == "\047" || c == "\"" || c == "`") { q = c; code = code " "; continue }
                if (c == ";") break
                code = code c
            }
            gsub(/%[%A-Za-z0-9_]*/, " ", code)
            while (match(code, /[A-Za-z_?@$.][A-Za-z0-9_?@$.#~]*/)) {
                w = substr(code, RSTART, RLENGTH)
                code = substr(code, RSTART + RLENGTH)
                sub(/^\$/, "", w)
                if (substr(w, 1, 1) != ".") out[w] = 1
            }
        }
        BEGIN {
            split(frame_labels, f, "\n")
            for (i in f) frame[f[i]] = 1
        }
        FNR == 1 { file++ }
        # the account, and the text of the linked source by routine
        file == 1 && /^; keep / {
            kept[$3] = 1; order[++count] = $3
            for (i = 7; i <= NF; i++) claims[$3] = claims[$3] " " $i
            next
        }
        file == 1 && /^; drop / { dropped[$3] = 1; next }
        file == 1 { lines[++total] = $0; next }
        # the map: the symbols of the sections, with their section
        file == 2 && /^---- Section / { section = $3; next }
        file == 2 && section != "" && NF == 3 && $1 ~ /^[0-9A-F]+$/ { held[$3] = section }
        END {
            faults = 0
            # where each kept routine starts, and what its text names
            macro = ""
            for (i = 1; i <= total; i++) {
                line = lines[i]
                if (macro != "") {
                    if (line ~ /^[ \t]*%endmacro/) macro = ""
                    else { delete tmp; names(line, tmp); for (w in tmp) body[macro, w] = 1 }
                    continue
                }
                if (match(line, /^[ \t]*%i?macro[ \t]+[^ \t]+/)) {
                    split(substr(line, RSTART, RLENGTH), word, /[ \t]+/)
                    macro = (word[1] == "" ? word[3] : word[2]); macros[macro] = 1
                    continue
                }
                if (match(line, /^\$?[A-Za-z_?@][A-Za-z0-9_?@$.#~]*:/)) {
                    label = substr(line, 1, RLENGTH - 1); sub(/^\$/, "", label)
                    if (label in kept) { current = label; sequence[++routines] = label }
                }
                if (current != "") { delete tmp; names(line, tmp); for (w in tmp) text[current, w] = 1 }
            }
            for (i = 1; i < routines; i++) next_of[sequence[i]] = sequence[i + 1]
            for (r in kept) for (mc in macros) if ((r, mc) in text)
                for (key in body) { split(key, part, SUBSEP); if (part[1] == mc) text[r, part[2]] = 1 }
            # each claim against the text, then the chains from the roots
            for (k = 1; k <= count; k++) {
                r = order[k]
                n = split(claims[r], by, " ")
                for (i = 1; i <= n; i++) {
                    b = by[i]
                    if (b == "root") { reached[r] = 1; continue }
                    if (b ~ /^after:/) {
                        b = substr(b, 7)
                        if (next_of[b] != r) {
                            print linked ": " r " is said to follow " b ", which does not run into it"
                            faults++; continue
                        }
                    } else if (!((b, r) in text)) {
                        print linked ": " r " is said to be named by " b ", whose text does not name it"
                        faults++; continue
                    }
                    if (!(b in kept)) {
                        print linked ": " r " is named by " b ", which the link did not keep"
                        faults++; continue
                    }
                    edge[b, r] = 1
                }
            }
            do {
                grown = 0
                for (key in edge) {
                    split(key, part, SUBSEP)
                    if ((part[1] in reached) && !(part[2] in reached)) { reached[part[2]] = 1; grown = 1 }
                }
            } while (grown)
            for (k = 1; k <= count; k++) {
                r = order[k]
                if (!(r in reached)) {
                    print linked ": " r " is kept, but no chain of references from a root reaches it"
                    faults++
                }
                if (!(r in held)) {
                    print map ": " r " is kept by the link, but the executable does not hold it"
                    faults++
                }
            }
            for (s in held) {
                if (s in kept || s in frame || s ~ /^L\?[0-9]+_/ || s ~ /^\.\.@/) continue
                if (index(substr(s, 2), ".") > 0) continue  # a local label of a routine
                if (s in dropped)
                    print map ": " s " was left out by the link, yet the executable holds it"
                else
                    print map ": " s " is in the executable, but the link kept no routine of that name: nothing in it calls it"
                faults++
            }
            exit faults > 0
        }' "$linked" "$map"
}

status=0
for linked in "$@"; do
    faults=$(check "$linked")
    result=$?
    if [ -n "$faults" ]; then
        echo "$faults" >&2
        status=1
    elif [ $result -ne 0 ]; then
        echo "link_check: the check of $linked itself failed (awk exit status $result)" >&2
        status=1
    else
        echo "$linked: every routine in the executable is reached from a root"
    fi
done
exit $status
