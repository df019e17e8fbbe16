# The start-up of a .COM program: DOS has loaded it at offset 100h of one segment with CS, DS,
# ES and SS all equal. It refuses a processor older than the 386, keeps one 64 KB segment for
# itself so that DOS can hand out the frame buffers, puts the stack at the top of that segment,
# clears .bss and calls the program. Everything before the processor test is plain 8086 code,
# so that an older machine gets the message rather than a crash. The program uses no floating
# point, so a coprocessor is neither needed nor touched.

        .code16
        .section .text.start, "ax"
        .globl  Start
Start:
        cld

        # An 8086 keeps FLAGS bits 12-15 set; a 286 in real mode keeps them clear; a 386 lets
        # bits 12-14 be set.
        pushf
        popw    %ax
        movw    %ax, %cx
        andw    $0x0FFF, %ax
        pushw   %ax
        popf
        pushf
        popw    %ax
        andw    $0xF000, %ax
        cmpw    $0xF000, %ax
        je      NoProcessor
        movw    %cx, %ax
        orw     $0x7000, %ax
        pushw   %ax
        popf
        pushf
        popw    %ax
        pushw   %cx
        popf
        testw   $0x7000, %ax
        jz      NoProcessor

        # Keep 64 KB (1000h paragraphs) of the block DOS gave; a smaller block cannot hold the
        # stack, which is the heap overflow of a machine short of memory.
        movw    $0x4A00, %ax
        movw    $0x1000, %bx
        int     $0x21
        jc      TooLittleMemory

        movl    $StackTop, %esp
        movw    $__bss_start, %di
        movw    $__bss_end, %cx
        subw    %di, %cx
        xorb    %al, %al
        rep stosb

        xorl    %eax, %eax
        xorl    %ebx, %ebx
        xorl    %ecx, %ecx
        xorl    %edx, %edx
        xorl    %esi, %esi
        xorl    %edi, %edi
        xorl    %ebp, %ebp
        calll   _Z10RunProgramv

TooLittleMemory:
        movzwl  %sp, %esp
        pushl   $203
        calll   _Z13StopWithErrorh

NoProcessor:
        movw    $NoProcessorText, %dx
        movb    $0x09, %ah
        int     $0x21
        movw    $0x4C01, %ax
        int     $0x21

        .section .rodata.start, "a"
NoProcessorText:
        .ascii  "Lumivane needs a 386 or better.\r\n$"

        # 32-bit addressing through ESP must stay below 10000h, so the stack starts just under
        # the top of the segment.
        .set    StackTop, 0xFFFC
