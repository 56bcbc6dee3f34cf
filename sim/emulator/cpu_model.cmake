# The static check of the executables for the 8086 (tools/check_8086.sh runs
# it), over the same description of the processors as pcsim --cpu and run86.
add_executable(check_8086 ${CMAKE_SOURCE_DIR}/tools/check_8086.cpp
                          ${CMAKE_SOURCE_DIR}/sim/emulator/cpu_model.cpp)
target_include_directories(check_8086 PRIVATE ${CMAKE_SOURCE_DIR})
