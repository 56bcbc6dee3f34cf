# The CPU emulator harness (MZ loading, the Unicorn run, the register-level
# adapter onto the PC model), part of pcsim_core.
file(GLOB SIM_EMULATOR_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/sim/emulator/*.cpp)
target_sources(pcsim_core PRIVATE ${SIM_EMULATOR_SOURCES})
find_library(UNICORN_LIBRARY unicorn REQUIRED)
find_path(UNICORN_INCLUDE_DIR unicorn/unicorn.h REQUIRED)
target_include_directories(pcsim_core PUBLIC ${UNICORN_INCLUDE_DIR})
target_link_libraries(pcsim_core PUBLIC ${UNICORN_LIBRARY})
include(${CMAKE_CURRENT_LIST_DIR}/cpu_model.cmake)
