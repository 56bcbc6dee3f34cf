#!/usr/bin/env bash
# Runs PHYSFMT.EXE and TRAILMOD.EXE under a real DOS (DOSBox, unattended:
# dummy SDL drivers, a generated configuration, a time limit) and checks
# what they leave in the mounted folder: exit codes through IF ERRORLEVEL,
# redirected output, and the text page as SCRDUMP.EXE copied it.
#   PHYSFMT with the drive choice and the confirmation from redirected
#   input shows its title and, since DOSBox fails seeks, FAILED
#   INITIALIZATION in the highlighted bar of row 19; errorlevel 0.
#   TRAILMOD alone prints its usage text with CR LF pairs, errorlevel 1;
#   TRAILMOD +dir reports that the interpreter did not apply the change
#   (DOSBox does not serve int 2Eh), errorlevel 1.
# Usage: dosbox_check.sh [BUILD_DIR]
set -euo pipefail
source "$(dirname "$0")/../../tools/failure_reason.sh"
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The shipped programs, and the screen-dump tool of the g++ build.
for exe in dos/PHYSFMT dos/TRAILMOD dos386/SCRDUMP; do
    cp "$build/$exe.EXE" "$work/" || { echo "dosbox_check: $exe.EXE is missing" >&2; exit 1; }
done
# Drive 80h: a 615 x 4 x 17 image (above 2880 KB, so DOSBox takes it for a hard disk).
truncate -s $((615 * 4 * 17 * 512)) "$work/disk.img"
printf '1\r' > "$work/KEYS.TXT"

# Each program's errorlevel goes to NAME.LVL; ECHO into a file leaves the screen alone.
level() {
    printf 'IF ERRORLEVEL 2 GOTO %s2\r\nIF ERRORLEVEL 1 GOTO %s1\r\nECHO 0 > %s.LVL\r\nGOTO %sE\r\n' "$1" "$1" "$1" "$1"
    printf ':%s2\r\nECHO 2 > %s.LVL\r\nGOTO %sE\r\n:%s1\r\nECHO 1 > %s.LVL\r\n:%sE\r\n' "$1" "$1" "$1" "$1" "$1" "$1"
}
{
    printf '@ECHO OFF\r\n'
    printf 'PHYSFMT < KEYS.TXT\r\n'
    printf 'IF ERRORLEVEL 1 GOTO PFBAD\r\nSCRDUMP\r\nECHO 0 > PF.LVL\r\nGOTO TRAIL\r\n'
    printf ':PFBAD\r\nSCRDUMP\r\nECHO 1 > PF.LVL\r\n:TRAIL\r\n'
    printf 'TRAILMOD > USAGE.TXT\r\n'
    level USAGE
    printf 'TRAILMOD +C:\\UTIL > ADD.TXT\r\n'
    level ADD
} > "$work/RUN.BAT"

cat > "$work/dosbox.conf" <<CONF
[sdl]
output=surface
[dosbox]
machine=svga_s3
memsize=16
[cpu]
core=normal
cputype=386
cycles=max
[mixer]
nosound=true
[speaker]
pcspeaker=false
[autoexec]
mount c "$work"
imgmount 2 "$work/disk.img" -size 512,17,4,615 -t hdd -fs none
c:
call RUN.BAT
exit
CONF
# The time limit is for a DOSBox that hangs; a loaded machine takes longer.
limit=${DOSBOX_CHECK_SECONDS:-240}
dosbox_status=0
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HOME="$work" \
    timeout "$limit" dosbox -conf "$work/dosbox.conf" -noconsole >"$work/dosbox.log" 2>&1 || dosbox_status=$?

status=0
fail() { echo "dosbox_check: $*" >&2; status=1; }
[ "$dosbox_status" -ne 124 ] || fail "DOSBox did not finish within $limit s"
file_level() { tr -dc '0-9' < "$work/$1.LVL" 2>/dev/null || true; }

[ "$(file_level PF)" = 0 ] || fail "PHYSFMT errorlevel '$(file_level PF)', expected 0"
if [ "$(stat -c %s "$work/SCREEN.BIN" 2>/dev/null || echo 0)" -ne 4000 ]; then
    fail "no screen dump (SCREEN.BIN)"
else
    # Row R (1-based) as text, and the attribute of row R, column C.
    row_text() { od -An -v -tu1 -j $((($1 - 1) * 160)) -N 160 "$work/SCREEN.BIN" | tr -s ' ' '\n' |
                 awk 'NF && NR % 2 == 0 {printf "%c", $1 + 0}'; }
    attribute() { od -An -v -tu1 -j $((($1 - 1) * 160 + ($2 - 1) * 2 + 1)) -N 1 "$work/SCREEN.BIN" | tr -d ' '; }
    screen=$(for r in $(seq 1 25); do row_text "$r"; echo; done)
    grep -q "Hard-Disk Low-Level Physical Format" <<< "$screen" || fail "the title is not on the screen"
    row19=$(sed -n 19p <<< "$screen")
    [[ $row19 == *"FAILED INITIALIZATION"* ]] || fail "row 19 reads '$row19'"
    bar=$(attribute 19 30)
    [ $((bar & 0x70)) -eq $((0x70)) ] || fail "row 19 is not highlighted (attribute $bar)"
    echo "$screen" > "$build/dos/dosbox_screen.txt"
fi

usage=$'\r\nUsage:  TRAILMOD  +newpath\r\n            to Add newpath to the current path setting\r\n'
usage+=$'        TRAILMOD  -oldpath\r\n            to Remove oldpath from the current path setting\r\n\r\n'
usage+=$'    Where newpath & oldpath must be valid paths.\r\n\r\n'
[ "$(file_level USAGE)" = 1 ] || fail "TRAILMOD usage errorlevel '$(file_level USAGE)', expected 1"
printf '%s' "$usage" > "$work/expected_usage"
cmp -s "$work/expected_usage" "$work/USAGE.TXT" || fail "the usage text differs: $(od -c "$work/USAGE.TXT" 2>&1 | sed -n 1,5p)"
[ "$(file_level ADD)" = 1 ] || fail "TRAILMOD +C:\\UTIL errorlevel '$(file_level ADD)', expected 1"
grep -q "Path not changed by the command interpreter" "$work/ADD.TXT" 2>/dev/null ||
    fail "TRAILMOD +C:\\UTIL printed: $(cat "$work/ADD.TXT" 2>&1)"

if [ $status -ne 0 ]; then
    echo "--- DOSBox log" >&2
    tail -20 "$work/dosbox.log" >&2
else
    echo "dosbox check passed"
fi
exit $status
