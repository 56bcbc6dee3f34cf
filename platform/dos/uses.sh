#!/usr/bin/env bash
# Writes the USES_ defines for one 8086 executable: the services of the
# platform layer and the runtime (each guarded by `%ifdef USES_name` in its
# file) that the generated source names, and those that they name in turn.
# Usage: uses.sh OUT.inc GENERATED.asm LIBRARY.asm...
set -euo pipefail
out=$1 generated=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
words() { grep -oE '[A-Za-z_.$?@][A-Za-z0-9_.$?@#~]*' "$@" | sort -u; }

# Each guarded block's text, in a file of its own named after the service.
awk -v dir="$work/blocks" 'BEGIN { system("mkdir -p " dir) }
     /^%ifdef USES_/ { name = substr($2, 6); file = dir "/" name; next }
     /^%endif/ && file { close(file); file = ""; next }
     file { print >> file }' "$@"
ls "$work/blocks" | sort > "$work/services"

words "$generated" > "$work/named"
: > "$work/used"
while :; do
    comm -12 "$work/services" "$work/named" | comm -23 - "$work/used" > "$work/new"
    [ -s "$work/new" ] || break
    sort -u "$work/used" "$work/new" -o "$work/used"
    (cat "$work/named"; while read -r name; do words "$work/blocks/$name"; done < "$work/new") |
        sort -u > "$work/named.next"
    mv "$work/named.next" "$work/named"
done
sed 's/^/%define USES_/' "$work/used" > "$out.tmp"
mv "$out.tmp" "$out"
