# ir86's own tests (codegen/CMakeLists.txt builds ir86 and the facts test).

# FileCheck cases: small IR in, expected assembly (or refusal) out.
file(GLOB IR86_CASES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/codegen/filecheck/*.ll)
foreach(case ${IR86_CASES})
  get_filename_component(name ${case} NAME_WE)
  add_test(NAME ir86_${name}
           COMMAND ${CMAKE_SOURCE_DIR}/tests/codegen/filecheck/run_case.sh $<TARGET_FILE:ir86> ${FILECHECK} ${case})
endforeach()

# The table of helper routines against the runtime and soft-float sources.
add_test(NAME ir86_helper_routines
         COMMAND ${CMAKE_SOURCE_DIR}/tests/codegen/helper_routines_test.sh $<TARGET_FILE:ir86>)

# The table of instruction facts against the 8086: the manual's registers
# and flags, and each op's every printed form assembled by nasm.
add_test(NAME codegen_instruction_facts COMMAND instruction_facts_test ${NASM})
