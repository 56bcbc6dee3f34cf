# The cross-check build of the DOS executables, from the same sources as the
# host programs and the shipped 8086 executables (dos8086.cmake): 386
# real-mode code from the system's g++ (-m16), linked by small_model.ld into
# a small-model MZ file in ${DOS386_DIR}. Beside each .EXE lie its linked ELF
# image (for disassembly) and its link map. The scenario tables run these
# too: a case that fails on the 8086 build alone points at the code
# generator or at 16-bit semantics, one that fails on both at the program.
# SCRDUMP.EXE, the screen-dump tool of the DOSBox runs, is built here.
#
# Custom commands rather than a second CMake project with a toolchain file:
# the host build and the DOS build share sources, tests wait for the DOS
# files, and both stay in one dependency graph that one `cmake --build`
# keeps up to date. Every compile writes a dependency file, so a changed
# header rebuilds exactly the objects that include it; a compile or link that
# fails leaves no output, fails the build and runs again on the next one.
set(DOS386_DIR ${CMAKE_BINARY_DIR}/dos386)
set(DOS_OBJECT_DIR ${DOS386_DIR}/objects)
file(MAKE_DIRECTORY ${DOS_OBJECT_DIR} ${DOS386_DIR}/fixtures)
set(DOS_CXX g++ CACHE STRING "The compiler of the DOS executables (a g++ that knows -m16)")

# The one place of the DOS compiler's flags: the build, the compile database
# and the freestanding check all take them from here.
set(DOS_CXX_FLAGS
    -std=c++20 -m16 -march=i386 -Os -ffreestanding -fno-exceptions -fno-rtti -nostdlib
    -fno-pie -fno-pic -fno-asynchronous-unwind-tables -fno-unwind-tables
    -fno-stack-protector -fcf-protection=none -fno-threadsafe-statics
    -fno-use-cxa-atexit -mno-80387 -ffunction-sections -fdata-sections
    -mpreferred-stack-boundary=2 -Wall -Wextra -Werror -I${CMAKE_SOURCE_DIR})
set(DOS_LINKER_SCRIPT ${CMAKE_SOURCE_DIR}/platform/dos/small_model.ld)

set(DOS_OUTPUTS "")
set(DOS_COMPILE_DATABASE "")

# The object of SOURCE (a path below the source tree) in OBJECT; its compile
# command is made once, however many executables link it.
function(dos_object source object)
  file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${source})
  string(REPLACE "/" "_" name ${relative})
  set(result ${DOS_OBJECT_DIR}/${name}.o)
  set(${object} ${result} PARENT_SCOPE)
  get_property(done GLOBAL PROPERTY DOS_OBJECT_${name} SET)
  if(done)
    return()
  endif()
  set_property(GLOBAL PROPERTY DOS_OBJECT_${name} TRUE)
  set(command ${DOS_CXX} ${DOS_CXX_FLAGS} -c ${source} -o ${result})
  add_custom_command(
    OUTPUT ${result}
    COMMAND ${command} -MD -MF ${result}.d
    DEPFILE ${result}.d
    DEPENDS ${source}
    COMMENT "DOS: compiling ${relative}"
    VERBATIM)
  list(JOIN command "\", \"" arguments)
  string(APPEND DOS_COMPILE_DATABASE
         "{\"directory\": \"${CMAKE_BINARY_DIR}\", \"file\": \"${source}\", "
         "\"output\": \"${result}\", \"arguments\": [\"${arguments}\"]},\n")
  set(DOS_COMPILE_DATABASE ${DOS_COMPILE_DATABASE} PARENT_SCOPE)
endfunction()

# DIRECTORY/NAME.EXE from the program's sources, in this order, the DOS side
# of the platform boundary and the program's ENTRY (the file that defines
# ProgramMain). Sets DOS_OBJECTS_<NAME> to the program's own objects.
function(dos_executable name directory entry)
  set(objects "")
  set(own_objects "")
  foreach(source ${ARGN} ${DOS_PLATFORM_SOURCES} ${entry})
    dos_object(${source} object)
    list(APPEND objects ${object})
    if(NOT source IN_LIST DOS_PLATFORM_SOURCES)
      list(APPEND own_objects ${object})
    endif()
  endforeach()
  set(DOS_OBJECTS_${name} ${own_objects} PARENT_SCOPE)
  add_custom_command(
    OUTPUT ${directory}/${name}.EXE ${directory}/${name}.elf ${directory}/${name}.map
    COMMAND ld -m elf_i386 -nostdlib --gc-sections --orphan-handling=error --no-check-sections
            ${DOS_LINK_OPTIONS_${name}} -T ${DOS_LINKER_SCRIPT} -Map ${directory}/${name}.map -o ${directory}/${name}.elf
            ${objects}
    COMMAND objcopy -O binary ${directory}/${name}.elf ${directory}/${name}.EXE
    DEPENDS ${objects} ${DOS_LINKER_SCRIPT}
    COMMENT "DOS: linking ${name}.EXE"
    VERBATIM)
  set(DOS_OUTPUTS ${DOS_OUTPUTS} ${directory}/${name}.EXE PARENT_SCOPE)
  set(DOS_COMPILE_DATABASE ${DOS_COMPILE_DATABASE} PARENT_SCOPE)
endfunction()

# The sources of the listed folders, each folder's sorted, less the programs'
# DOS entries (dos_main.cpp).
function(dos_program_sources variable)
  set(sources "")
  foreach(folder ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    list(FILTER found EXCLUDE REGEX "/dos_main\\.cpp$")
    list(SORT found)
    list(APPEND sources ${found})
  endforeach()
  set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# The services, written once over platform/dos/registers.h: both DOS builds
# compile these. What cannot be written so is the g++ build's own in
# platform/dos/gcc/ (the 8086 build's in platform/dos/*.asm).
file(GLOB DOS_SERVICE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/dos/*.cpp)
list(REMOVE_ITEM DOS_SERVICE_SOURCES ${CMAKE_SOURCE_DIR}/platform/dos/soft_float.cpp)
list(SORT DOS_SERVICE_SOURCES)
file(GLOB DOS_PLATFORM_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/dos/*.cpp
     ${CMAKE_SOURCE_DIR}/platform/dos/gcc/*.cpp)
list(SORT DOS_PLATFORM_SOURCES)

# The header's minimum allocation of these covers the full stack (small_model.ld).
set(DOS_LINK_OPTIONS_PHYSFMT --defsym=__full_stack_in_header=1)
set(DOS_LINK_OPTIONS_FORMS --defsym=__full_stack_in_header=1)
dos_program_sources(sources console physfmt)
dos_executable(PHYSFMT ${DOS386_DIR} ${CMAKE_SOURCE_DIR}/physfmt/dos_main.cpp ${sources})
dos_program_sources(sources trailmod)
dos_executable(TRAILMOD ${DOS386_DIR} ${CMAKE_SOURCE_DIR}/trailmod/dos_main.cpp ${sources})
dos_program_sources(sources forms console)
dos_executable(FORMS ${DOS386_DIR} ${CMAKE_SOURCE_DIR}/forms/dos_main.cpp ${sources})
# The project's screen-dump tool, for runs under a real DOS (tests/checks/dosbox_check.sh).
dos_executable(SCRDUMP ${DOS386_DIR} ${CMAKE_SOURCE_DIR}/tools/dos/screen_dump.cpp)
# The test fixtures: small programs that report what the start-up and the
# soft-float helpers did.
set(DOS_FIXTURES ${CMAKE_SOURCE_DIR}/tests/platform/dos/executables/fixtures)
dos_executable(START ${DOS386_DIR}/fixtures ${DOS_FIXTURES}/start_checks.cpp)
dos_executable(LAYOUT ${DOS386_DIR}/fixtures ${DOS_FIXTURES}/layout_report.cpp)
dos_executable(FLOATS ${DOS386_DIR}/fixtures ${DOS_FIXTURES}/float_checksum.cpp)

add_custom_target(dos386_executables ALL DEPENDS ${DOS_OUTPUTS})

# The DOS compiles in the build's compile database, beside the host's: CMake
# writes the host part when it generates the build, this target adds the DOS
# part on every build.
file(WRITE ${DOS386_DIR}/compile_commands.part "${DOS_COMPILE_DATABASE}")
add_custom_target(dos_compile_commands ALL
  COMMAND ${CMAKE_COMMAND} -DDATABASE=${CMAKE_BINARY_DIR}/compile_commands.json
          -DPART=${DOS386_DIR}/compile_commands.part -P ${CMAKE_SOURCE_DIR}/platform/dos/compile_commands.cmake
  VERBATIM)
