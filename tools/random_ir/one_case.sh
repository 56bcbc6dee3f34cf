#!/usr/bin/env bash
# One module through opt -Os and ir86, and, for a module without undefined
# behaviour, the 8086 run against lli on the host. Writes one line to
# FOLDER/verdict: KIND SEED CLASS[<TAB>DETAIL], where CLASS is one of
#   assembled     translated, and the source assembles for the 8086
#   agreed        (defined modules) the 8086 run printed what lli printed
#   refused       ir86 refused; DETAIL is the first refusal's cause
#   crashed hung internal nasm mismatch stopped    faults of ours
#   invalid opt-failed host-failed                 faults elsewhere
# Usage: one_case.sh random|stress|rawstress|defined SEED FOLDER
# (rawstress: llvm-stress's module as it stands, since opt -Os leaves
# little of one)
# Environment: RANDOM_IR (the generator), IR86, RUN86, RANDOM_IR_LIBRARY_BC
# (the compiled library link86.sh links with).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
kind=$1 seed=$2 folder=$3
mkdir -p "$folder" || { echo "one_case.sh: cannot create $folder" >&2; exit 2; }
cd "$folder" || exit 2
verdict() {
    local detail=${2:-}
    printf '%s %s %s%s\n' "$kind" "$seed" "$1" "${detail:+	$detail}" >verdict
    exit 0
}
layout='target datalayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16"'

case $kind in
    random) "$RANDOM_IR" "$seed" >input.ll 2>generate.txt || verdict invalid "the generator failed" ;;
    defined) "$RANDOM_IR" --defined "$seed" >input.ll 2>generate.txt &&
             "$here/for_host.sh" input.ll >host.ll 2>>generate.txt ||
             verdict invalid "the generator failed" ;;
    stress|rawstress)
        # llvm-stress writes for the host's layout; the module takes ours instead
        llvm-stress-14 --seed="$seed" --size=100 -o stress.ll 2>generate.txt ||
            verdict invalid "llvm-stress failed"
        { echo "$layout"; echo 'target triple = "msp430-none-unknown-elf"'
          grep -v '^target ' stress.ll; } >input.ll ;;
    *) echo "one_case.sh: unknown kind $kind" >&2; exit 2 ;;
esac
llvm-as-14 input.ll -o input.bc 2>as.txt || verdict invalid "$(head -c 200 as.txt | head -n 1)"
if [ "$kind" = rawstress ]; then
    cp input.bc optimized.bc || verdict invalid "cannot copy input.bc"
else
    timeout 120 opt-14 -Os input.bc -o optimized.bc 2>opt.txt ||
        verdict opt-failed "$(head -n 1 opt.txt | cut -c1-200)"
fi

timeout 60 "$here/link86.sh" optimized.bc generated.asm 2>ir86.txt
status=$?
if [ $status -eq 124 ]; then verdict hung "ir86 ran for a minute"; fi
if [ $status -ge 128 ] || grep -qE 'Assertion|LLVM ERROR|Stack dump' ir86.txt; then
    verdict crashed "status $status: $(grep -m1 -E 'Assertion|LLVM ERROR|ir86' ir86.txt | cut -c1-200)"
fi
if [ $status -ne 0 ]; then
    first=$(grep -m1 -E ': cannot translate(: | double)' ir86.txt)
    [ -n "$first" ] || verdict crashed "status $status without a refusal: $(head -n 1 ir86.txt | cut -c1-200)"
    cause=$("$RANDOM_IR" --cause <<<"$first")
    case $cause in
        internal*) verdict internal "${cause#internal	}" ;;
        *) verdict refused "$cause" ;;
    esac
fi

if [ "$kind" != defined ]; then
    "$here/wrap86.sh" generated.asm program.com 2>nasm.txt ||
        verdict nasm "$(grep -m1 -E 'error' nasm.txt | sed -E 's/^[^:]*:[0-9]+: //' | cut -c1-200)"
    verdict assembled
fi
"$here/wrap86.sh" generated.asm program.com random_ir_main 2>nasm.txt ||
    verdict nasm "$(grep -m1 -E 'error' nasm.txt | sed -E 's/^[^:]*:[0-9]+: //' | cut -c1-200)"
timeout 60 lli-14 host.ll >host.out 2>host.txt ||
    verdict host-failed "$(head -n 1 host.txt | cut -c1-200)"
timeout 120 "$RUN86" --limit 200000000 program.com >ours.out 2>run.txt
status=$?
[ $status -eq 0 ] || verdict stopped "run86 status $status: $(head -n 1 run.txt | cut -c1-200)"
cmp -s host.out ours.out ||
    verdict mismatch "host $(head -c 40 host.out | tr -d '\n'), 8086 $(head -c 40 ours.out | tr -d '\n')"
verdict agreed
