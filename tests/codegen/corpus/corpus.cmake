# The corpus: ordinary C++ programs, each built by the host compiler as a
# normal executable and for the 8086 through build86.sh, whose outputs must
# be the same bytes. The programs ir86 cannot build yet are listed in
# known_gaps.txt; their tests are expected to fail until they build and agree.
set(CODEGEN_CORPUS_DIR ${CMAKE_SOURCE_DIR}/tests/codegen/corpus)
file(GLOB CODEGEN_CORPUS CONFIGURE_DEPENDS ${CODEGEN_CORPUS_DIR}/*.cpp)
foreach(program ${CODEGEN_CORPUS})
  get_filename_component(name ${program} NAME_WE)
  add_executable(codegen_corpus_${name} ${program})
  target_include_directories(codegen_corpus_${name} PRIVATE ${CMAKE_SOURCE_DIR})
  # The same language as the 8086 build's.
  target_compile_options(codegen_corpus_${name} PRIVATE -fno-exceptions -fno-rtti)
endforeach()

function(codegen_corpus_register)
  if(NOT TARGET ir86)
    return()
  endif()
  file(STRINGS ${CODEGEN_CORPUS_DIR}/known_gaps.txt gaps REGEX "^[a-z]")
  list(TRANSFORM gaps REPLACE " .*" "")
  foreach(program ${CODEGEN_CORPUS})
    get_filename_component(name ${program} NAME_WE)
    set(mode "")
    if(name IN_LIST gaps)
      set(mode --known-gap)
    endif()
    add_test(NAME codegen_corpus_${name}
             COMMAND ${CMAKE_COMMAND} -E env IR86=$<TARGET_FILE:ir86> RUN86=$<TARGET_FILE:run86>
                     ${CODEGEN_CORPUS_DIR}/corpus_one.sh ${program}
                     $<TARGET_FILE:codegen_corpus_${name}> ${mode})
    if(mode)
      set_tests_properties(codegen_corpus_${name} PROPERTIES WILL_FAIL TRUE)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL codegen_corpus_register)
