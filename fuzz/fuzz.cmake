# One libFuzzer executable per fuzz/*_fuzz.cpp, linked with everything the
# tests link and with the far-access watch, built by the target
# fuzz_targets. Each target's seed corpus is fuzz/corpus/<name>/.
file(GLOB FUZZ_TARGET_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*_fuzz.cpp)
add_custom_target(fuzz_targets)
foreach(source ${FUZZ_TARGET_SOURCES})
  get_filename_component(name ${source} NAME_WE)
  add_executable(${name} ${source} ${CMAKE_SOURCE_DIR}/fuzz/far_access_watch.cpp)
  target_link_libraries(${name} PRIVATE pcsim_core)
  # The system's far reads and writes go through the watch first.
  target_link_options(${name} PRIVATE -fsanitize=fuzzer
    -Wl,--wrap=_ZN8platform7process11ReadFarByteEtt
    -Wl,--wrap=_ZN8platform7process11ReadFarWordEtt
    -Wl,--wrap=_ZN8platform7process12WriteFarByteEtth)
  add_dependencies(fuzz_targets ${name})
endforeach()
