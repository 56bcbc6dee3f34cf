#!/usr/bin/env bash
# Unpacks the DOS package that BUILD_DIR's `package` target made
# (BUILD_DIR/physfmt.zip) and checks what a DOS user gets: the FreeDOS layout, 8.3 names, text with CR LF line ends that
# fits 80 columns, an LSM entry with its fields, the very executables the
# build's tests ran, and the tracked sources.
# Usage: package_test.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
top=$(realpath "$1")
build=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

package=$build/physfmt.zip
[ -s "$package" ] || { echo "FAIL: no $package: build the package target (cmake --build $build --target package)"; exit 1; }
mkdir "$work/unpacked"
(cd "$work/unpacked" && unzip -q "$package") || { echo "FAIL: unzip $package"; exit 1; }
cd "$work/unpacked"

expected="APPINFO/PHYSFMT.LSM
BIN/PHYSFMT.EXE
BIN/TRAILMOD.EXE
DOC/PHYSFMT/LICENSE.TXT
DOC/PHYSFMT/PHYSFMT.TXT
SOURCE/PHYSFMT/SOURCES.ZIP"
actual=$(find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$actual" = "$expected" ] || fail "layout: got
$actual"

# Every part of every path a DOS name: 1-8 characters, an optional
# extension of 1-3, upper case, no characters FAT refuses.
dos_name='^[A-Z0-9_!#$%&()@^{}~-]{1,8}(\.[A-Z0-9_!#$%&()@^{}~-]{1,3})?$'
while IFS= read -r path; do
    IFS=/ read -r -a parts <<< "$path"
    for part in "${parts[@]}"; do
        [[ $part =~ $dos_name ]] || fail "not an 8.3 name: $part in $path"
    done
done < <(find . -mindepth 1 | sed 's|^\./||')

for text in APPINFO/PHYSFMT.LSM DOC/PHYSFMT/PHYSFMT.TXT DOC/PHYSFMT/LICENSE.TXT; do
    [ -s "$text" ] || { fail "$text is empty"; continue; }
    [ "$(tail -c 2 "$text" | od -An -tx1 | tr -d ' ')" = "0d0a" ] || fail "$text does not end with CR LF"
    lines=$(wc -l < "$text")
    crlf=$(grep -c $'\r$' "$text")
    [ "$crlf" -eq "$lines" ] || fail "$text: $((lines - crlf)) of $lines lines end in LF alone"
    [ "$(tr -cd '\r' < "$text" | wc -c)" -eq "$crlf" ] || fail "$text: a CR that does not end a line"
    LC_ALL=C grep -nP '[^\x20-\x7E\r]' "$text" >/dev/null && fail "$text: a byte outside printable ASCII"
    LC_ALL=C awk '{ sub(/\r$/, "") } length > 80 { print FILENAME ":" FNR ": " length " columns"; bad = 1 }
                  END { exit bad }' "$text" || fail "$text: lines wider than 80 columns"
done

lsm=$(tr -d '\r' < APPINFO/PHYSFMT.LSM)
[ "$(head -1 <<< "$lsm")" = "Begin3" ] || fail "LSM does not begin with Begin3"
[ "$(tail -1 <<< "$lsm")" = "End" ] || fail "LSM does not end with End"
for field in Title Version Entered-date Description Keywords Author Maintained-by Platforms Copying-policy; do
    grep -Eq "^$field:[[:space:]]+[^[:space:]]" <<< "$lsm" || fail "LSM field $field missing or empty"
done
grep -q '^Title:[[:space:]]*PHYSFMT$' <<< "$lsm" || fail "LSM title is not PHYSFMT"
grep -q '^Copying-policy:[[:space:]]*MIT License' <<< "$lsm" || fail "LSM copying policy does not name the MIT licence"
[ "$(tr -d '\r' < DOC/PHYSFMT/LICENSE.TXT)" = "$(cat "$top/LICENSE")" ] ||
    fail "DOC/PHYSFMT/LICENSE.TXT is not the repository's LICENSE"

for exe in PHYSFMT TRAILMOD; do
    cmp -s "BIN/$exe.EXE" "$build/dos/$exe.EXE" || fail "BIN/$exe.EXE differs from $build/dos/$exe.EXE"
    [ "$(head -c 2 "BIN/$exe.EXE")" = "MZ" ] || fail "BIN/$exe.EXE is not an MZ executable"
done

sources=$(unzip -Z1 SOURCE/PHYSFMT/SOURCES.ZIP | LC_ALL=C sort)
tracked=$(cd "$top" && git -c safe.directory="$top" ls-files | while IFS= read -r f; do [ -f "$f" ] && echo "$f"; done | LC_ALL=C sort)
[ "$sources" = "$tracked" ] || fail "SOURCES.ZIP does not hold exactly the tracked files"
mkdir src && (cd src && unzip -q ../SOURCE/PHYSFMT/SOURCES.ZIP)
for f in CMakeLists.txt physfmt/procedure trailmod; do
    cmp -s "src/$f" "$top/$f" 2>/dev/null || [ -d "src/$f" ] || fail "SOURCES.ZIP lacks or changes $f"
done

[ "$failures" -eq 0 ] && echo "package: all checks passed"
exit $((failures > 0))
