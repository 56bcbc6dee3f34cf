#!/usr/bin/env bash
# Makes disk images for PC emulators (86Box, PCem): a blank raw hard-disk
# image of an AT drive type, for PHYSFMT to format, and a FAT floppy image
# holding PHYSFMT.EXE, TRAILMOD.EXE and the manual (PHYSFMT.TXT).
# Usage: tools/disk_images.sh [--no-build] [--type N] [--floppy KB] [BUILD_DIR [OUT_DIR]]
#   --no-build   take BUILD_DIR's executables as they are (the build's
#                `disk_images` target runs it so, once it has built them)
#   --type N     AT drive type of the hard disk (default 2: 615 cylinders,
#                4 heads, 17 sectors per track); 1, 2, 3, 5, 9 or 19
#   --floppy KB  floppy size: 360, 720, 1200 or 1440 (default 1440)
#   BUILD_DIR    the build whose executables go on the floppy (default build/)
#   OUT_DIR      where the images go (default BUILD_DIR/images)
set -euo pipefail
source "$(dirname "$0")/failure_reason.sh"
# mkfs.fat and fsck.fat live in sbin, which a user's PATH may lack.
export PATH="$PATH:/usr/sbin:/sbin"
top=$(cd "$(dirname "$0")/.." && pwd)
type=2
floppy=1440
build_first=1
while [ $# -gt 0 ]; do
    case $1 in
        --no-build) build_first=0; shift ;;
        --type) type=${2:?--type needs a number}; shift 2 ;;
        --floppy) floppy=${2:?--floppy needs a size}; shift 2 ;;
        --*) echo "disk_images: unknown option $1" >&2; exit 64 ;;
        *) break ;;
    esac
done
build=$(realpath -m "${1:-$top/build}")
out=$(realpath -m "${2:-$build/images}")

# AT drive types whose tables all BIOSes of the AT family agree on, all 17
# sectors per track: cylinders and heads.
case $type in
    1) cylinders=306 heads=4 ;;
    2) cylinders=615 heads=4 ;;
    3) cylinders=615 heads=6 ;;
    5) cylinders=940 heads=6 ;;
    9) cylinders=900 heads=15 ;;
    19) cylinders=1024 heads=7 ;;
    *) echo "disk_images: drive type '$type' is not one of 1, 2, 3, 5, 9, 19" >&2; exit 64 ;;
esac
sectors=17
case $floppy in
    360|720|1200|1440) ;;
    *) echo "disk_images: floppy size '$floppy' is not one of 360, 720, 1200, 1440" >&2; exit 64 ;;
esac

if [ "$build_first" -eq 1 ]; then
    [ -f "$build/CMakeCache.txt" ] || cmake -S "$top" -B "$build" >/dev/null
    cmake --build "$build" --target dos_executables >/dev/null
fi
for exe in PHYSFMT TRAILMOD; do
    [ -s "$build/dos/$exe.EXE" ] || { echo "disk_images: $build/dos/$exe.EXE was not built" >&2; exit 1; }
done
mkdir -p "$out"

# The hard disk: raw, cylinder by cylinder, head by head, 512-byte sectors,
# all zero (sparse where the filesystem can), as the emulators take it.
hd="$out/hd-type$type-${cylinders}x${heads}x${sectors}.img"
rm -f "$hd"
truncate -s $((cylinders * heads * sectors * 512)) "$hd"

# The floppy: a fresh FAT12 file system with a fixed volume serial number,
# the executables and the manual with DOS line ends.
fd="$out/physfmt-${floppy}k.img"
rm -f "$fd"
mkfs.fat -C -n PHYSFMT -i 20261222 "$fd" "$floppy" >/dev/null
manual=$(mktemp)
trap 'rm -f "$manual"' EXIT
sed 's/\r$//; s/$/\r/' "$top/docs/manual.txt" > "$manual"
export MTOOLS_SKIP_CHECK=1
mcopy -i "$fd" "$build/dos/PHYSFMT.EXE" ::PHYSFMT.EXE
mcopy -i "$fd" "$build/dos/TRAILMOD.EXE" ::TRAILMOD.EXE
mcopy -i "$fd" "$manual" ::PHYSFMT.TXT

echo "hard disk: $hd (type $type: $cylinders cylinders, $heads heads, $sectors sectors per track)"
echo "floppy:    $fd (${floppy} KB, FAT12: PHYSFMT.EXE, TRAILMOD.EXE, PHYSFMT.TXT)"
