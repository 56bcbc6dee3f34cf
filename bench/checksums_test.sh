#!/usr/bin/env bash
# Every benchmark kernel built by ir86, by bcc and by the host compiler
# prints the same checksum: the kernels mean the same to all three, so the
# benchmark compares the same work. (Speed is bench_codegen.sh's business.)
# Usage: checksums_test.sh [KERNEL.c...]   (default: every kernel)
# Environment: IR86, RUN86 (paths), CC (host compiler).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=bench/builds.sh
. "$here/builds.sh"
: "${IR86:?IR86 must name ir86}" "${RUN86:?RUN86 must name run86}"
work=$(mktemp -d) || { echo "checksums_test.sh: no temporary folder"; exit 1; }
trap 'rm -rf "$work"' EXIT
kernels=("$@")
[ ${#kernels[@]} -gt 0 ] || kernels=("$here"/kernels/*.c)
failed=0
for kernel in "${kernels[@]}"; do
    name=$(basename "$kernel" .c)
    dir=$work/$name
    if ! why=$(BenchHost "$kernel" "$dir/host"); then echo "$name: $why"; failed=1; continue; fi
    host=$("$dir/host/$name") || { echo "$name: the host build exited with status $?"; failed=1; continue; }
    for compiler in Ir86 Bcc; do
        if ! why=$(Bench$compiler "$kernel" "$dir/$compiler"); then
            echo "$name: $why"; failed=1; continue
        fi
        if ! got=$(BenchRun "$dir/$compiler/$name.com" "$dir/$compiler/$name.sym" "$dir/$compiler/profile"); then
            echo "$name ($compiler): $got"; failed=1; continue
        fi
        [ "$got" = "$host" ] || { echo "$name: $compiler printed '$got', the host '$host'"; failed=1; }
    done
    [ $failed -ne 0 ] || echo "$host"
done
exit $failed
