#!/usr/bin/env bash
# Disassembles the code of DOS executables (their linked ELF images) and
# fails on any instruction that a 386 without a coprocessor does not have:
# x87, cmov, bswap, cpuid, the 486 and later additions, MMX/SSE. The data
# kept in the code segment (from __code_data_start on) is not code.
# Usage: check_386.sh PROGRAM.elf...
set -euo pipefail
source "$(dirname "$0")/../../tools/failure_reason.sh"
later='^(f[a-z0-9]*|wait|cmov[a-z]*|bswap|cpuid|cmpxchg[a-z0-9]*|xadd|invd|wbinvd|invlpg|rdtsc[a-z]*|rdmsr|wrmsr|rdpmc|rsm|sysenter|sysexit|syscall|sysret|ud2|ud1|ud0|emms|movd|movq|movnti|prefetch[a-z0-9]*|[a-z]*fence|pause|popcnt|lzcnt|tzcnt|movbe|crc32|xgetbv|rdrand|rdseed|endbr(32|64)|nop[lw]|(bad))$'
status=0
[ $# -gt 0 ] || { echo "check_386: no executables given" >&2; exit 1; }
for elf in "$@"; do
    end=$(nm "$elf" | awk '$3 == "__code_data_start" {print "0x" $1}')
    [ -n "$end" ] || { echo "$elf: no __code_data_start symbol" >&2; status=1; continue; }
    listing=$(objdump -d -m i8086 -j .text --stop-address="$end" "$elf")
    found=$(echo "$listing" | awk -F'\t' -v later="$later" '
        /^[0-9a-f]+ <.*>:$/ { function_name = $0 }
        NF >= 3 {
            split($3, word, " ")
            mnemonic = word[1]
            if (mnemonic ~ /^(rep|repz|repnz|lock|addr32|data32|cs|ds|es|ss|fs|gs)$/ && word[2] != "") mnemonic = word[2]
            if (mnemonic ~ later || $3 ~ /%(xmm|ymm|mm|st)[0-9(]/) print function_name " " $1 " " $3
        }')
    if [ -n "$found" ]; then
        echo "$elf: instructions a 386 without coprocessor lacks:" >&2
        echo "$found" >&2
        status=1
    else
        echo "$elf: 386 instructions only ($(echo "$listing" | awk -F'\t' 'NF >= 3' | wc -l) instructions)"
    fi
done
exit $status
