# What the kit ships, checked as a DOS user and an emulator user get it:
# the DOS package and the emulator disk images as the build's targets made
# them (tools/shipping.cmake), and pcsim's manual page.
foreach(check package disk_images manual)
  file(GLOB script ${CMAKE_SOURCE_DIR}/tests/shipping/${check}/*_test.sh)
  add_test(NAME shipping_${check} COMMAND ${script} ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})
endforeach()
# The committed screenshots against the ones the build took.
target_compile_definitions(test_screenshots PRIVATE SCREENSHOTS_DIR="${KIT_SCREENSHOTS_DIR}")
add_dependencies(test_screenshots screenshots)
