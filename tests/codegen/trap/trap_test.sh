#!/usr/bin/env bash
# Code that must never be reached, reached under run86: __builtin_trap, a
# function whose body is only `unreachable`, and a pure virtual function
# called from its class's constructor. Each must end the program there with
# the runtime's message and exit code 255, the output before it written and
# nothing after it.
# Usage: trap_test.sh   Environment: IR86, RUN86 (paths).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
: "${IR86:?IR86 must name ir86}" "${RUN86:?RUN86 must name run86}"
work=$(mktemp -d) || { echo "no temporary folder"; exit 1; }
trap 'rm -rf "$work"' EXIT

printf 'aProgram stopped: it reached code it must never reach\r\n' >"$work/expected"
status=0
while read -r way what; do
    if ! CXX86_EXTRA="-DWAY=$way" "$here/../build86.sh" -o "$work/$way.com" --entry main \
            "$here/never_reached.cpp" >"$work/$way.build" 2>&1; then
        echo "$what: the build failed: $(head -c 400 "$work/$way.build")"
        status=1
        continue
    fi
    "$RUN86" "$work/$way.com" >"$work/$way.out" 2>"$work/$way.err"
    code=$?
    if [ $code -ne 255 ]; then
        echo "$what: exit code $code, not 255; output '$(head -c 300 "$work/$way.out")'" \
             "$(head -c 300 "$work/$way.err")"
        status=1
    elif ! cmp -s "$work/$way.out" "$work/expected"; then
        echo "$what: the output is '$(od -c "$work/$way.out" | head -5)'," \
             "not '$(od -c "$work/expected")'"
        status=1
    else
        echo "$what: stopped with the message and exit code 255"
    fi
done <<'EOF_WAYS'
1 __builtin_trap
2 a body that is only unreachable
3 a pure virtual function called
EOF_WAYS
exit $status
