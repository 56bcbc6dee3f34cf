#!/usr/bin/env bash
# Fails when an include points the wrong way. The arrows: the programs ->
# the console library -> the platform headers; the host side of the platform
# -> the PC model; the emulator -> the model; pcsim, the front end, -> all
# of them. So no program includes another, nothing but pcsim includes
# pcsim, and nothing the DOS build compiles includes the simulator.
# Usage: check_includes.sh [SOURCE_DIR]
set -euo pipefail
source "$(dirname "$0")/../../tools/failure_reason.sh"
top=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
cd "$top"
status=0
# FOLDERS... -- PATTERN [ALLOWED]: what the folders must not include, but
# the headers that ALLOWED matches.
refuse() {
    local folders=() pattern allowed
    while [ "$1" != -- ]; do folders+=("$1"); shift; done
    pattern=$2
    allowed=${3:-}
    local found code=0
    found=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"($pattern)/" \
                --include='*.cpp' --include='*.h' "${folders[@]}") || code=$?
    if [ $code -eq 0 ] && [ -n "$allowed" ]; then
        found=$(grep -vE "include[[:space:]]*\"($allowed)\"" <<<"$found") || code=$?
    fi
    if [ $code -eq 0 ]; then
        echo "check_includes: ${folders[*]} must not include $pattern:" >&2
        echo "$found" >&2
        status=1
    elif [ $code -ne 1 ]; then
        # grep's 2: a folder that cannot be read is no pass.
        echo "check_includes: grep could not search ${folders[*]} (status $code)" >&2
        status=1
    fi
}
programs='physfmt|trailmod|forms'
refuse physfmt -- 'trailmod|forms|sim|pcsim'
refuse trailmod -- 'physfmt|forms|console|sim|pcsim'
refuse forms -- 'physfmt|trailmod|sim|pcsim'
refuse console -- "$programs|sim|pcsim"
refuse platform -- "$programs|console|tools|pcsim"
refuse platform/dos -- 'sim'
refuse platform/host -- 'sim/emulator'
# The model shares the fixed-disk register structure with the platform
# layer: a header of the structure alone, which includes nothing itself.
refuse sim/model -- "$programs|console|platform|sim/emulator|pcsim" 'platform/fixed_disk_registers\.h'
refuse sim/emulator -- "$programs|console|platform|pcsim"
refuse tools/dos -- "$programs|console|sim|pcsim"
[ $status -eq 0 ] && echo "every include points one way"
exit $status
