# What the kit ships, checked as a DOS user and an emulator user get it:
# the DOS package, the emulator disk images and pcsim's manual page.
foreach(check package disk_images manual)
  file(GLOB script ${CMAKE_SOURCE_DIR}/tests/${check}/*_test.sh)
  add_test(NAME shipping_${check} COMMAND ${script} ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})
endforeach()
# Each builds the DOS executables through the build tree: one at a time.
set_tests_properties(shipping_package shipping_disk_images PROPERTIES RESOURCE_LOCK dos_build)
