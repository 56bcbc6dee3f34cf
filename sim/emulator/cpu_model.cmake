# The one description of the processors of the 8086 family: pcsim --cpu
# (through sim_emulator), run86 and the static check of the executables
# (tests/checks/check_8086.cpp) link it.
add_library(sim_cpu_model STATIC ${CMAKE_SOURCE_DIR}/sim/emulator/cpu_model.cpp)
target_include_directories(sim_cpu_model PUBLIC ${CMAKE_SOURCE_DIR})
