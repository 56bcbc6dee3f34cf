# The 8086 DOS executables. Each program's C++ goes through
# codegen/cxx86.sh (clang for a 16-bit data layout, LLVM's optimizer, ir86)
# into one generated nasm source; nasm assembles it in one unit with the
# start-up, the platform services and the code generator's runtime
# (platform/dos/executable.asm) straight into the .EXE, and writes a map of
# its symbols beside it. A step that fails leaves no output and fails the
# build.
find_program(NASM nasm REQUIRED)
# The shipped executables: the package and the disk images take them from here.
set(DOS_DIR ${CMAKE_BINARY_DIR}/dos)
set(DOS8086_PLATFORM_DIR ${CMAKE_SOURCE_DIR}/platform/dos)
file(GLOB DOS8086_LIBRARY CONFIGURE_DEPENDS ${DOS8086_PLATFORM_DIR}/*.asm
     ${CMAKE_SOURCE_DIR}/codegen/runtime/*.asm)
list(REMOVE_ITEM DOS8086_LIBRARY ${DOS8086_PLATFORM_DIR}/executable.asm)

# The runtime's sources, for executable.asm to include.
file(GLOB DOS8086_RUNTIME CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/codegen/runtime/*.asm)
set(runtime_includes "; Written by CMake: the code generator's runtime.\n")
foreach(source ${DOS8086_RUNTIME})
  string(APPEND runtime_includes "%include \"${source}\"\n")
endforeach()
file(CONFIGURE OUTPUT ${DOS_DIR}/runtime.inc CONTENT "${runtime_includes}")

# Everything below, for the tests and the packaging scripts to depend on.
add_custom_target(dos_executables ALL)

# NAME.EXE and NAME.map in OUTPUT_DIR from one generated (or hand-written)
# source whose entry is ENTRY; TARGET builds it.
function(dos8086_assemble TARGET NAME SOURCE OUTPUT_DIR ENTRY)
  file(MAKE_DIRECTORY ${OUTPUT_DIR})
  set(exe ${OUTPUT_DIR}/${NAME}.EXE)
  set(uses ${OUTPUT_DIR}/${NAME}.uses.inc)
  add_custom_command(
    OUTPUT ${uses}
    COMMAND ${DOS8086_PLATFORM_DIR}/uses.sh ${uses} ${SOURCE} ${DOS8086_LIBRARY}
    DEPENDS ${SOURCE} ${DOS8086_LIBRARY} ${DOS8086_PLATFORM_DIR}/uses.sh
    COMMENT "Finding the services ${NAME}.EXE calls"
    VERBATIM)
  set(nasm_options -f bin -Werror -i ${DOS8086_PLATFORM_DIR}/ "-DPROGRAM_SOURCE=\"${SOURCE}\""
      "-DPROGRAM_USES=\"${uses}\"" "-DRUNTIME_SOURCES=\"${DOS_DIR}/runtime.inc\""
      -DENTRY=${ENTRY})
  add_custom_command(
    OUTPUT ${exe} ${OUTPUT_DIR}/${NAME}.map
    # nasm's -MD names only the main file; a dependency pass of its own
    # names every included one.
    COMMAND ${NASM} ${nasm_options} -M -MF ${OUTPUT_DIR}/${NAME}.d -MT ${exe}
            ${DOS8086_PLATFORM_DIR}/executable.asm
    COMMAND ${NASM} ${nasm_options} -DMAP_FILE=${OUTPUT_DIR}/${NAME}.map -o ${exe}.tmp
            ${DOS8086_PLATFORM_DIR}/executable.asm
    COMMAND ${CMAKE_COMMAND} -E rename ${exe}.tmp ${exe}
    DEPENDS ${SOURCE} ${uses} ${DOS_DIR}/runtime.inc ${DOS8086_PLATFORM_DIR}/executable.asm
    DEPFILE ${OUTPUT_DIR}/${NAME}.d
    COMMENT "Assembling ${NAME}.EXE for the 8086"
    VERBATIM)
  add_custom_target(${TARGET} ALL DEPENDS ${exe})
  add_dependencies(dos_executables ${TARGET})
endfunction()

# NAME.EXE from C++ sources; ENTRY is the function the start-up calls.
# SOFT_FLOAT: the program uses float, and the soft-float helpers it calls
# go with it.
function(dos8086_executable TARGET NAME)
  cmake_parse_arguments(PARSE_ARGV 2 ARG "SOFT_FLOAT" "ENTRY" "SOURCES;KEEP")
  set(generated ${DOS_DIR}/${NAME}.asm)
  set(keep)
  foreach(symbol ${ARG_ENTRY} ${ARG_KEEP})
    list(APPEND keep --keep ${symbol})
  endforeach()
  # Any header of the tree may be among a source's includes.
  file(GLOB_RECURSE inputs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/physfmt/*.h
       ${CMAKE_SOURCE_DIR}/trailmod/*.h ${CMAKE_SOURCE_DIR}/forms/*.h
       ${CMAKE_SOURCE_DIR}/console/*.h ${CMAKE_SOURCE_DIR}/platform/*.h
       ${CMAKE_SOURCE_DIR}/platform/dos/*.h)
  set(driver ${CMAKE_SOURCE_DIR}/codegen/cxx86.sh)
  if(ARG_SOFT_FLOAT)
    set(driver ${DOS8086_PLATFORM_DIR}/with_soft_float.sh ${driver})
    list(APPEND inputs ${DOS8086_PLATFORM_DIR}/with_soft_float.sh
         ${DOS8086_PLATFORM_DIR}/soft_float.cpp)
  endif()
  # In the sanitizer build ir86 is instrumented too; what it leaves allocated
  # when it ends is no fault of the program being built.
  add_custom_command(
    OUTPUT ${generated}
    COMMAND ${CMAKE_COMMAND} -E env IR86=$<TARGET_FILE:ir86> CXX86_WORK=${DOS_DIR}/${NAME}.work
            ASAN_OPTIONS=detect_leaks=0 ${driver} -o ${generated}.tmp ${keep} ${ARG_SOURCES}
    COMMAND ${CMAKE_COMMAND} -E rename ${generated}.tmp ${generated}
    DEPENDS ${ARG_SOURCES} ${inputs} ir86 ${CMAKE_SOURCE_DIR}/codegen/cxx86.sh
    COMMENT "Compiling ${NAME}.EXE's C++ for the 8086"
    VERBATIM)
  dos8086_assemble(${TARGET} ${NAME} ${generated} ${DOS_DIR} ${ARG_ENTRY})
endfunction()

# fixtures/NAME.EXE from a hand-written program whose entry is ProgramMain,
# after the services compiled with each one it calls kept in the external
# convention.
function(dos8086_fixture TARGET NAME FIXTURE)
  set(program ${DOS_DIR}/fixtures/${NAME}.program.asm)
  file(READ ${FIXTURE} text)
  string(REGEX MATCHALL "_ZN8platform[A-Za-z0-9_]+|mem(cpy|move|set|cmp)" called "${text}")
  list(REMOVE_DUPLICATES called)
  set(keep)
  foreach(symbol ${called})
    list(APPEND keep --keep ${symbol})
  endforeach()
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/*.h
       ${CMAKE_SOURCE_DIR}/platform/dos/*.h)
  file(MAKE_DIRECTORY ${DOS_DIR}/fixtures)
  add_custom_command(
    OUTPUT ${program}
    COMMAND ${CMAKE_COMMAND} -E env IR86=$<TARGET_FILE:ir86> ASAN_OPTIONS=detect_leaks=0
            ${CMAKE_SOURCE_DIR}/codegen/cxx86.sh -o ${program}.services ${keep} ${DOS_SERVICE_SOURCES}
    COMMAND sh -c "cat \"$1\" \"$2\" > \"$3\"" sh ${program}.services ${FIXTURE} ${program}.tmp
    COMMAND ${CMAKE_COMMAND} -E rename ${program}.tmp ${program}
    DEPENDS ${FIXTURE} ${DOS_SERVICE_SOURCES} ${headers} ir86 ${CMAKE_SOURCE_DIR}/codegen/cxx86.sh
    COMMENT "Compiling the services for ${NAME}.EXE"
    VERBATIM)
  dos8086_assemble(${TARGET} ${NAME} ${program} ${DOS_DIR}/fixtures ProgramMain)
endfunction()

# The programs (made when the whole tree is read, wherever ir86 is
# defined): each one's sources as the g++ build takes them, and its DOS entry.
function(dos8086_programs)
  dos_program_sources(physfmt_sources console physfmt)
  dos8086_executable(dos8086_physfmt PHYSFMT ENTRY ProgramMain
                     SOURCES ${physfmt_sources} ${CMAKE_SOURCE_DIR}/physfmt/dos_main.cpp
                             ${DOS_SERVICE_SOURCES})
  dos_program_sources(trailmod_sources trailmod)
  dos8086_executable(dos8086_trailmod TRAILMOD ENTRY ProgramMain
                     SOURCES ${trailmod_sources} ${CMAKE_SOURCE_DIR}/trailmod/dos_main.cpp
                             ${DOS_SERVICE_SOURCES})
  dos_program_sources(forms_sources forms console)
  dos8086_executable(dos8086_forms FORMS ENTRY ProgramMain SOFT_FLOAT
                     SOURCES ${forms_sources} ${CMAKE_SOURCE_DIR}/forms/dos_main.cpp
                             ${DOS_SERVICE_SOURCES})
  set(fixtures ${CMAKE_SOURCE_DIR}/tests/dos_executables/fixtures)
  # Every service and memory function, and what came back.
  dos8086_fixture(dos8086_services_fixture SERVICES ${fixtures}/services_8086.asm)
  # The start-up's layout and its clearing of the uninitialised data.
  dos8086_fixture(dos8086_layout_fixture LAYOUT ${fixtures}/layout_report_8086.asm)
  # The console library's number layouts and reading over a long sequence,
  # for a checksum to compare with the host build's.
  dos_program_sources(console_sources console)
  dos8086_executable(
    dos8086_numbers_fixture fixtures/NUMBERS ENTRY ProgramMain SOFT_FLOAT
    SOURCES ${CMAKE_SOURCE_DIR}/tests/dos_executables/fixtures/number_checksum.cpp
            ${console_sources} ${DOS_SERVICE_SOURCES})
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL dos8086_programs)

add_test(NAME dos_8086_instructions_only
         COMMAND ${CMAKE_SOURCE_DIR}/tools/check_8086.sh ${DOS_DIR}/PHYSFMT.EXE
                 ${DOS_DIR}/TRAILMOD.EXE ${DOS_DIR}/FORMS.EXE)
