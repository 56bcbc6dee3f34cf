#!/usr/bin/env bash
# Random scalar IR through opt -Os and ir86, to measure what ir86 refuses
# and to find where it fails: N modules of our generator (build/random_ir),
# N of llvm-stress, and N of the generator without undefined behaviour,
# which also run on the 8086 (run86) and on the host (lli) to compare.
# Prints a tally per source: translated (and assembled), refused by first
# cause, and the faults: ir86 crashed, hung or gave up on an inconsistency
# of its own, nasm refused its output, the 8086 run stopped or disagreed.
# Each fault of ir86, nasm or the 8086 run's result is reduced with
# llvm-reduce into the work folder.
# Usage: tools/random_ir.sh N [SEED] [BUILD-DIR]
# Environment: RANDOM_IR_JOBS (parallel cases, default 6), RANDOM_IR_WORK
# (a folder this script creates and keeps; by default a new temporary one,
# removed at the end unless it holds faults), RANDOM_IR_SOURCES (default
# "random stress rawstress defined"; rawstress is llvm-stress without opt),
# RANDOM_IR_REDUCE=0 (list faults unreduced),
# RANDOM_IR_REDUCE_SECONDS (the longest one reduction may take, default 300).
# Exit status: 0 without faults of ours, 1 with any, 2 when it cannot run.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
usage() { echo "usage: random_ir.sh N [SEED] [BUILD-DIR]" >&2; exit 2; }
count=${1:-}
[[ $count =~ ^[0-9]+$ ]] && [ "$count" -gt 0 ] || usage
first=${2:-1}
[[ $first =~ ^[0-9]+$ ]] || usage
build=${3:-$top/build}
export RANDOM_IR=${RANDOM_IR:-$build/random_ir} IR86=${IR86:-$build/codegen/ir86}
export RUN86=${RUN86:-$build/run86}
for tool in "$RANDOM_IR" "$IR86" "$RUN86"; do
    [ -x "$tool" ] || { echo "random_ir.sh: $tool is not built" >&2; exit 2; }
done
sources=${RANDOM_IR_SOURCES:-random stress rawstress defined}
needed=(llvm-as-14 opt-14 llvm-link-14 clang++-14 nasm)
for s in $sources; do
    case $s in
        random) ;;
        stress|rawstress) needed+=(llvm-stress-14) ;;
        defined) needed+=(lli-14) ;;
        *) echo "random_ir.sh: unknown source '$s' (random, stress, rawstress, defined)" >&2
           exit 2 ;;
    esac
done
for tool in "${needed[@]}"; do
    command -v "$tool" >/dev/null || { echo "random_ir.sh: $tool is not installed" >&2; exit 2; }
done
jobs=${RANDOM_IR_JOBS:-6}

if [ -n "${RANDOM_IR_WORK:-}" ]; then
    work=$RANDOM_IR_WORK
    if [ -e "$work" ] && [ -n "$(ls -A "$work" 2>/dev/null)" ]; then
        echo "random_ir.sh: $work exists and is not empty; name a new folder" >&2
        exit 2
    fi
    mkdir -p "$work" || { echo "random_ir.sh: cannot create $work" >&2; exit 2; }
    keep=1
else
    work=$(mktemp -d "${TMPDIR:-/tmp}/random_ir.XXXXXX") ||
        { echo "random_ir.sh: cannot create a temporary folder" >&2; exit 2; }
    keep=0
fi
trap '[ "$keep" = 1 ] || rm -rf "$work"' EXIT

# The compiled library every module is linked with, as the test programs
# are: the memory functions and the soft-float helpers.
export RANDOM_IR_LIBRARY_BC=$work/library.bc
CXX86_WORK="$work/library" IR86=$IR86 "$top/codegen/cxx86.sh" --library -o "$RANDOM_IR_LIBRARY_BC" \
    "$top/platform/dos/memory_functions.cpp" "$top/platform/dos/soft_float.cpp" \
    >"$work/library.txt" 2>&1 ||
    { echo "random_ir.sh: the library of memory functions and soft-float helpers does not build:" >&2
      cat "$work/library.txt" >&2; exit 2; }

last=$((first + count - 1))
for s in $sources; do
    for ((seed = first; seed <= last; seed++)); do echo "$s $seed"; done
done >"$work/cases.txt"
xargs -P "$jobs" -n 2 sh -c '"$0" "$2" "$3" "$1/runs/$2-$3" || echo "$2 $3: one_case.sh failed" >&2' \
    "$top/tools/random_ir/one_case.sh" "$work" <"$work/cases.txt" 2>"$work/xargs.txt"
missing=0
: >"$work/verdicts.txt"
while read -r s seed; do
    if [ -f "$work/runs/$s-$seed/verdict" ]; then
        cat "$work/runs/$s-$seed/verdict" >>"$work/verdicts.txt"
    else
        echo "$s $seed no-verdict	one_case.sh ended without one" >>"$work/verdicts.txt"
        missing=$((missing + 1))
    fi
done <"$work/cases.txt"

echo "random IR: seeds $first to $last of each source ($sources), opt-14 -Os, ir86"
for s in $sources; do
    v=$work/verdicts.txt
    n() { awk -v s="$s" -v c="$1" '$1 == s && $3 == c' "$v" | wc -l; }
    total=$(awk -v s="$s" '$1 == s' "$v" | wc -l)
    assembled=$(n assembled) agreed=$(n agreed) refused=$(n refused)
    nasm=$(n nasm) stopped=$(n stopped) mismatch=$(n mismatch)
    echo
    case $s in
        random) echo "== generator ($total modules)" ;;
        stress) echo "== llvm-stress-14 --size=100 ($total modules)" ;;
        rawstress) echo "== llvm-stress-14 --size=100 without opt ($total modules)" ;;
        defined) echo "== generator without undefined behaviour, run on the 8086 and by lli ($total modules)" ;;
    esac
    translated=$((assembled + agreed + nasm + stopped + mismatch))
    echo "translated: $translated"
    if [ "$s" = defined ]; then
        echo "  agreed with lli: $agreed"
        echo "  mismatches (faults): $mismatch"
        echo "  8086 run stopped (faults): $stopped"
    else
        echo "  assembled: $assembled"
    fi
    echo "  nasm refused (faults): $nasm"
    awk -F'\t' -v s="$s" '{split($1, f, " ")} f[1] == s && f[3] == "refused" {print $2}' "$v" \
        >"$work/causes-$s.txt"
    # the same gap at every width counted once as well, the widths after it
    echo "refused: $refused, by kind:"
    sed -E 's/^(llvm\.[a-z_.]+)\.(i[0-9]+)$/\1	\2/; s/^(llvm\.mem[a-z]+ with) (i[0-9]+) length$/\1 length	\2/
            s/^(odd width|wide integer) (i[0-9]+)$/\1	\2/; s/^constant expression: (.*)$/constant expression	\1/' \
        "$work/causes-$s.txt" | sort -t '	' -k2,2V |
        awk -F'\t' '{n[$1]++; if ($2 != "" && !seen[$1 FS $2]++) w[$1] = w[$1] (w[$1] == "" ? "" : ", ") $2}
                    END {for (k in n) printf "%7d %s%s\n", n[k], k, w[k] == "" ? "" : " (" w[k] ")"}' |
        sort -k1,1nr -k2
    echo "refused, by first cause:"
    sort "$work/causes-$s.txt" | uniq -c | sort -k1,1nr -k2 | sed 's/^/  /'
    for c in crashed hung internal invalid opt-failed host-failed no-verdict; do
        k=$(n "$c")
        [ "$k" -eq 0 ] || echo "$c: $k"
    done
done

# The faults, each with what it needs to reproduce it; those of ir86 and
# nasm reduced to the smallest module that still shows them.
# invalid IR is the generator's fault; opt and lli failing are LLVM's, listed only
failing='crashed|hung|internal|nasm|stopped|mismatch|no-verdict|invalid'
grep -vE '^[a-z]+ [0-9]+ (assembled|agreed|refused)' "$work/verdicts.txt" >"$work/faults.txt"
faults=$(grep -cE "^[a-z]+ [0-9]+ ($failing)" "$work/faults.txt")
if [ -s "$work/faults.txt" ]; then
    echo
    echo "faults (folders under $work/runs):"
    sed 's/^/  /' "$work/faults.txt"
    keep=1
fi
reduce_seconds=${RANDOM_IR_REDUCE_SECONDS:-300}
if [ "${RANDOM_IR_REDUCE:-1}" = 1 ] && command -v llvm-reduce-14 >/dev/null; then
    while IFS= read -r line; do
        read -r s seed class _ <<<"$line"
        case $class in crashed|hung|internal|nasm|mismatch) ;; *) continue ;; esac
        folder=$work/runs/$s-$seed
        detail=${line#*	}
        if ! "$top/tools/random_ir/interesting.sh" "$class" "$detail" "$folder/optimized.bc" \
            >/dev/null 2>&1; then
            echo "  $s $seed: not reproduced by the reduction's own test; left unreduced"
            continue
        fi
        (cd "$folder" && timeout "$reduce_seconds" llvm-reduce-14 \
            --test="$top/tools/random_ir/interesting.sh" --test-arg="$class" \
            --test-arg="$detail" optimized.bc >reduce.txt 2>&1)
        if [ -f "$folder/reduced.ll" ]; then
            lines=$(grep -c . "$folder/reduced.ll")
            echo "  $s $seed: reduced to $folder/reduced.ll ($lines lines)"
            # a small one is shown, without the declarations' attributes
            [ "$lines" -gt 40 ] || grep -vE '^(attributes|; Function Attrs|$)' "$folder/reduced.ll" |
                sed 's/^/      /'
        else
            echo "  $s $seed: llvm-reduce left nothing (see $folder/reduce.txt)"
        fi
    done <"$work/faults.txt"
elif [ -s "$work/faults.txt" ]; then
    echo "  (not reduced: RANDOM_IR_REDUCE=0 or no llvm-reduce-14)"
fi
if [ -s "$work/xargs.txt" ]; then
    echo
    echo "case runner messages (the first 20 of $(wc -l <"$work/xargs.txt"), all in $work/xargs.txt):"
    sed -n '1,20s/^/  /p' "$work/xargs.txt"
fi
[ "$keep" = 1 ] && echo "work folder kept: $work"
if [ "$faults" -gt 0 ] || [ "$missing" -gt 0 ]; then
    echo "random_ir.sh: $faults fault(s): $(grep -oE "^[a-z]+ [0-9]+ ($failing)" "$work/faults.txt" |
          awk '{print $3}' | sort | uniq -c | awk '{printf "%s%s %s", sep, $1, $2; sep=", "}')" >&2
    exit 1
fi
exit 0
