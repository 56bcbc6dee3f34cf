# The CPU emulator harness (MZ loading, the Unicorn run, the register-level
# adapter onto the PC model): pcsim runs DOS executables on it.
include(${CMAKE_CURRENT_LIST_DIR}/cpu_model.cmake)
file(GLOB SIM_EMULATOR_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/sim/emulator/*.cpp)
list(REMOVE_ITEM SIM_EMULATOR_SOURCES ${CMAKE_SOURCE_DIR}/sim/emulator/cpu_model.cpp)
find_library(UNICORN_LIBRARY unicorn REQUIRED)
find_path(UNICORN_INCLUDE_DIR unicorn/unicorn.h REQUIRED)
add_library(sim_emulator STATIC ${SIM_EMULATOR_SOURCES})
target_include_directories(sim_emulator PUBLIC ${CMAKE_SOURCE_DIR} ${UNICORN_INCLUDE_DIR})
target_link_libraries(sim_emulator PUBLIC sim_cpu_model sim_model ${UNICORN_LIBRARY})
