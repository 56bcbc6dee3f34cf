#!/usr/bin/env bash
# Makes the README's screenshots of PHYSFMT.EXE, run on the emulated PC with
# pcsim --png: the title screen, the confirmation, a failure and the
# completion screen.
# Usage: tools/screenshots.sh [--no-build] [BUILD_DIR [OUT_DIR]]   (default build/, docs/screenshots)
#   --no-build  take BUILD_DIR as it is (the build's `screenshots` target
#               runs it so, into BUILD_DIR/screenshots, once it has built
#               pcsim and PHYSFMT.EXE; a test holds docs/screenshots to those)
set -euo pipefail
source "$(dirname "$0")/failure_reason.sh"
top=$(cd "$(dirname "$0")/.." && pwd)
build_first=1
if [ "${1:-}" = --no-build ]; then
    build_first=0
    shift
fi
build=$(realpath -m "${1:-$top/build}")
out=$(realpath -m "${2:-$top/docs/screenshots}")
if [ "$build_first" -eq 1 ]; then
    [ -f "$build/CMakeCache.txt" ] || cmake -S "$top" -B "$build" >/dev/null
    cmake --build "$build" --target pcsim dos_executables >/dev/null
fi
mkdir -p "$out"

# name, the status the run ends with, pcsim's options. A run that stops at a
# prompt ends with 65 when the typed keys are used up; its page is the prompt.
shoot() {
    local name=$1 want=$2
    shift 2
    local status=0
    "$build/pcsim" "$@" --png "$out/$name.png" run "$build/dos/PHYSFMT.EXE" >/dev/null 2>&1 || status=$?
    if [ "$status" -ne "$want" ]; then
        echo "screenshots: $name ended with status $status, not $want" >&2
        exit 1
    fi
    echo "$out/$name.png"
}
shoot title 65 --keys 3                # a wrong key first: the prompt is drawn again, empty
shoot confirm 65 --keys 1
shoot failure 0 --keys 2,Enter         # drive 2 on a machine with one fixed disk
shoot complete 0 --keys 1,Enter
