#!/usr/bin/env bash
# Whole-disk format speed: formats a fresh 1024 x 16 x 17 image through pcsim
# and times dd writing the same number of zero bytes (in 1 MiB blocks) to the
# same filesystem. Both end with the data flushed to the device (pcsim
# flushes its images; dd gets conv=fsync). Prints the best of RUNS of each.
#   tools/bench_format.sh [DIR]      (DIR: where the files go; default a temp dir)
# Environment: PCSIM (default build/pcsim), RUNS (default 3).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
pcsim=${PCSIM:-$top/build/pcsim}
runs=${RUNS:-3}
dir=${1:-}
if [ -z "$dir" ]; then
    dir=$(mktemp -d "${TMPDIR:-/tmp}/bench-format.XXXXXX")
    trap 'rm -rf "$dir"' EXIT
fi
[ -x "$pcsim" ] || { echo "no pcsim at $pcsim (build first, or set PCSIM)" >&2; exit 1; }

cylinders=1024 heads=16 sectors=17
bytes=$((cylinders * heads * sectors * 512))
image=$dir/bench-format.img
zeros=$dir/bench-dd.img

seconds() {  # runs "$@", prints its wall time in seconds
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
    end=$(date +%s.%N)
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.6f\n", e - s }'
}
best() { sort -g | head -1; }

pcsim_times=() dd_times=()
for _ in $(seq "$runs"); do
    rm -f "$image" "$zeros"
    pcsim_times+=("$(seconds "$pcsim" --keys 1,Enter --geometry1 $cylinders,$heads,$sectors --image1 "$image" physfmt)")
    [ "$(stat -c %s "$image")" -eq "$bytes" ] || { echo "image has the wrong size" >&2; exit 1; }
    rm -f "$image"
    dd_times+=("$(seconds dd if=/dev/zero of="$zeros" bs=1M count=$((bytes / 1048576)) conv=fsync)")
    rm -f "$zeros"
done
p=$(printf '%s\n' "${pcsim_times[@]}" | best)
d=$(printf '%s\n' "${dd_times[@]}" | best)
printf 'filesystem of %s, %d bytes (%dx%dx%d), best of %d\n' "$dir" "$bytes" $cylinders $heads $sectors "$runs"
printf 'pcsim format: %.3f s\n' "$p"
printf 'dd zeros:     %.3f s\n' "$d"
awk -v p="$p" -v d="$d" 'BEGIN { printf "ratio:        %.2f (goal <= 1.5)\n", p / d }'
