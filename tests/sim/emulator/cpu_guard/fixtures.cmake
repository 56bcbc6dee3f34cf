# The fixtures of the older-processor guard: small MZ programs assembled by
# nasm, run by pcsim and scanned by tests/checks/check_8086.sh in test_cpu_guard.
find_program(NASM nasm REQUIRED)
set(CPU_GUARD_FIXTURE_SOURCE ${CMAKE_SOURCE_DIR}/tests/sim/emulator/cpu_guard/fixtures)
set(CPU_GUARD_FIXTURE_DIR ${CMAKE_BINARY_DIR}/cpu_guard)
set(cpu_guard_fixtures)
foreach(name lacking clean8086 pushes probe unhandled)
  set(output ${CPU_GUARD_FIXTURE_DIR}/${name}.exe)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CPU_GUARD_FIXTURE_DIR}
    COMMAND ${NASM} -f bin -I ${CPU_GUARD_FIXTURE_SOURCE}/ -o ${output}
            ${CPU_GUARD_FIXTURE_SOURCE}/${name}.asm
    DEPENDS ${CPU_GUARD_FIXTURE_SOURCE}/${name}.asm ${CPU_GUARD_FIXTURE_SOURCE}/mz_program.inc
            ${CPU_GUARD_FIXTURE_SOURCE}/letter_forms.inc
    VERBATIM)
  list(APPEND cpu_guard_fixtures ${output})
endforeach()
add_custom_target(cpu_guard_fixtures ALL DEPENDS ${cpu_guard_fixtures})
add_dependencies(test_cpu_guard cpu_guard_fixtures)
add_dependencies(test_cpu_guard check_8086)
target_compile_definitions(test_cpu_guard PRIVATE FIXTURE_DIR="${CPU_GUARD_FIXTURE_DIR}"
                           CHECK_8086_PATH="$<TARGET_FILE:check_8086>")
