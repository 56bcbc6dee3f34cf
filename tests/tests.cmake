# The suite. Each folder below tests/ mirrors a folder of the sources and
# holds the tests of what that folder builds; every test is registered from
# a file under tests/.
find_package(GTest REQUIRED)
include(GoogleTest)

# test_<folder's name>: one GoogleTest executable of the folder's *.cpp,
# linked with the libraries after LINK, its cases found by CTest. RUNS names
# what its cases start, which it then waits for and is told the place of:
# pcsim (PCSIM_PATH), the 8086 build (dos: DOS_DIR), the g++ -m16 build
# (dos386: DOS386_DIR). SOURCE_DIR is the top of the tree.
set(KIT_TEST_FOLDERS "")
function(kit_tests folder)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "LINK;RUNS")
  get_filename_component(name ${folder} NAME)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT sources)
    message(FATAL_ERROR "tests/${folder}: no test sources")
  endif()
  add_executable(test_${name} ${sources})
  target_include_directories(test_${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(test_${name} PRIVATE ${ARG_LINK} GTest::gtest_main GTest::gmock)
  target_compile_definitions(test_${name} PRIVATE SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  foreach(run ${ARG_RUNS})
    if(run STREQUAL pcsim)
      target_compile_definitions(test_${name} PRIVATE PCSIM_PATH="$<TARGET_FILE:pcsim>")
      add_dependencies(test_${name} pcsim)
    elseif(run STREQUAL dos)
      target_compile_definitions(test_${name} PRIVATE DOS_DIR="${DOS_DIR}")
      add_dependencies(test_${name} dos_executables)
    elseif(run STREQUAL dos386)
      target_compile_definitions(test_${name} PRIVATE DOS386_DIR="${DOS386_DIR}")
      add_dependencies(test_${name} dos386_executables)
    else()
      message(FATAL_ERROR "tests/${folder}: RUNS ${run} is none of pcsim, dos, dos386")
    endif()
  endforeach()
  # Each case is named by its name generator; no parameter dumps in the names.
  gtest_discover_tests(test_${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR} DISCOVERY_TIMEOUT 60
                       NO_PRETTY_VALUES)
  set(KIT_TEST_FOLDERS ${KIT_TEST_FOLDERS} tests/${folder} PARENT_SCOPE)
endfunction()

kit_tests(console LINK console platform_host pcsim_options)
kit_tests(forms RUNS pcsim)
kit_tests(physfmt LINK physfmt console platform_host RUNS pcsim dos386)
kit_tests(trailmod LINK pcsim_core RUNS pcsim dos dos386)
kit_tests(sim/model LINK platform_host sim_model)
kit_tests(sim/emulator LINK sim_emulator RUNS pcsim dos)
kit_tests(sim/emulator/cpu_guard LINK sim_emulator RUNS pcsim)
kit_tests(platform/dos/runtime)
kit_tests(platform/dos/executables LINK sim_emulator console platform_host RUNS pcsim dos dos386)
kit_tests(pcsim LINK pcsim_core RUNS pcsim dos)
kit_tests(pcsim/hardening LINK pcsim_core RUNS pcsim dos dos386)
kit_tests(shipping/screenshots LINK pcsim_core RUNS pcsim dos)
kit_tests(codegen LINK sim_cpu_model)
kit_tests(bench)

# A folder of tests that no line above names would never be built: refused.
# (The code generator's test bench builds the tools of its own subfolders.)
file(GLOB found CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests/*/*_test.cpp
     ${CMAKE_SOURCE_DIR}/tests/*/*/*_test.cpp ${CMAKE_SOURCE_DIR}/tests/*/*/*/*_test.cpp)
foreach(source ${found})
  get_filename_component(folder ${source} DIRECTORY)
  if(NOT folder IN_LIST KIT_TEST_FOLDERS AND NOT folder MATCHES "^tests/codegen/")
    message(FATAL_ERROR "${source}: its folder is not one of tests/tests.cmake's kit_tests")
  endif()
endforeach()

include(tests/checks/checks.cmake)
include(tests/shipping/shipping.cmake)
include(tests/sim/emulator/cpu_guard/fixtures.cmake)
include(tests/platform/dos/executables/link_checks.cmake)
include(tests/platform/dos/dosbox_x/dosbox_x.cmake)
include(tests/codegen/codegen.cmake)
include(tests/codegen/ir86.cmake)
include(tests/bench/checksums.cmake)
