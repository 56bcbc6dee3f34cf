#!/usr/bin/env bash
# The manual page of pcsim: man renders it without a warning, within 80
# columns, and it documents exactly the options and programs that
# pcsim --help lists, so that neither falls behind the other.
# Usage: pcsim_manual_test.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
page=$(realpath "$1")/docs/pcsim.1
pcsim=$(realpath "$2")/pcsim
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

MANWIDTH=80 man --warnings=w -E ascii -l "$page" > "$work/page" 2> "$work/warnings" || fail "man -l failed"
[ -s "$work/warnings" ] && fail "man warns: $(cat "$work/warnings")"
groff -man -ww -z "$page" 2> "$work/groff" || fail "groff failed"
[ -s "$work/groff" ] && fail "groff warns: $(cat "$work/groff")"
awk 'length > 80 { bad = 1 } END { exit bad }' "$work/page" || fail "rendered page wider than 80 columns"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" EXAMPLES; do
    grep -qx "$section" "$work/page" || fail "no section $section"
done

"$pcsim" --help > "$work/help" || fail "pcsim --help failed"
grep -oE '^  --[a-z0-9-]+' "$work/help" | sed 's/^ *//' | sort -u > "$work/help-options"
grep -oE '^       --[a-z0-9-]+' "$work/page" | sed 's/^ *//' | sort -u > "$work/page-options"
[ -s "$work/help-options" ] || fail "no options found in pcsim --help"
diff "$work/help-options" "$work/page-options" > "$work/options-diff" ||
    fail "options of --help (<) and of the manual page (>) differ: $(grep '^[<>]' "$work/options-diff" | tr '\n' ' ')"

# The programs: the first word of each entry under "Programs:" in --help.
sed -n '/^Programs:/,/^$/p' "$work/help" | grep -oE '^  [a-z]+' | sed 's/^ *//' > "$work/programs"
[ -s "$work/programs" ] || fail "no programs found in pcsim --help"
synopsis=$(sed -n '/^SYNOPSIS/,/^DESCRIPTION/p' "$work/page")
while read -r program; do
    grep -qE "pcsim \[OPTION\.\.\.\] +$program( |$)" <<< "$synopsis" || fail "program $program not in the synopsis"
done < "$work/programs"

for status in 64 65 66; do
    grep -qE "^       $status( |$)" "$work/page" || fail "exit status $status not described"
done

[ "$failures" -eq 0 ] && echo "manual page: all checks passed"
exit $((failures > 0))
