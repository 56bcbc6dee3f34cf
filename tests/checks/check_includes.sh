#!/usr/bin/env bash
# Fails when an include points the wrong way: platform/ including a program or
# the console library, the console library including a program, or the
# system's own folders (and platform/dos) including the simulator.
# Usage: check_includes.sh [SOURCE_DIR]
set -euo pipefail
source "$(dirname "$0")/failure_reason.sh"
top=$(cd "${1:-$(dirname "$0")/..}" && pwd)
cd "$top"
status=0
refuse() {  # FOLDERS... -- PATTERN: what the folders must not include
    local folders=() pattern
    while [ "$1" != -- ]; do folders+=("$1"); shift; done
    pattern=$2
    local found code=0
    found=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"($pattern)/" \
                --include='*.cpp' --include='*.h' "${folders[@]}") || code=$?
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
refuse platform -- 'physfmt|console|trailmod|forms|tools'
refuse console -- 'physfmt|trailmod|forms|sim'
refuse physfmt trailmod forms platform/dos -- 'sim'
[ $status -eq 0 ] && echo "every include points one way"
exit $status
