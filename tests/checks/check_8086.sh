#!/usr/bin/env bash
# The static check of DOS executables for the 8086: runs the check_8086 tool
# (tests/checks/check_8086.cpp, built by CMake), which lists every instruction of
# the code segment that the 8086 lacks with its offset. The tool is
# $CHECK_8086, else build/check_8086 at the top of the tree.
# Usage: check_8086.sh [--code-size BYTES] FILE.EXE...
tool=${CHECK_8086:-$(dirname "$0")/../../build/check_8086}
if [ ! -x "$tool" ]; then
    echo "check_8086.sh: no check_8086 tool at $tool: build it (cmake --build build --target check_8086) or name it in CHECK_8086" >&2
    exit 2
fi
exec "$tool" "$@"
