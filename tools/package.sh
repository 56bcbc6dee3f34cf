#!/usr/bin/env bash
# Builds the DOS package in the FreeDOS layout:
#   APPINFO/PHYSFMT.LSM, BIN/PHYSFMT.EXE, BIN/TRAILMOD.EXE,
#   DOC/PHYSFMT/PHYSFMT.TXT, DOC/PHYSFMT/LICENSE.TXT, SOURCE/PHYSFMT/SOURCES.ZIP
# Text files get CR LF line ends for DOS; the sources are the files git
# tracks, zipped once more so that their long names survive on a FAT disk.
# Usage: tools/package.sh [--no-build] [BUILD_DIR [ZIP]]   (default build/, BUILD_DIR/physfmt.zip)
#   --no-build  take BUILD_DIR's executables as they are (the build's
#               `package` target runs it so, once it has built them)
set -euo pipefail
source "$(dirname "$0")/failure_reason.sh"
top=$(cd "$(dirname "$0")/.." && pwd)
build_first=1
if [ "${1:-}" = --no-build ]; then
    build_first=0
    shift
fi
build=$(realpath -m "${1:-$top/build}")
zip_out=$(realpath -m "${2:-$build/physfmt.zip}")
version="${PHYSFMT_VERSION:-2.01}"
copying="${PHYSFMT_COPYING:-MIT License, see DOC/PHYSFMT/LICENSE.TXT}"
site="${PHYSFMT_SITE:-the source repository of the kit}"

# The executables come from the build, the same files its tests ran.
if [ "$build_first" -eq 1 ]; then
    [ -f "$build/CMakeCache.txt" ] || cmake -S "$top" -B "$build" >/dev/null
    cmake --build "$build" --target dos_executables >/dev/null
fi
for exe in PHYSFMT TRAILMOD; do
    [ -s "$build/dos/$exe.EXE" ] || { echo "package: $build/dos/$exe.EXE was not built" >&2; exit 1; }
done

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir -p "$stage/APPINFO" "$stage/BIN" "$stage/DOC/PHYSFMT" "$stage/SOURCE/PHYSFMT"

to_crlf() { sed 's/\r$//; s/$/\r/' "$1" > "$2"; }

# A checkout owned by another user (as in a CI container) is still read.
git() { command git -c safe.directory="$top" "$@"; }
date=$(git -C "$top" log -1 --format=%cs 2>/dev/null || date -u +%F)
sed -e "s|@VERSION@|$version|" -e "s|@DATE@|$date|" -e "s|@COPYING@|$copying|" -e "s|@SITE@|$site|" \
    "$top/docs/physfmt.lsm.in" > "$stage/lsm"
to_crlf "$stage/lsm" "$stage/APPINFO/PHYSFMT.LSM"
rm "$stage/lsm"
cp "$build/dos/PHYSFMT.EXE" "$build/dos/TRAILMOD.EXE" "$stage/BIN/"
to_crlf "$top/docs/manual.txt" "$stage/DOC/PHYSFMT/PHYSFMT.TXT"
to_crlf "$top/LICENSE" "$stage/DOC/PHYSFMT/LICENSE.TXT"
# A tracked file deleted in the working tree is left out rather than failing the zip.
(cd "$top" && git ls-files -z | while IFS= read -r -d '' f; do [ -f "$f" ] && printf '%s\n' "$f"; done |
    zip -q -X -@ "$stage/SOURCE/PHYSFMT/SOURCES.ZIP")

mkdir -p "$(dirname "$zip_out")"
rm -f "$zip_out"
(cd "$stage" && zip -q -X -r "$zip_out" APPINFO BIN DOC SOURCE)
echo "$zip_out"
