# The DOS executables on DOSBox-X (the `emulators` npm package's WebAssembly
# build under Node.js, headless): TRAILMOD against a shell that serves
# int 2Eh, PHYSFMT and the form demonstration on its BIOS, each also on a
# 286, an 80186 and an 8086; and the processor probe of tests/sim/emulator/cpu_guard.
# The fixtures GLYPHS.COM (the font and palette for reading screens),
# HOLD.COM and DISKLOG.COM (a log of int 13h requests) are assembled with
# nasm; `npm ci` in this folder brings the emulator (tools/setup.sh runs it).
set(DOSBOX_X_DIR ${CMAKE_BINARY_DIR}/dosbox_x)
find_program(NASM_PROGRAM nasm)
find_program(NODE_PROGRAM node)
set(dosbox_x_groups trailmod physfmt forms)
if(NASM_PROGRAM AND NODE_PROGRAM)
  set(dosbox_x_fixtures)
  foreach(fixture glyphs hold disk_log squeeze)
    string(REPLACE "_" "" name ${fixture})
    string(TOUPPER ${name} name)
    add_custom_command(
      OUTPUT ${DOSBOX_X_DIR}/${name}.COM
      COMMAND ${CMAKE_COMMAND} -E make_directory ${DOSBOX_X_DIR}
      COMMAND ${NASM_PROGRAM} -f bin -o ${DOSBOX_X_DIR}/${name}.COM ${CMAKE_CURRENT_LIST_DIR}/${fixture}.asm
      DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${fixture}.asm
      VERBATIM)
    list(APPEND dosbox_x_fixtures ${DOSBOX_X_DIR}/${name}.COM)
  endforeach()
  add_custom_target(dosbox_x_fixtures ALL DEPENDS ${dosbox_x_fixtures})
  foreach(group ${dosbox_x_groups})
    add_test(NAME dosbox_x_${group}
             COMMAND ${NODE_PROGRAM} ${CMAKE_CURRENT_LIST_DIR}/run_cases.js ${CMAKE_BINARY_DIR} ${group})
    # Each run has its own time limit; this one is for the group as a whole.
    set_tests_properties(dosbox_x_${group} PROPERTIES TIMEOUT 900)
  endforeach()
  # The processor probe of tests/sim/emulator/cpu_guard at each cputype, against its table.
  add_test(NAME dosbox_x_cpu
           COMMAND ${NODE_PROGRAM} ${CMAKE_CURRENT_LIST_DIR}/run_probe.js ${CMAKE_BINARY_DIR})
  set_tests_properties(dosbox_x_cpu PROPERTIES TIMEOUT 600)
else()
  foreach(group ${dosbox_x_groups})
    add_test(NAME dosbox_x_${group}
             COMMAND ${CMAKE_COMMAND} -E echo "dosbox_x: nasm or node is missing (tools/setup.sh installs them)")
    set_tests_properties(dosbox_x_${group} PROPERTIES WILL_FAIL TRUE)
  endforeach()
  add_test(NAME dosbox_x_cpu
           COMMAND ${CMAKE_COMMAND} -E echo "dosbox_x: nasm or node is missing (tools/setup.sh installs them)")
  set_tests_properties(dosbox_x_cpu PROPERTIES WILL_FAIL TRUE)
endif()

# PHYSFMT and FORMS in the smallest block their header asks for, and one
# paragraph short (small_block.js, with the resident SQUEEZE.COM).
if(NASM_PROGRAM AND NODE_PROGRAM)
  add_test(NAME dosbox_x_small_block
           COMMAND ${NODE_PROGRAM} ${CMAKE_CURRENT_LIST_DIR}/small_block.js ${CMAKE_BINARY_DIR})
  set_tests_properties(dosbox_x_small_block PROPERTIES TIMEOUT 600)
endif()
