#!/usr/bin/env bash
# Builds the DOS executables PHYSFMT.EXE, TRAILMOD.EXE and FORMS.EXE (the
# form demonstration of the console library) from the same sources as the host
# programs, with the system's GNU toolchain: 386 real-mode code (g++ -m16),
# linked by platform/dos/small_model.ld into a small-model MZ file. Beside
# each .EXE lie its linked ELF image (for disassembly) and its link map.
# Usage: build_dos.sh SOURCE_DIR OUTPUT_DIR
#        build_dos.sh SOURCE_DIR OUTPUT_DIR NAME FILE.cpp  (one program of FILE.cpp alone,
#        which defines ProgramMain; for test fixtures)
set -euo pipefail
top=$(cd "$1" && pwd)
out=$2
single_name=${3:-}
single_file=${4:+$(cd "$(dirname "$4")" && pwd)/$(basename "$4")}
export DOS_CXX=${CXX_DOS:-g++}
export DOS_FLAGS="-std=c++20 -m16 -march=i386 -Os -ffreestanding -fno-exceptions -fno-rtti -nostdlib
       -fno-pie -fno-pic -fno-asynchronous-unwind-tables -fno-unwind-tables
       -fno-stack-protector -fcf-protection=none -fno-threadsafe-statics
       -fno-use-cxa-atexit -mno-80387 -ffunction-sections -fdata-sections
       -mpreferred-stack-boundary=2 -Wall -Wextra -I$top"
export DOS_TOP=$top DOS_OBJECTS=$out/objects
mkdir -p "$DOS_OBJECTS"

object_of() { echo "$DOS_OBJECTS/$(echo "${1#$top/}" | tr / _).o"; }

# The DOS side of the platform boundary; each program's own DOS entry (dos_main.cpp) apart.
mapfile -t platform_sources < <(find "$top/platform/dos" -name '*.cpp' | sort)
mapfile -t physfmt_sources < <(find "$top/physfmt" -name '*.cpp' ! -name dos_main.cpp | sort)
mapfile -t console_sources < <(find "$top/console" -name '*.cpp' | sort)
mapfile -t trailmod_sources < <(find "$top/trailmod" -name '*.cpp' ! -name dos_main.cpp | sort)
mapfile -t forms_sources < <(find "$top/forms" -name '*.cpp' ! -name dos_main.cpp 2>/dev/null | sort)
start_sources=("$top/physfmt/dos_main.cpp" "$top/trailmod/dos_main.cpp" "$top/forms/dos_main.cpp")
# The project's own DOS tools, for runs under a real DOS (tools/dosbox_check.sh).
mapfile -t tool_sources < <(find "$top/tools/dos" -name '*.cpp' | sort)
if [ -n "$single_name" ]; then
    physfmt_sources=() console_sources=() trailmod_sources=() forms_sources=() start_sources=() tool_sources=("$single_file")
fi

# Compile what is out of date (older than its source or than any header), in parallel.
# (This script counts as a header: it holds the compiler flags.)
newest_header=$( (find "$top/platform" "$top/physfmt" "$top/console" "$top/trailmod" "$top/forms" -name '*.h' -printf '%T@\n'
                  stat -c %Y "$0") | sort -n | tail -1)
stale=()
for src in "${platform_sources[@]}" "${physfmt_sources[@]}" "${console_sources[@]}" "${trailmod_sources[@]}" \
           "${forms_sources[@]}" \
           "${start_sources[@]}" "${tool_sources[@]}"; do
    obj=$(object_of "$src")
    if [ ! -e "$obj" ] || [ "$src" -nt "$obj" ] || \
       [ "$(stat -c %Y "$obj")" -lt "${newest_header%.*}" ]; then
        stale+=("$src")
    fi
done
# A source that does not compile leaves no object, so its program fails to link.
if [ ${#stale[@]} -gt 0 ]; then
    printf '%s\0' "${stale[@]}" | xargs -0 -n1 -P"$(nproc)" sh -c '
        obj="$DOS_OBJECTS/$(echo "${1#$DOS_TOP/}" | tr / _).o"
        rm -f "$obj"
        $DOS_CXX $DOS_FLAGS -c "$1" -o "$obj.tmp" && mv "$obj.tmp" "$obj"' compile || true
fi

link() {  # NAME START_FILE SOURCES...
    local name=$1 start=$2
    shift 2
    local objects=()
    rm -f "$out/$name.EXE" "$out/$name.elf"
    for src in "$@" "${platform_sources[@]}" "$start"; do
        objects+=("$(object_of "$src")")
    done
    ld -m elf_i386 -nostdlib --gc-sections --orphan-handling=error --no-check-sections \
       -T "$top/platform/dos/small_model.ld" -Map "$out/$name.map" -o "$out/$name.elf" "${objects[@]}" || return 1
    objcopy -O binary "$out/$name.elf" "$out/$name.EXE"
}
failed() { echo "build_dos: $1.EXE not built" >&2; status=1; }

status=0
if [ -n "$single_name" ]; then
    link "$single_name" "$single_file" || failed "$single_name"
    exit $status
fi
link PHYSFMT "$top/physfmt/dos_main.cpp" "${console_sources[@]}" "${physfmt_sources[@]}" || failed PHYSFMT
if [ ${#trailmod_sources[@]} -gt 0 ]; then
    link TRAILMOD "$top/trailmod/dos_main.cpp" "${trailmod_sources[@]}" || failed TRAILMOD
else
    echo "build_dos: TRAILMOD.EXE not built: trailmod/ holds no sources yet" >&2
    status=1
fi
# The form demonstration uses the console library, not the formatter.
if [ ${#forms_sources[@]} -gt 0 ]; then
    link FORMS "$top/forms/dos_main.cpp" "${forms_sources[@]}" "${console_sources[@]}" || failed FORMS
else
    echo "build_dos: FORMS.EXE not built: forms/ holds no sources yet" >&2
    status=1
fi
link SCRDUMP "$top/tools/dos/screen_dump.cpp" || failed SCRDUMP
exit $status
