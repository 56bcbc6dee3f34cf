# What the kit ships, made from the build's own executables by the scripts
# beside this file (which a user may also run alone; they build first):
#   package      BUILD/physfmt.zip, the DOS package (tools/package.sh)
#   disk_images  BUILD/images/, a type 2 hard disk and a 1.44 MB floppy
#                for PC emulators (tools/disk_images.sh)
#   screenshots  BUILD/screenshots/, the README's pictures as this build
#                draws them (tools/screenshots.sh; docs/screenshots holds
#                the committed ones, which a test compares with these)
# All three are part of the default build, so the tests of tests/shipping
# find them made.
set(KIT_PACKAGE ${CMAKE_BINARY_DIR}/physfmt.zip)
set(KIT_IMAGES_DIR ${CMAKE_BINARY_DIR}/images)
set(KIT_SCREENSHOTS_DIR ${CMAKE_BINARY_DIR}/screenshots)

# The package holds every tracked file, which no list of dependencies
# follows: it is made again on every build (a second or so).
add_custom_target(package ALL
  COMMAND ${CMAKE_SOURCE_DIR}/tools/package.sh --no-build ${CMAKE_BINARY_DIR} ${KIT_PACKAGE}
  BYPRODUCTS ${KIT_PACKAGE}
  COMMENT "Packing the DOS package ${KIT_PACKAGE}"
  VERBATIM)
add_dependencies(package dos_executables)

set(images ${KIT_IMAGES_DIR}/hd-type2-615x4x17.img ${KIT_IMAGES_DIR}/physfmt-1440k.img)
add_custom_command(
  OUTPUT ${images}
  COMMAND ${CMAKE_SOURCE_DIR}/tools/disk_images.sh --no-build ${CMAKE_BINARY_DIR} ${KIT_IMAGES_DIR}
  DEPENDS ${DOS_DIR}/PHYSFMT.EXE ${DOS_DIR}/TRAILMOD.EXE ${CMAKE_SOURCE_DIR}/docs/manual.txt
          ${CMAKE_SOURCE_DIR}/tools/disk_images.sh
  COMMENT "Making the emulator disk images in ${KIT_IMAGES_DIR}"
  VERBATIM)
add_custom_target(disk_images ALL DEPENDS ${images})
add_dependencies(disk_images dos_executables)

set(shots "")
foreach(name title confirm failure complete)
  list(APPEND shots ${KIT_SCREENSHOTS_DIR}/${name}.png)
endforeach()
add_custom_command(
  OUTPUT ${shots}
  COMMAND ${CMAKE_SOURCE_DIR}/tools/screenshots.sh --no-build ${CMAKE_BINARY_DIR} ${KIT_SCREENSHOTS_DIR}
  DEPENDS pcsim ${DOS_DIR}/PHYSFMT.EXE ${CMAKE_SOURCE_DIR}/tools/screenshots.sh
  COMMENT "Taking the screenshots in ${KIT_SCREENSHOTS_DIR}"
  VERBATIM)
add_custom_target(screenshots ALL DEPENDS ${shots})
add_dependencies(screenshots dos_executables)
