# The 8086 DOS executables. Each program's C++ goes through
# codegen/cxx86.sh (clang for a 16-bit data layout, LLVM's optimizer) into
# one optimised module; ir86 translates it and links it with the libraries
# (the platform services, each written once in C++ over the register
# structure of platform/dos/registers.h, the memory functions and the
# soft-float helpers, compiled once as a library of their own; the few
# services that are no plain interrupt and the code generator's runtime in
# nasm), keeping what
# the entry reaches once the code is lowered, into one nasm source whose
# opening comments say what was kept and why; nasm assembles that with the
# start-up (platform/dos/executable.asm) straight into the .EXE, and writes a
# map of its symbols beside it. A step that fails leaves no output and fails
# the build.
find_program(NASM nasm REQUIRED)
# The shipped executables: the package and the disk images take them from here.
set(DOS_DIR ${CMAKE_BINARY_DIR}/dos)
set(DOS8086_PLATFORM_DIR ${CMAKE_SOURCE_DIR}/platform/dos)
file(MAKE_DIRECTORY ${DOS_DIR}/fixtures)

# The libraries of every link: the assembly ones as they are, the C++ ones
# compiled once into one module that keeps all its external definitions.
file(GLOB DOS8086_ASM_LIBRARIES CONFIGURE_DEPENDS ${DOS8086_PLATFORM_DIR}/*.asm
     ${CMAKE_SOURCE_DIR}/codegen/runtime/*.asm)
list(REMOVE_ITEM DOS8086_ASM_LIBRARIES ${DOS8086_PLATFORM_DIR}/executable.asm)
set(DOS8086_CXX_LIBRARY_SOURCES ${DOS_SERVICE_SOURCES} ${DOS8086_PLATFORM_DIR}/soft_float.cpp)
set(DOS8086_CXX_LIBRARY ${DOS_DIR}/platform_library.bc)
add_custom_command(
  OUTPUT ${DOS8086_CXX_LIBRARY}
  COMMAND ${CMAKE_COMMAND} -E env CXX86_WORK=${DOS_DIR}/platform_library.work
          ${CMAKE_SOURCE_DIR}/codegen/cxx86.sh --library -o ${DOS8086_CXX_LIBRARY}
          --depfile ${DOS8086_CXX_LIBRARY}.d ${DOS8086_CXX_LIBRARY_SOURCES}
  DEPENDS ${DOS8086_CXX_LIBRARY_SOURCES} ${CMAKE_SOURCE_DIR}/codegen/cxx86.sh
  DEPFILE ${DOS8086_CXX_LIBRARY}.d
  COMMENT "Compiling the platform layer's C++ library for the 8086"
  VERBATIM)
# One target builds it, which every link waits for: a command that several
# targets listed as their own would run once for each, at the same time.
add_custom_target(dos8086_platform_library DEPENDS ${DOS8086_CXX_LIBRARY})
set(DOS8086_LIBRARY_OPTIONS "")
foreach(library ${DOS8086_ASM_LIBRARIES} ${DOS8086_CXX_LIBRARY})
  list(APPEND DOS8086_LIBRARY_OPTIONS --library ${library})
endforeach()

# Everything below, for the tests and the packaging scripts to depend on.
add_custom_target(dos_executables ALL)

# NAME.asm, NAME.EXE and NAME.map in OUTPUT_DIR: ir86's link of PROGRAM (the
# optimised module, or a hand-written source read as one more library) from
# ENTRY, the function the start-up calls; TARGET builds it.
# Further arguments are nasm options (FULL_STACK_IN_HEADER).
function(dos8086_link TARGET NAME PROGRAM OUTPUT_DIR ENTRY)
  set(linked ${OUTPUT_DIR}/${NAME}.asm)
  set(exe ${OUTPUT_DIR}/${NAME}.EXE)
  if(PROGRAM MATCHES "\\.asm$")
    set(program --library ${PROGRAM})
  else()
    set(program ${PROGRAM})
  endif()
  # In the sanitizer build ir86 is instrumented too; what it leaves allocated
  # when it ends is no fault of the program being built.
  add_custom_command(
    OUTPUT ${linked}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:ir86> ${program}
            --root ${ENTRY} ${DOS8086_LIBRARY_OPTIONS} -o ${linked}.tmp
    COMMAND ${CMAKE_COMMAND} -E rename ${linked}.tmp ${linked}
    DEPENDS ${PROGRAM} ${DOS8086_ASM_LIBRARIES} ${DOS8086_CXX_LIBRARY} ir86
    COMMENT "Linking ${NAME}.EXE's program for the 8086"
    VERBATIM)
  add_custom_command(
    OUTPUT ${exe} ${OUTPUT_DIR}/${NAME}.map
    COMMAND ${NASM} -f bin -Werror "-DPROGRAM_SOURCE=\"${linked}\"" -DENTRY=${ENTRY} ${ARGN}
            -DMAP_FILE=${OUTPUT_DIR}/${NAME}.map -o ${exe}.tmp
            ${DOS8086_PLATFORM_DIR}/executable.asm
    COMMAND ${CMAKE_COMMAND} -E rename ${exe}.tmp ${exe}
    DEPENDS ${linked} ${DOS8086_PLATFORM_DIR}/executable.asm
    COMMENT "Assembling ${NAME}.EXE for the 8086"
    VERBATIM)
  add_custom_target(${TARGET} ALL DEPENDS ${exe})
  add_dependencies(${TARGET} dos8086_platform_library)
  add_dependencies(dos_executables ${TARGET})
endfunction()

# NAME.EXE from C++ sources; ENTRY is the function the start-up calls. The
# compile depends on what the compiler read, by its dependency file.
function(dos8086_executable TARGET NAME)
  cmake_parse_arguments(PARSE_ARGV 2 ARG "FULL_STACK_IN_HEADER" "ENTRY" "SOURCES;KEEP")
  set(module ${DOS_DIR}/${NAME}.bc)
  set(keep)
  foreach(symbol ${ARG_ENTRY} ${ARG_KEEP})
    list(APPEND keep --keep ${symbol})
  endforeach()
  add_custom_command(
    OUTPUT ${module}
    COMMAND ${CMAKE_COMMAND} -E env CXX86_WORK=${DOS_DIR}/${NAME}.work
            ${CMAKE_SOURCE_DIR}/codegen/cxx86.sh -o ${module} --depfile ${module}.d ${keep}
            ${ARG_SOURCES}
    DEPENDS ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/codegen/cxx86.sh
    DEPFILE ${module}.d
    COMMENT "Compiling ${NAME}.EXE's C++ for the 8086"
    VERBATIM)
  # FULL_STACK_IN_HEADER: the header's minimum allocation covers the full
  # stack, so that DOS refuses a block too small for it.
  set(defines)
  if(ARG_FULL_STACK_IN_HEADER)
    set(defines -DFULL_STACK_IN_HEADER)
  endif()
  dos8086_link(${TARGET} ${NAME} ${module} ${DOS_DIR} ${ARG_ENTRY} ${defines})
endfunction()

# A hand-written program in the shape of a generated source, which calls
# every service and memory function and shows what came back.
dos8086_link(dos8086_services_fixture SERVICES
             ${CMAKE_SOURCE_DIR}/tests/platform/dos/executables/fixtures/services_8086.asm
             ${DOS_DIR}/fixtures ProgramMain)
# The start-up's layout and its clearing of the uninitialised data.
dos8086_link(dos8086_layout_fixture LAYOUT
             ${CMAKE_SOURCE_DIR}/tests/platform/dos/executables/fixtures/layout_report_8086.asm
             ${DOS_DIR}/fixtures ProgramMain)

# The programs (made when the whole tree is read, wherever ir86 is
# defined): each one's sources as the g++ build takes them, and its DOS entry.
function(dos8086_programs)
  dos_program_sources(physfmt_sources console physfmt)
  dos8086_executable(dos8086_physfmt PHYSFMT ENTRY ProgramMain FULL_STACK_IN_HEADER
                     SOURCES ${physfmt_sources} ${CMAKE_SOURCE_DIR}/physfmt/dos_main.cpp)
  dos_program_sources(trailmod_sources trailmod)
  dos8086_executable(dos8086_trailmod TRAILMOD ENTRY ProgramMain
                     SOURCES ${trailmod_sources} ${CMAKE_SOURCE_DIR}/trailmod/dos_main.cpp)
  dos_program_sources(forms_sources forms console)
  dos8086_executable(dos8086_forms FORMS ENTRY ProgramMain FULL_STACK_IN_HEADER
                     SOURCES ${forms_sources} ${CMAKE_SOURCE_DIR}/forms/dos_main.cpp)
  # The console library's number layouts and reading over a long sequence,
  # for a checksum to compare with the host build's.
  dos_program_sources(console_sources console)
  dos8086_executable(
    dos8086_numbers_fixture fixtures/NUMBERS ENTRY ProgramMain
    SOURCES ${CMAKE_SOURCE_DIR}/tests/platform/dos/executables/fixtures/number_checksum.cpp
            ${console_sources})
  # A state machine whose switch jumps through a table in the code segment,
  # run where CS and DS differ, for a checksum to compare with the host's.
  dos8086_executable(
    dos8086_dispatch_fixture fixtures/DISPATCH ENTRY ProgramMain
    SOURCES ${CMAKE_SOURCE_DIR}/tests/platform/dos/executables/fixtures/dispatch_checksum.cpp)
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL dos8086_programs)
