#!/usr/bin/env bash
# Compiles every source of each program with the DOS target's flags and fails
# when the objects, taken together, need anything the DOS build does not
# provide: a GOT, C++ runtime support, a PC thunk, libc or libgcc.
set -euo pipefail
top=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cxx=${CXX_DOS:-g++}
flags=(-std=c++20 -m16 -march=i386 -Os -ffreestanding -fno-exceptions -fno-rtti -nostdlib
       -fno-pie -fno-pic -fno-asynchronous-unwind-tables -fno-unwind-tables
       -fno-stack-protector -fcf-protection=none -fno-threadsafe-statics
       -fno-use-cxa-atexit -mno-80387 -ffunction-sections -fdata-sections
       -Wall -Wextra -Werror -I"$top")

# What the DOS runtime supplies besides the platform services.
runtime='^(memcpy|memset|memmove|memcmp|__(add|sub|mul|div)sf3|__floatsisf|__floatunsisf|__fixsfsi|__fixunssfsi|__(eq|ne|lt|le|gt|ge|unord)sf2)$'

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
# PHYSFMT and the form demonstration are checked together with the console library they use.
declare -A folders=([physfmt]="physfmt console" [trailmod]="trailmod" [forms]="forms console")
for program in physfmt trailmod forms; do
    mapfile -t sources < <(for folder in ${folders[$program]}; do find "$top/$folder" -name '*.cpp'; done | sort)
    [ ${#sources[@]} -gt 0 ] || continue
    objects=()
    for src in "${sources[@]}"; do
        obj="$work/$program-$(echo "${src#$top/}" | tr / _).o"
        "$cxx" "${flags[@]}" -c "$src" -o "$obj"
        objects+=("$obj")
    done
    nm --defined-only "${objects[@]}" | awk 'NF==3 {print $3}' | sort -u > "$work/defined"
    nm -u "${objects[@]}" | awk 'NF==2 {print $2}' | sort -u > "$work/undefined"
    comm -23 "$work/undefined" "$work/defined" > "$work/external"
    while read -r sym; do
        demangled=$(echo "$sym" | c++filt)
        if [[ $demangled == platform::* ]] || [[ $sym =~ $runtime ]]; then continue; fi
        echo "$program: references $demangled, which the DOS build does not provide" >&2
        status=1
    done < "$work/external"
    if readelf -S "${objects[@]}" 2>/dev/null | grep -qE '\.got|\.plt'; then
        echo "$program: objects hold GOT/PLT sections" >&2
        status=1
    fi
done
[ $status -eq 0 ] && echo "freestanding check passed"
exit $status
