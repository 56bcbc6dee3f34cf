#!/usr/bin/env bash
# One Csmith program both ways: the reference (avr-gcc, 16-bit int like
# ours, run in simavr) and ours (cxx86.sh and ir86, run in run86).
# Usage: csmith_one.sh WORK (SEED | --program FILE.c)
# Environment: IR86, RUN86 (paths), CSMITH_OPTIONS (extra csmith options).
# Prints one line and exits 0 for "same", 1 for a mismatch or a failure of
# ours, 3 when the reference could not give a result (skipped):
#   SEED same CHECKSUM | SEED mismatch reference R ours O
#   SEED skipped WHY   | SEED failed WHY
# (skipped: the reference could not run it, or it does not fit the small model)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$1
mkdir -p "$work"
if [ "$2" = --program ]; then
    seed=$(basename "$3" .c)
    cp "$3" "$work/program.c"
else
    seed=$2
    # Csmith reads platform.info from the working folder: 16-bit int and pointers.
    printf 'integer size = 2\npointer size = 2\n' >"$work/platform.info"
    # No bit-fields: they load and store integers of odd widths (i24, i40),
    # which no program of ours has and ir86 refuses.
    (cd "$work" && csmith --seed "$seed" --no-argc --no-bitfields ${CSMITH_OPTIONS:-} \
        >program.c 2>csmith.log) || {
        echo "$seed skipped csmith failed"; exit 3; }
fi
cp "$here/csmith.h" "$work/"
ln -sf /usr/include/csmith/safe_math.h "$work/safe_math.h"

# Reference: the ATmega1284, whose 16 KB of RAM hold the programs that the
# ATmega128's 4 KB do not. Runs that take too long or do not end in a checksum are not
# counted: the reference could not say what the program prints.
reference_timeout=${CSMITH_REFERENCE_TIMEOUT:-10}
if ! avr-gcc -mmcu=atmega1284 -Os -w -o "$work/reference.elf" "$work/program.c" \
        "$here/avr_output.c" 2>"$work/reference.log"; then
    echo "$seed skipped reference does not build (see $work/reference.log)"; exit 3
fi
timeout "$reference_timeout" simavr -m atmega1284 "$work/reference.elf" \
    >/dev/null 2>"$work/reference.out"
reference=$(tr -d '\033' <"$work/reference.out" | grep -a -o 'checksum = [0-9A-F]*' | sed -n 1p)
if grep -aq 'the stack reached the data' "$work/reference.out"; then
    echo "$seed skipped reference's stack reached its data (avr_output.c)"; exit 3
fi
[ -n "$reference" ] || { echo "$seed skipped reference gave no checksum"; exit 3; }

# Ours.
if ! BUILD86_WORK="$work/build86" "$here/../build86.sh" -o "$work/program.com" "$work/program.c" \
        >"$work/build.log" 2>&1; then
    echo "$seed failed build: $(grep -m1 -E 'ir86|error' "$work/build.log" | cut -c1-200)"; exit 1
fi
# The small model holds code, data and stack in one 64 KB segment; some
# programs Csmith writes are larger than that.
if [ "$(stat -c %s "$work/program.com")" -gt $((0xF000)) ]; then
    echo "$seed skipped too large for one segment"; exit 3
fi
"$RUN86" --limit "${CSMITH_LIMIT:-400000000}" "$work/program.com" >"$work/ours.out" 2>"$work/run.log"
status=$?
ours=$(grep -a -o 'checksum = [0-9A-F]*' "$work/ours.out" | sed -n 1p)
if [ -z "$ours" ]; then
    echo "$seed failed run (status $status): $(head -c 200 "$work/run.log")"; exit 1
fi
if [ "$ours" != "$reference" ]; then
    echo "$seed mismatch reference ${reference#checksum = } ours ${ours#checksum = }"; exit 1
fi
echo "$seed same ${ours#checksum = }"
