/* Small-model MZ executable: a 32-byte header written here, one code
   segment and one data segment (constants, data, uninitialised data, heap,
   stack), both addressed from offset 0. The startup code finds the data
   segment as CS + __code_paragraphs, so the header needs no relocations. */
OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(_start)

/* Stack the startup code runs on until it has checked the memory block. */
__startup_stack = 256;
/* The smallest stack the program is started with. */
__minimum_stack = 1024;

SECTIONS
{
    .mz_header 0 : AT(0)
    {
        SHORT(0x5A4D)                                 /* "MZ" */
        SHORT(__file_size % 512)                      /* bytes in the last page */
        SHORT((__file_size + 511) / 512)              /* pages */
        SHORT(0)                                      /* relocations */
        SHORT(2)                                      /* header paragraphs */
        SHORT(__extra_paragraphs)                     /* minimum allocation */
        SHORT(0xFFFF)                                 /* maximum allocation */
        SHORT(__code_paragraphs)                      /* SS, from the load segment */
        SHORT(__startup_stack_top)                    /* SP */
        SHORT(0)                                      /* checksum */
        SHORT(_start)                                 /* IP */
        SHORT(0)                                      /* CS, from the load segment */
        SHORT(0x1C)                                   /* relocation table */
        SHORT(0)                                      /* overlay */
        LONG(0)
    }

    .text 0 : AT(0x20)
    {
        KEEP(*(.text.startup_entry))
        *(.text .text.[!c]* .text.c[!o]* .text.co[!d]* .text.cod[!e]*)
        /* Data that must be reached through CS (messages shown before DS is
           set, words kept across a call that changes every other segment). */
        __code_data_start = .;
        *(.text.code_data .text.code_data.*)
    }
    __code_paragraphs = (SIZEOF(.text) + 15) / 16;

    .data 0 : AT(0x20 + __code_paragraphs * 16)
    {
        *(.rodata .rodata.*)
        . = ALIGN(4);
        __init_array_start = .;
        KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*)))
        KEEP(*(.init_array))
        __init_array_end = .;
        *(.data .data.*)
    }
    __image_data_size = SIZEOF(.data);

    .bss (NOLOAD) : ALIGN(2)
    {
        __bss_start = .;
        *(.bss .bss.*)
        *(COMMON)
        . = ALIGN(2);
        __bss_end = .;
    }

    __file_size = 0x20 + __code_paragraphs * 16 + __image_data_size;
    __startup_stack_top = ALIGN(__bss_end, 16) + __startup_stack;
    __data_paragraphs_needed = (__bss_end + __minimum_stack + 15) / 16;
    /* A program linked with --defsym=__full_stack_in_header=1 has DOS itself
       refuse a block without room for its data and full stack. */
    __extra_paragraphs = DEFINED(__full_stack_in_header)
        ? __data_paragraphs_needed - ALIGN(__image_data_size, 16) / 16
        : (__startup_stack_top - ALIGN(__image_data_size, 16)) / 16;

    /DISCARD/ :
    {
        *(.comment) *(.note .note.*) *(.eh_frame .eh_frame_hdr) *(.fini_array*) *(.dtors*)
    }

    /* Sections the linker makes for dynamic linking; all must stay empty. */
    .got 0 (INFO) : { *(.got) *(.got.plt) *(.igot.plt) }
    .plt 0 (INFO) : { *(.plt) *(.plt.*) *(.iplt) }
    .rel 0 (INFO) : { *(.rel.*) *(.rela.*) }
    ASSERT(SIZEOF(.got) == 0 && SIZEOF(.plt) == 0 && SIZEOF(.rel) == 0,
           "the program needs a GOT, a PLT or load-time relocations, which this executable cannot have")
    ASSERT(SIZEOF(.text) <= 0x10000, "the code does not fit in one 64 KB segment")
    ASSERT(__bss_end + __minimum_stack <= 0xFFF0,
           "data, uninitialised data and stack do not fit in one 64 KB segment")
    ASSERT(_start == 0, "the startup code must come first")
}
