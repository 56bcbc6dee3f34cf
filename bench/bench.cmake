# The code-quality benchmarks: the 8086 cycle estimate and profile that
# run86 writes with --profile, their test, and the kernels' host builds,
# whose checksums the 8086 builds (ir86 and bcc) must agree with.
target_sources(run86 PRIVATE bench/cycles_8086.cpp bench/profile_8086.cpp)
if(TARGET test_bench)
  target_sources(test_bench PRIVATE bench/cycles_8086.cpp bench/profile_8086.cpp)
  target_compile_definitions(test_bench PRIVATE RUN86_PATH="$<TARGET_FILE:run86>")
  add_dependencies(test_bench run86)
endif()

# The kernels' checksums agree between ir86, bcc and the host compiler.
function(bench_tests_register)
  if(NOT TARGET ir86)
    return()
  endif()
  add_test(NAME bench_checksums
           COMMAND ${CMAKE_COMMAND} -E env IR86=$<TARGET_FILE:ir86> RUN86=$<TARGET_FILE:run86>
                   ${CMAKE_SOURCE_DIR}/bench/checksums_test.sh)
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL bench_tests_register)
