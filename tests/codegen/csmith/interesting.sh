#!/usr/bin/env bash
# C-Reduce's test for a reduced Csmith program (the file named by CASE, in
# the current folder): interesting when it is still free of undefined
# behaviour as far as we can tell, and ours still disagrees with the
# reference the same way (KIND: "mismatch" or "failed run").
# Environment: CASE, KIND, IR86, RUN86.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
case_file=$CASE
cp "$here/csmith.h" .
ln -sf /usr/include/csmith/safe_math.h safe_math.h

# Uninitialised values and the other faults a reduction likes to make.
avr-gcc -mmcu=atmega1284 -O1 -c -o /dev/null -Wall -Werror=uninitialized \
    -Werror=maybe-uninitialized -Werror=return-type -Werror=implicit-function-declaration \
    -Werror=implicit-int -Werror=int-conversion -Werror=incompatible-pointer-types \
    -Werror=address -Werror=array-bounds -Werror=div-by-zero "$case_file" >/dev/null 2>&1 ||
    exit 1

# The sanitizer on the host (its int is wider, so this catches less than
# it would on a 16-bit machine; the reference's two levels below help).
clang-14 -w -O0 -fsanitize=undefined,address -fno-sanitize-recover=all -o ubsan.exe \
    "$case_file" "$here/host_output.c" 2>/dev/null || exit 1
timeout 10 ./ubsan.exe >ubsan.out 2>/dev/null || exit 1
grep -q 'checksum = ' ubsan.out || exit 1

# A program whose result depends on the optimisation level is suspect.
for level in -O0 -Os; do
    avr-gcc -mmcu=atmega1284 $level -w -o "ref$level.elf" "$case_file" "$here/avr_output.c" \
        2>/dev/null || exit 1
    timeout 10 simavr -m atmega1284 "ref$level.elf" 2>&1 >/dev/null | tr -d '\033' |
        grep -a -o 'checksum = [0-9A-F]*' >"ref$level.out"
    [ -s "ref$level.out" ] || exit 1
done
cmp -s ref-O0.out ref-Os.out || exit 1

verdict=$("$here/csmith_one.sh" "$PWD/both" --program "$case_file" 2>/dev/null)
case $verdict in
    *" $KIND"*) exit 0 ;;
esac
exit 1
