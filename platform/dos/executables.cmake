# The DOS executables, built from the same sources as the host programs by
# tools/build_dos.sh into ${DOS_DIR}. A program that fails to build is
# reported in the build output and leaves no .EXE, which the tests name.
set(DOS_DIR ${CMAKE_BINARY_DIR}/dos)
file(GLOB_RECURSE DOS_BUILD_INPUTS CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/physfmt/*.cpp ${CMAKE_SOURCE_DIR}/physfmt/*.h
     ${CMAKE_SOURCE_DIR}/trailmod/*.cpp ${CMAKE_SOURCE_DIR}/trailmod/*.h
     ${CMAKE_SOURCE_DIR}/forms/*.cpp ${CMAKE_SOURCE_DIR}/forms/*.h
     ${CMAKE_SOURCE_DIR}/platform/*.h ${CMAKE_SOURCE_DIR}/platform/dos/*)
add_custom_command(
  OUTPUT ${DOS_DIR}/build.stamp
  COMMAND sh -c "${CMAKE_SOURCE_DIR}/tools/build_dos.sh ${CMAKE_SOURCE_DIR} ${DOS_DIR} || echo 'DOS build: FAILED (see the messages above)'"
  COMMAND ${CMAKE_COMMAND} -E touch ${DOS_DIR}/build.stamp
  DEPENDS ${DOS_BUILD_INPUTS} ${CMAKE_SOURCE_DIR}/tools/build_dos.sh
  COMMENT "Building the DOS executables"
  VERBATIM)
add_custom_target(dos_executables ALL DEPENDS ${DOS_DIR}/build.stamp)

add_test(NAME dos_386_instructions_only
         COMMAND ${CMAKE_SOURCE_DIR}/tools/check_386.sh ${DOS_DIR}/PHYSFMT.elf ${DOS_DIR}/TRAILMOD.elf
                 ${DOS_DIR}/FORMS.elf)

# The executables under a real DOS (DOSBox, unattended), with the project's
# screen-dump tool SCRDUMP.EXE.
add_test(NAME dosbox_runs COMMAND ${CMAKE_SOURCE_DIR}/tools/dosbox_check.sh ${CMAKE_BINARY_DIR})
