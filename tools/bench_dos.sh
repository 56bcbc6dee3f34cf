#!/usr/bin/env bash
# Figures of the DOS executables: their sizes against the goals (PHYSFMT.EXE
# under 8 KB, TRAILMOD.EXE under 4 KB), the emulated instructions of a whole
# 615 x 4 x 17 format with and without the BusyWait pauses, and the wall
# time of the scenario suite that runs on both builds, and the CPU time of a
# whole format with and without the 8086 guard.
# Usage: bench_dos.sh [BUILD_DIR]   (default: build/, built already)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
dos=$build/dos
pcsim=$build/pcsim

for entry in PHYSFMT:8192 TRAILMOD:4096 FORMS:0; do
    name=${entry%:*} goal=${entry#*:}
    size=$(stat -c %s "$dos/$name.EXE")
    if [ "$goal" -eq 0 ]; then
        echo "$name.EXE: $size bytes"
        continue
    fi
    verdict=$([ "$size" -lt "$goal" ] && echo "within" || echo "OVER")
    echo "$name.EXE: $size bytes ($verdict the goal of under $goal)"
done

# The pause loop's extent in the code segment, from the linked image.
read -r start length < <(nm -S "$dos/PHYSFMT.elf" | awk '$4 ~ /BusyWait/ {print $1, $2; exit}')
from=$(printf '%x' $((16#$start)))
to=$(printf '%x' $((16#$start + 16#$length)))
count() { "$pcsim" --count-instructions "$@" --keys 1,Enter run "$dos/PHYSFMT.EXE" 2>&1 >/dev/null |
          awk '/emulated instructions/ {print $3}'; }
echo "whole 615x4x17 format, emulated instructions without BusyWait: $(count --uncounted "$from,$to")"
echo "whole 615x4x17 format, emulated instructions with BusyWait:    $(count)"

begin=$(date +%s.%N)
(cd "$build" && ctest -j"$(nproc)" -R 'Runs/(FormatterScenario|TrailmodTargets|FormsTargets)' >/dev/null)
end=$(date +%s.%N)
cases=$(cd "$build" && ctest -N -R 'Runs/(FormatterScenario|TrailmodTargets|FormsTargets)' | awk '/Total Tests/ {print $3}')
echo "two-target scenario suite: $cases runs in $(awk -v a="$begin" -v b="$end" 'BEGIN {printf "%.2f", b - a}') s wall time (ctest -j$(nproc))"

# The older-processor guard's cost: the CPU time of a whole format with and
# without --cpu 8086, for an executable that runs on an 8086 (today's 386
# build stops at its processor check, so there is nothing to compare).
format_cpu_ms() {  # OPTIONS...: mean user+system ms of 20 whole formats
    local runs=20 t
    t=$( { TIMEFORMAT='%U %S'; time (for _ in $(seq $runs); do
             "$pcsim" "$@" --keys 1,Enter run "$dos/PHYSFMT.EXE" >/dev/null 2>&1; done); } 2>&1)
    awk -v t="$t" -v n=$runs 'BEGIN {split(t, a, " "); printf "%.1f", (a[1] + a[2]) * 1000 / n}'
}
if "$pcsim" --cpu 8086 --keys 1,Enter run "$dos/PHYSFMT.EXE" >/dev/null 2>&1; then
    echo "whole 615x4x17 format, CPU time: $(format_cpu_ms) ms as a 386, $(format_cpu_ms --cpu 8086) ms under the 8086 guard"
else
    echo "whole 615x4x17 format under the 8086 guard: PHYSFMT.EXE does not run on an 8086"
fi
