# The code generator's test bench: run86 (8086 code on Unicorn), the host
# builds of the function tables, and, once ir86 is part of the build, the
# tests that compile through it: each table both ways, and the short
# Csmith run against the AVR reference.
add_executable(run86 tests/codegen/runner/run86.cpp)
target_include_directories(run86 PRIVATE ${CMAKE_SOURCE_DIR} ${UNICORN_INCLUDE_DIR})
target_link_libraries(run86 PRIVATE sim_cpu_model ${UNICORN_LIBRARY})

if(TARGET test_codegen)
  target_compile_definitions(test_codegen PRIVATE RUN86_PATH="$<TARGET_FILE:run86>")
  add_dependencies(test_codegen run86)
  # The link's reading of assembly libraries, which needs no LLVM.
  target_sources(test_codegen PRIVATE ${CMAKE_SOURCE_DIR}/codegen/link_library.cpp)
endif()

set(CODEGEN_TABLES arithmetic shifts compare control aggregates memory float bits wide_edges
    string_registers frames vectors)
foreach(table ${CODEGEN_TABLES})
  add_executable(codegen_table_${table} tests/codegen/table/${table}.cpp
                                        tests/codegen/table/host_main.cpp)
  target_include_directories(codegen_table_${table} PRIVATE ${CMAKE_SOURCE_DIR})
  # The tables hold every type through one macro, unsigned ones included.
  target_compile_options(codegen_table_${table} PRIVATE -Wno-type-limits
                         -Wno-missing-field-initializers)
endforeach()

# Called at the end of the top directory, when ir86 is known or not.
function(codegen_tests_register)
  if(NOT TARGET ir86)
    return()
  endif()
  set(environment IR86=$<TARGET_FILE:ir86> RUN86=$<TARGET_FILE:run86>)
  foreach(table ${CODEGEN_TABLES})
    add_test(NAME codegen_table_${table}
             COMMAND ${CMAKE_COMMAND} -E env ${environment}
                     ${CMAKE_SOURCE_DIR}/tests/codegen/table_test.sh ${table}
                     $<TARGET_FILE:codegen_table_${table}>)
  endforeach()
  # Functions ir86 cannot build yet: left out of their table's test above,
  # run by a test of their own that is expected to fail until they build
  # and agree (then it fails, and the line in known_gaps.txt goes).
  file(STRINGS ${CMAKE_SOURCE_DIR}/tests/codegen/table/known_gaps.txt gaps REGEX "^[a-z]")
  set(gap_tables "")
  foreach(gap ${gaps})
    string(REGEX MATCH "^[a-z_]+" gap_table "${gap}")
    list(APPEND gap_tables ${gap_table})
  endforeach()
  list(REMOVE_DUPLICATES gap_tables)
  foreach(table ${gap_tables})
    add_test(NAME codegen_table_${table}_known_gaps
             COMMAND ${CMAKE_COMMAND} -E env ${environment}
                     ${CMAKE_SOURCE_DIR}/tests/codegen/table_test.sh ${table}
                     $<TARGET_FILE:codegen_table_${table}> --known-gaps)
    set_tests_properties(codegen_table_${table}_known_gaps PROPERTIES WILL_FAIL TRUE)
  endforeach()
  # Reaching code that must never be reached ends the run with a message.
  add_test(NAME codegen_traps
           COMMAND ${CMAKE_COMMAND} -E env ${environment}
                   ${CMAKE_SOURCE_DIR}/tests/codegen/trap/trap_test.sh)
  add_test(NAME codegen_csmith_short
           COMMAND ${CMAKE_COMMAND} -E env ${environment}
                   ${CMAKE_SOURCE_DIR}/tests/codegen/csmith/csmith_short.sh
                   ${CMAKE_BINARY_DIR}/csmith_short)
  file(STRINGS ${CMAKE_SOURCE_DIR}/tests/codegen/csmith/known_gaps.txt gap_seeds REGEX "^[0-9]")
  if(gap_seeds)
    add_test(NAME codegen_csmith_known_gaps
             COMMAND ${CMAKE_COMMAND} -E env ${environment}
                     ${CMAKE_SOURCE_DIR}/tests/codegen/csmith/csmith_short.sh
                     ${CMAKE_BINARY_DIR}/csmith_known_gaps --known-gaps)
    set_tests_properties(codegen_csmith_known_gaps PROPERTIES WILL_FAIL TRUE)
  endif()
  file(STRINGS ${CMAKE_SOURCE_DIR}/tests/codegen/csmith/known_gaps.txt gap_regressions
       REGEX "^[a-z_]")
  list(TRANSFORM gap_regressions REPLACE " .*" "")
  file(GLOB regressions CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/codegen/csmith/regressions/*.c)
  foreach(program ${regressions})
    get_filename_component(name ${program} NAME_WE)
    add_test(NAME codegen_csmith_regression_${name}
             COMMAND ${CMAKE_COMMAND} -E env ${environment}
                     ${CMAKE_SOURCE_DIR}/tests/codegen/csmith/csmith_one.sh
                     ${CMAKE_BINARY_DIR}/csmith_regressions/${name} --program ${program})
    # The reference no longer running the program is no verdict on ours.
    set_tests_properties(codegen_csmith_regression_${name} PROPERTIES SKIP_RETURN_CODE 3)
    if(name IN_LIST gap_regressions)
      set_tests_properties(codegen_csmith_regression_${name} PROPERTIES WILL_FAIL TRUE)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL codegen_tests_register)
include(tests/codegen/corpus/corpus.cmake)
