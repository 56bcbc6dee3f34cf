#!/usr/bin/env bash
# Sets up and builds, then starts the formatter on the simulated PC in this
# terminal. Extra arguments go to pcsim before the program's name.
set -euo pipefail
source "$(dirname "$0")/failure_reason.sh"
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/setup.sh"
exec "$top/build/pcsim" "$@" physfmt
