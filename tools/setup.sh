#!/usr/bin/env bash
# Installs what the build and the tests need (Debian), then configures and
# builds into build/. Safe to run again: it installs only what is missing.
set -euo pipefail
source "$(dirname "$0")/failure_reason.sh"
top=$(cd "$(dirname "$0")/.." && pwd)
packages=(build-essential g++ cmake make binutils libgtest-dev libgmock-dev googletest
          libncurses-dev ncurses-term tmux locales coreutils libunicorn-dev dosbox
          libpng-dev zlib1g-dev console-data mtools dosfstools zip unzip groff-base man-db
          libasan8 libubsan1 clang libclang-rt-14-dev clang-format nasm llvm-14-dev llvm-14-tools)
# The code generator's test bench: Csmith and the AVR reference.
packages+=(csmith libcsmith-dev gcc-avr avr-libc binutils-avr simavr)
# The code-quality benchmarks' reference compiler (bcc -0, as86, ld86, its helper library).
packages+=(bcc bin86 elks-libc)
missing=()
for p in "${packages[@]}"; do
    # No pipe into grep -q: its early exit could kill dpkg-query with SIGPIPE.
    [[ $(dpkg-query -W -f='${Status}' "$p" 2>/dev/null) == *'install ok installed'* ]] || missing+=("$p")
done
# The DOSBox-X runs need Node.js and npm: Debian's, unless some are installed.
command -v node >/dev/null && command -v npm >/dev/null || missing+=(nodejs npm)
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
# The emulator for the DOSBox-X runs, as package-lock.json pins it.
harness="$top/tests/platform/dos/dosbox_x"
if [ ! "$harness/node_modules/.package-lock.json" -nt "$harness/package-lock.json" ]; then
    (cd "$harness" && npm ci --no-audit --no-fund)
fi
# The plain configuration of CMakePresets.json, in build/.
cd "$top"
cmake --preset plain >/dev/null
cmake --build --preset plain -j"$(nproc)"
