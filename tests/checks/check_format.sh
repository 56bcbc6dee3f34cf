#!/usr/bin/env bash
# Fails on any tracked C++ file that .clang-format would change, naming each.
# Usage: check_format.sh [SOURCE_DIR]
set -euo pipefail
source "$(dirname "$0")/../../tools/failure_reason.sh"
top=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
format=${CLANG_FORMAT:-clang-format}
cd "$top"
mapfile -d '' files < <(git -c safe.directory="$top" ls-files -z -- '*.cpp' '*.h')
[ ${#files[@]} -gt 0 ] || { echo "check_format: no C++ files tracked" >&2; exit 1; }
existing=()
for f in "${files[@]}"; do [ -f "$f" ] && existing+=("$f"); done
"$format" --dry-run -Werror "${existing[@]}"
echo "every C++ file is formatted"
