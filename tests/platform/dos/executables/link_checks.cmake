# Every routine in an 8086 executable is one that something in it calls:
# nasm's map of each against the link's account of references; and the
# check itself refuses a routine put in that nothing calls.
add_test(NAME dos_8086_link_keeps_only_called_routines
         COMMAND ${CMAKE_SOURCE_DIR}/tests/codegen/link_check.sh ${DOS8086_PLATFORM_DIR}/executable.asm
                 ${DOS_DIR}/PHYSFMT.asm ${DOS_DIR}/TRAILMOD.asm ${DOS_DIR}/FORMS.asm
                 ${DOS_DIR}/fixtures/NUMBERS.asm ${DOS_DIR}/fixtures/SERVICES.asm
                 ${DOS_DIR}/fixtures/LAYOUT.asm ${DOS_DIR}/fixtures/DISPATCH.asm)
add_test(NAME dos_8086_link_check_refuses_uncalled_routines
         COMMAND ${CMAKE_SOURCE_DIR}/tests/codegen/link_check_test.sh ${DOS_DIR}/PHYSFMT.asm)
