#!/usr/bin/env bash
# Figures of the DOS executables, for each build: the shipped 8086 build
# (build/dos, run as on an 8086) and the g++ -m16 cross-check build
# (build/dos386, 386 code). Their sizes against the bars (PHYSFMT.EXE under 8 KB, TRAILMOD.EXE
# under 6 KB, FORMS.EXE under 32 KB), the deepest stack over the runs of the
# stack test (each within half of its 1 KB), the emulated instructions of a
# whole 615 x 4 x 17 format with and without the BusyWait pauses, and the
# wall time of the scenario suite that runs on every build.
# Usage: bench_dos.sh [BUILD_DIR]   (default: build/, built already)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
pcsim=$build/pcsim

# The pause loop's extent in the code segment: from the linked image's
# symbol table (g++), or from nasm's map, up to the next function.
busy_wait_gxx() {
    local start length
    read -r start length < <(nm -S "$1/PHYSFMT.elf" | awk '$4 ~ /BusyWait/ {print $1, $2; exit}')
    printf '%x,%x\n' $((16#$start)) $((16#$start + 16#$length))
}
busy_wait_8086() {
    local value name start=""
    while read -r value name; do
        if [ -n "$start" ]; then printf '%x,%x\n' "$start" "$value"; return; fi
        [[ $name == *BusyWait* ]] && start=$value
    done < <(awk '/^---- Section / { text = ($3 == ".text") }
                  text && NF == 3 && $3 !~ /^L\?|\./ && $2 ~ /^[0-9A-F]+$/ { print $2, $3 }' \
                 "$1/PHYSFMT.map" | while read -r v n; do echo $((16#$v)) "$n"; done | sort -n)
}

report() {  # DIR LABEL [PCSIM_OPTION...]
    local dir=$1 label=$2
    shift 2
    echo "$label:"
    for entry in PHYSFMT:8192 TRAILMOD:6144 FORMS:32768; do
        local name=${entry%:*} bar=${entry#*:} size
        size=$(stat -c %s "$dir/$name.EXE")
        echo "  $name.EXE: $size bytes ($([ "$size" -lt "$bar" ] && echo within || echo OVER) the bar of under $bar)"
    done
    local range
    if [ -e "$dir/PHYSFMT.elf" ]; then range=$(busy_wait_gxx "$dir"); else range=$(busy_wait_8086 "$dir"); fi
    count() { "$pcsim" "$@" --count-instructions --keys 1,Enter run "$dir/PHYSFMT.EXE" 2>&1 >/dev/null |
              awk '/emulated instructions/ {print $3}'; }
    echo "  whole 615x4x17 format, emulated instructions without BusyWait: $(count "$@" --uncounted "$range")"
    echo "  whole 615x4x17 format, emulated instructions with BusyWait:    $(count "$@")"
}

report "$build/dos" "8086 build ($build/dos)" --cpu 8086
report "$build/dos386" "g++ -m16 cross-check build ($build/dos386)"

# The stack test prints each run's deepest stack; the deepest per program and build.
echo "deepest stack over the stack test's runs (of 1024 bytes):"
(cd "$build" && ctest -R 'DosStack' -V 2>/dev/null) |
    awk '/: deepest stack / { sub(/^[0-9]+: /, ""); key = $1 ($2 == "(g++)" ? " (g++)" : "")
                              n = $(NF - 3); if (n > deepest[key]) deepest[key] = n }
         END { for (k in deepest) printf "  %s: %d bytes\n", k, deepest[k] }' | sort

suite='Runs/(FormatterScenario|TrailmodTargets|FormsTargets)'
begin=$(date +%s.%N)
(cd "$build" && ctest -j"$(nproc)" -R "$suite" >/dev/null)
end=$(date +%s.%N)
cases=$(cd "$build" && ctest -N -R "$suite" | awk '/Total Tests/ {print $3}')
echo "scenario suite on every build: $cases runs in $(awk -v a="$begin" -v b="$end" 'BEGIN {printf "%.2f", b - a}') s wall time (ctest -j$(nproc))"

# The older-processor guard's cost: the CPU time of a whole format with and
# without --cpu 8086, for the executable that runs on an 8086.
format_cpu_ms() {  # EXE OPTIONS...: mean user+system ms of 20 whole formats
    local exe=$1 runs=20 t
    shift
    t=$( { TIMEFORMAT='%U %S'; time (for _ in $(seq $runs); do
             "$pcsim" "$@" --keys 1,Enter run "$exe" >/dev/null 2>&1; done); } 2>&1)
    awk -v t="$t" -v n=$runs 'BEGIN {split(t, a, " "); printf "%.1f", (a[1] + a[2]) * 1000 / n}'
}
exe=$build/dos/PHYSFMT.EXE
echo "whole 615x4x17 format, CPU time: $(format_cpu_ms "$exe") ms as a 386, $(format_cpu_ms "$exe" --cpu 8086) ms under the 8086 guard"
