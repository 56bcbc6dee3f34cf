#!/usr/bin/env bash
# C-Reduce's test for a reduced Csmith program (the file named by CASE, in
# the current folder): interesting when it is still free of undefined
# behaviour as far as we can tell, and csmith_one.sh's verdict on it still
# matches KIND, an extended regular expression (" mismatch ", " failed run",
# or a build failure such as "Segmentation fault").
# Environment: CASE, KIND, IR86, RUN86 (and CXX86 if set).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
case_file=$CASE
cp "$here/csmith.h" .
ln -sf /usr/include/csmith/safe_math.h safe_math.h

# Uninitialised values and the other faults a reduction likes to make, as
# the compilers' warnings name them (C-Reduce's own list for Csmith, plus
# the arrays a reduction leaves without a size).
bad_warnings='uninitialized|without a cast|control reaches end|return type defaults|cast from pointer to integer|useless type name|no semicolon at end|type defaults to|incompatible pointer|ordered comparison of pointer with integer|declaration does not declare anything|assumed to have one element|division by zero|pointer from integer|incompatible implicit|excess elements|comparison between pointer and integer|incomplete type|tentative|array subscript|implicit declaration|called object'
avr-gcc -mmcu=atmega1284 -O1 -c -o /dev/null -Wall -Wextra -Werror=uninitialized \
    -Werror=maybe-uninitialized -Werror=return-type -Werror=implicit-function-declaration \
    -Werror=implicit-int -Werror=int-conversion -Werror=incompatible-pointer-types \
    -Werror=array-bounds -Werror=div-by-zero "$case_file" >avr.warnings 2>&1 ||
    exit 1
clang-14 --target=msp430-none-elf -ffreestanding -O1 -fsyntax-only -Wall -Wextra \
    -Wuninitialized -Wsometimes-uninitialized "$case_file" >clang.warnings 2>&1 || exit 1
! grep -qiE "$bad_warnings" avr.warnings clang.warnings || exit 1

# The sanitizer on the host (its int is wider, so this catches less than
# it would on a 16-bit machine; the reference at two levels below helps).
# Alignment is left out: Csmith packs its structures, which the 16-bit
# targets read at any address.
clang-14 -w -O0 -fsanitize=undefined,address -fno-sanitize=alignment -fno-sanitize-recover=all -o ubsan.exe \
    "$case_file" "$here/host_output.c" 2>/dev/null || exit 1
timeout 10 ./ubsan.exe >ubsan.out 2>/dev/null || exit 1
grep -q 'checksum = ' ubsan.out || exit 1

# A program whose result depends on the optimisation level is suspect
# (when both levels fit the reference's RAM and end in time).
for level in -Os -O1; do
    avr-gcc -mmcu=atmega1284 $level -w -o "ref$level.elf" "$case_file" "$here/avr_output.c" \
        2>/dev/null || { [ $level = -O1 ] && break; exit 1; }
    timeout 10 simavr -m atmega1284 "ref$level.elf" 2>&1 >/dev/null | tr -d '\033' |
        grep -a -o 'checksum = [0-9A-F]*' >"ref$level.out"
    [ -s "ref$level.out" ] || { [ $level = -O1 ] && break; exit 1; }
done
[ ! -s ref-O1.out ] || cmp -s ref-O1.out ref-Os.out || exit 1

verdict=$("$here/csmith_one.sh" "$PWD/both" --program "$case_file" 2>/dev/null)
grep -qE -- "$KIND" <<<"$verdict"
