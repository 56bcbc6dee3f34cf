#!/usr/bin/env bash
# Fails when a program's objects, as the DOS build compiled them, need
# anything the DOS build does not provide: a GOT, C++ runtime support, a PC
# thunk, libc or libgcc. The platform services and the runtime helpers
# (platform/dos) are what may stay unresolved.
# Usage: check_freestanding.sh NAME:OBJECT[,OBJECT]... ...   (CMake passes the build's objects)
# Environment: IR86, the ir86 whose table of helper routines names the
# soft-float ones.
set -euo pipefail
source "$(dirname "$0")/../../tools/failure_reason.sh"

[ $# -gt 0 ] || { echo "check_freestanding: no programs given" >&2; exit 1; }
[ -n "${IR86:-}" ] || { echo "check_freestanding: IR86 must name ir86, for its helper routines" >&2; exit 1; }
if ! helpers=$("$IR86" --helpers); then
    echo "check_freestanding: $IR86 --helpers failed" >&2
    exit 1
fi
soft_float=$(awk '$2 == "soft-float" { printf "%s%s", sep, $1; sep = "|" }' <<<"$helpers")
[ -n "$soft_float" ] || { echo "check_freestanding: $IR86 --helpers names no soft-float routine" >&2; exit 1; }
# What the DOS runtime supplies besides the platform services.
runtime="^(memcpy|memset|memmove|memcmp|$soft_float)\$"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for argument in "$@"; do
    program=${argument%%:*}
    IFS=, read -r -a objects <<< "${argument#*:}"
    for obj in "${objects[@]}"; do
        [ -f "$obj" ] || { echo "$program: $obj was not built" >&2; status=1; continue 2; }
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
    # Read whole before the search: grep -q leaving early would end readelf
    # with SIGPIPE, and the pipeline's failure would hide a GOT.
    if ! sections=$(readelf -S "${objects[@]}"); then
        echo "$program: readelf cannot read its objects" >&2
        status=1
    elif grep -qE '\.got|\.plt' <<<"$sections"; then
        echo "$program: objects hold GOT/PLT sections" >&2
        status=1
    fi
done
[ $status -eq 0 ] && echo "freestanding check passed"
exit $status
