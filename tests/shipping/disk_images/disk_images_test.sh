#!/usr/bin/env bash
# Checks the emulator images that BUILD_DIR's `disk_images` target made
# (BUILD_DIR/images), and those tools/disk_images.sh makes of other types: the hard disk
# has the size of its drive type, holds only zeros and is the size pcsim
# takes for that geometry (PHYSFMT formats it whole); the floppy is a sound
# FAT file system holding the built executables unchanged; wrong types and
# sizes are refused.
# Usage: disk_images_test.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
# mkfs.fat and fsck.fat live in sbin, which a user's PATH may lack.
export PATH="$PATH:/usr/sbin:/sbin"
top=$(realpath "$1")
build=$(realpath "$2")
pcsim="$build/pcsim"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
export MTOOLS_SKIP_CHECK=1

# type, its geometry, floppy size
while read -r type c h s floppy; do
    dir="$work/type$type"
    "$top/tools/disk_images.sh" --no-build --type "$type" --floppy "$floppy" "$build" "$dir" >/dev/null ||
        { fail "type $type: disk_images.sh failed"; continue; }
    hd="$dir/hd-type$type-${c}x${h}x${s}.img"
    [ -f "$hd" ] || { fail "type $type: no $hd"; continue; }
    [ "$(stat -c %s "$hd")" -eq $((c * h * s * 512)) ] || fail "type $type: hard disk of $(stat -c %s "$hd") bytes"
    cmp -s -n "$(stat -c %s "$hd")" "$hd" /dev/zero || fail "type $type: hard disk not blank"

    fd="$dir/physfmt-${floppy}k.img"
    [ "$(stat -c %s "$fd")" -eq $((floppy * 1024)) ] || fail "floppy $floppy: $(stat -c %s "$fd") bytes"
    fsck.fat -n "$fd" >/dev/null 2>&1 || fail "floppy $floppy: fsck.fat finds faults"
    for exe in PHYSFMT TRAILMOD; do
        mcopy -n -i "$fd" "::$exe.EXE" "$dir/$exe.EXE" 2>/dev/null || { fail "floppy $floppy: no $exe.EXE"; continue; }
        cmp -s "$dir/$exe.EXE" "$build/dos/$exe.EXE" || fail "floppy $floppy: $exe.EXE differs from the build's"
    done
    mcopy -n -i "$fd" ::PHYSFMT.TXT "$dir/PHYSFMT.TXT" 2>/dev/null || fail "floppy $floppy: no PHYSFMT.TXT"
    [ "$(grep -c $'\r$' "$dir/PHYSFMT.TXT")" -eq "$(wc -l < "$dir/PHYSFMT.TXT")" ] ||
        fail "floppy $floppy: PHYSFMT.TXT without CR LF line ends"
done <<'TABLE'
2 615 4 17 1440
1 306 4 17 360
19 1024 7 17 1200
TABLE

# The default, which the build made: type 2 on a 1.44 MB floppy, in
# BUILD_DIR/images; the real PHYSFMT.EXE formats (a copy of) that image whole.
[ -f "$build/images/hd-type2-615x4x17.img" ] ||
    fail "the build made no type 2 hard disk in $build/images (cmake --build $build --target disk_images)"
[ -f "$build/images/physfmt-1440k.img" ] || fail "the build made no 1.44 MB floppy in $build/images"
hd="$work/hd-type2-615x4x17.img"
cp "$build/images/hd-type2-615x4x17.img" "$hd" 2>/dev/null || fail "cannot copy the build's type 2 hard disk"
printf '\xAA%.0s' $(seq 512) | dd of="$hd" bs=512 seek=$((614 * 4 * 17 + 3 * 17 + 16)) conv=notrunc status=none
"$pcsim" --geometry1 615,4,17 --image1 "$hd" --keys 1,Enter --screen "$work/screen" run "$build/dos/PHYSFMT.EXE" \
    >/dev/null 2>&1 || fail "PHYSFMT.EXE on the type 2 image ended with status $?"
grep -q 'PHYSICAL FORMAT COMPLETED' "$work/screen" 2>/dev/null || fail "PHYSFMT.EXE did not complete on the image"
cmp -s -n "$(stat -c %s "$hd")" "$hd" /dev/zero || fail "the last sector was not formatted"

# Refusals: an unknown drive type, a floppy size no drive has, an option.
for args in "--type 4" "--type 0" "--type x" "--floppy 1000" "--size 2"; do
    # shellcheck disable=SC2086
    if "$top/tools/disk_images.sh" --no-build $args "$build" "$work/refused" >/dev/null 2>"$work/err"; then
        fail "disk_images.sh $args succeeded"
    fi
    [ -s "$work/err" ] || fail "disk_images.sh $args gave no message"
    [ -e "$work/refused" ] && fail "disk_images.sh $args left a folder"
done

[ "$failures" -eq 0 ] && echo "disk images: all checks passed"
exit $((failures > 0))
