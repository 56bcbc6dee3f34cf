#!/usr/bin/env bash
# The code generator's benchmark against bcc: every kernel of bench/kernels
# built by ir86 (build86.sh) and by bcc -0 -O (bench/build_bcc.sh), run on
# run86 with --profile, and one table of the figures, then the size of each
# of the kernels' own functions. A report, not a test: nothing here judges
# the figures; a checksum that differs from the host build's is marked.
# Usage: tools/bench_codegen.sh [--keep DIR] [KERNEL...]   (names, default: all)
# Environment: IR86, RUN86 (default: build/codegen/ir86, build/run86), CC.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=bench/builds.sh
. "$top/bench/builds.sh"
export IR86=${IR86:-$top/build/codegen/ir86} RUN86=${RUN86:-$top/build/run86}
keep=""
if [ "${1:-}" = --keep ]; then keep=$2; shift 2; fi
for tool in "$IR86" "$RUN86"; do
    [ -x "$tool" ] || { echo "bench_codegen.sh: $tool is missing: build first (or set IR86, RUN86)"; exit 1; }
done
if [ -n "$keep" ]; then
    work=$keep
    mkdir -p "$work" || { echo "bench_codegen.sh: cannot make $work"; exit 1; }
else
    work=$(mktemp -d) || { echo "bench_codegen.sh: no temporary folder"; exit 1; }
    trap 'rm -rf "$work"' EXIT
fi
kernels=()
for name in "$@"; do kernels+=("$top/bench/kernels/$name.c"); done
[ ${#kernels[@]} -gt 0 ] || kernels=("$top"/bench/kernels/*.c)

Field() { sed -n "s/^$1 //p" "$2"; }
# The bytes of the kernel's own functions: NAME.own's names in NAME.sym.
OwnBytes() { awk 'NR == FNR { own[$1] = 1; next } ($2 in own) { sum += $3 } END { print sum + 0 }' "$1" "$2"; }
Percent() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", b ? 100 * a / b : 0 }'; }
# One compiler's columns, or the reason it has none.
Columns() { # COMPILER KERNEL FOLDER HOST-OUTPUT
    local compiler=$1 kernel=$2 dir=$3 host=$4 name got mark="" why
    name=$(basename "$kernel" .c)
    if ! why=$(Bench"$compiler" "$kernel" "$dir"); then printf '%-44s' "($why)" | cut -c1-44; return; fi
    if ! got=$(BenchRun "$dir/$name.com" "$dir/$name.sym" "$dir/profile"); then
        printf '%-44s' "($got)" | cut -c1-44; return
    fi
    [ "$got" = "$host" ] || mark="!"
    local instructions cycles moves
    instructions=$(Field instructions "$dir/profile")
    cycles=$(Field cycles "$dir/profile")
    moves=$(Field register_moves "$dir/profile")
    printf '%10s %11s %6s %7s%-1s   ' "$instructions" "$cycles" "$(Percent "$moves" "$instructions")" \
        "$(OwnBytes "$dir/$name.own" "$dir/$name.sym")" "$mark"
}

printf '%-9s  %-44s%-44s\n' "" "ir86 (build86.sh)" "bcc -0 -O"
printf '%-9s  %10s %11s %6s %7s    %10s %11s %6s %7s\n' kernel instr cycles mov% bytes \
    instr cycles mov% bytes
for kernel in "${kernels[@]}"; do
    name=$(basename "$kernel" .c)
    dir=$work/$name
    host=""
    if ! why=$(BenchHost "$kernel" "$dir/host") || ! host=$("$dir/host/$name"); then
        echo "$name: no host checksum to compare with: ${why:-the host build failed}"
    fi
    printf '%-9s  %s%s\n' "$name" "$(Columns Ir86 "$kernel" "$dir/ir86" "$host")" \
        "$(Columns Bcc "$kernel" "$dir/bcc" "$host")"
done
echo "(instr: instructions executed, a REP once; cycles: the 8086 estimate of bench/cycles_8086.cpp;"
echo " mov%: register-to-register MOVs of the instructions; bytes: code of the kernel's own"
echo " functions, runtime and library helpers not included; !: checksum differs from the host's)"

# The mix's instructions per iteration: two runs, the difference over the difference of counts.
mixKernel=$top/bench/kernels/mix.c
if [ -e "$mixKernel" ] && { [ $# -eq 0 ] || [[ " $* " == *" mix "* ]]; }; then
    echo
    for compiler in Ir86 Bcc; do
        line="mix, per iteration ($compiler):"
        counts=()
        for runs in 100 300; do
            dir=$work/mix_runs/$compiler$runs
            if why=$(Bench$compiler "$mixKernel" "$dir" -DBENCH_RUNS=$runs) &&
                why=$(BenchRun "$dir/mix.com" "$dir/mix.sym" "$dir/profile"); then
                counts+=("$(Field instructions "$dir/profile")" "$(Field cycles "$dir/profile")")
            else
                line+=" ($why)"
            fi
        done
        if [ ${#counts[@]} -eq 4 ]; then
            line+=$(awk -v i1="${counts[0]}" -v c1="${counts[1]}" -v i3="${counts[2]}" -v c3="${counts[3]}" \
                'BEGIN { printf " %.1f instructions, %.1f cycles", (i3 - i1) / 200, (c3 - c1) / 200 }')
        fi
        echo "$line"
    done
fi

# Sizes of the kernels' own functions, both compilers (bcc's names have its leading '_').
echo
echo "Code bytes of each kernel's own functions (from build86.sh's listing, from ld86's map):"
for kernel in "${kernels[@]}"; do
    name=$(basename "$kernel" .c)
    for compiler in ir86 bcc; do
        d=$work/$name/$compiler
        [ -s "$d/$name.own" ] || continue
        printf '%-9s %-5s' "$name" "$compiler"
        awk 'NR == FNR { own[$1] = 1; next } ($2 in own) { printf " %s %d", $2, $3 }' \
            "$d/$name.own" "$d/$name.sym"
        echo
    done
done
