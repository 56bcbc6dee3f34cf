# The code-quality benchmarks: the 8086 cycle estimate and profile that
# run86 writes with --profile, their test, and the kernels' host builds,
# whose checksums the 8086 builds (ir86 and bcc) must agree with.
target_sources(run86 PRIVATE bench/cycles_8086.cpp bench/profile_8086.cpp)
if(TARGET test_bench)
  target_sources(test_bench PRIVATE bench/cycles_8086.cpp bench/profile_8086.cpp)
  target_compile_definitions(test_bench PRIVATE RUN86_PATH="$<TARGET_FILE:run86>")
  add_dependencies(test_bench run86)
endif()
