# The checks of the tree and of the built executables that only the suite
# runs: each script says what it found wrong.

# Every tracked C++ file as .clang-format lays it out (Debian's clang-format).
add_test(NAME code_format COMMAND ${CMAKE_SOURCE_DIR}/tests/checks/check_format.sh ${CMAKE_SOURCE_DIR})
# The includes point one way: programs -> console -> platform headers, the
# host side of the platform onto the model, and nothing onto pcsim.
add_test(NAME include_direction COMMAND ${CMAKE_SOURCE_DIR}/tests/checks/check_includes.sh ${CMAKE_SOURCE_DIR})

# What each program's own objects need from outside must be what the DOS
# build provides: the platform services and the runtime helpers.
set(checked "")
foreach(name PHYSFMT TRAILMOD FORMS)
  list(JOIN DOS_OBJECTS_${name} "," objects)
  list(APPEND checked ${name}:${objects})
endforeach()
add_test(NAME freestanding_check COMMAND ${CMAKE_SOURCE_DIR}/tests/checks/check_freestanding.sh ${checked})
set_tests_properties(freestanding_check PROPERTIES ENVIRONMENT IR86=$<TARGET_FILE:ir86>)

add_test(NAME dos_386_instructions_only
         COMMAND ${CMAKE_SOURCE_DIR}/tests/checks/check_386.sh ${DOS386_DIR}/PHYSFMT.elf ${DOS386_DIR}/TRAILMOD.elf
                 ${DOS386_DIR}/FORMS.elf)

# The static check of the executables for the 8086, over the same
# description of the processors as pcsim --cpu and run86.
add_executable(check_8086 ${CMAKE_SOURCE_DIR}/tests/checks/check_8086.cpp)
target_link_libraries(check_8086 PRIVATE sim_cpu_model)
add_test(NAME dos_8086_instructions_only
         COMMAND ${CMAKE_COMMAND} -E env CHECK_8086=$<TARGET_FILE:check_8086>
                 ${CMAKE_SOURCE_DIR}/tests/checks/check_8086.sh ${DOS_DIR}/PHYSFMT.EXE
                 ${DOS_DIR}/TRAILMOD.EXE ${DOS_DIR}/FORMS.EXE)

# The executables under a real DOS (DOSBox, unattended), with the project's
# screen-dump tool SCRDUMP.EXE.
add_test(NAME dosbox_runs COMMAND ${CMAKE_SOURCE_DIR}/tests/checks/dosbox_check.sh ${CMAKE_BINARY_DIR})
