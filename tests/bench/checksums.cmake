# The benchmark kernels' checksums agree between ir86, bcc and the host
# compiler (bench/bench.cmake builds the rest of the benchmarks).
add_test(NAME bench_checksums
         COMMAND ${CMAKE_COMMAND} -E env IR86=$<TARGET_FILE:ir86> RUN86=$<TARGET_FILE:run86>
                 ${CMAKE_SOURCE_DIR}/bench/checksums_test.sh)
