#!/usr/bin/env bash
# Sets up and builds, then runs every test: the suite on the normal build,
# the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer,
# and a short run of each fuzz target. Every part runs; the script fails if
# any of them failed.
set -euo pipefail
source "$(dirname "$0")/failure_reason.sh"
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
"$top/tools/setup.sh"

# The sanitize configuration of CMakePresets.json, in build-sanitize/ unless
# SANITIZE_BUILD_DIR names another folder.
sanitize="${SANITIZE_BUILD_DIR:-$top/build-sanitize}"
(cd "$top" && cmake --preset sanitize -B "$sanitize" >/dev/null)
cmake --build "$sanitize" -j"$jobs"

failed=()
(cd "$top/build" && ctest --output-on-failure -j"$jobs") || failed+=("test suite")
# A sanitizer finding aborts the process, so it shows as a failed test. Leak
# checking stays off: it needs ptrace rights that CI containers may lack.
(cd "$sanitize" &&
 ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
     ctest --output-on-failure -j"$jobs") || failed+=("sanitizer suite")
"$top/tools/fuzz.sh" --short || failed+=("short fuzz runs")

if [ ${#failed[@]} -gt 0 ]; then
    echo "FAILED: ${failed[*]}" >&2
    exit 1
fi
echo "All tests passed: suite, sanitizer suite, short fuzz runs."
