/* A .COM image: one segment, loaded at offset 100h, start-up code first, .bss after the last
   stored byte and not stored. The stack grows down from the top of the same segment. */
OUTPUT_FORMAT(binary)
ENTRY(Start)

SECTIONS
{
    . = 0x100;
    .text : { *(.text.start) *(.text .text.*) }
    .rodata : { *(.rodata .rodata.*) }
    .data : { *(.data .data.*) }
    .init_array : { *(.init_array .init_array.* .ctors .ctors.*) }
    .bss (NOLOAD) : ALIGN(4) {
        __bss_start = .;
        *(.bss .bss.*) *(COMMON)
        . = ALIGN(2);
        __bss_end = .;
    }
    /DISCARD/ : { *(.comment) *(.note .note.*) *(.eh_frame .eh_frame_hdr) }
}

ASSERT(SIZEOF(.init_array) == 0, "the program must need no constructors run at start-up")
ASSERT(__bss_end <= 0xF000, "program and data leave less than 4 KB of stack")
