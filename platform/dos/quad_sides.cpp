// FillQuadDown in real mode (platform/dos/quad_sides.h): the quad filler for an outline within
// the columns that runs down both its sides, from its corners as the caller pushed them to the
// last row, as one routine of the 386's own code. Under the emulators' plain cores every
// instruction costs the same, so it is written for the fewest: a row is two crossings, their
// order, the widened span and the stores, in one of four copies of the row loop, one for each
// stripe colour, so that the colour is a constant; a face's set-up reads the corners where the
// call left them. The pictures are those of FillBothSides (raster/fill_quad.cpp), which every
// other target runs, and the DOS frame test holds the two to the same frames.
//
// A row where one side changes edge is an ordinary row of the edge that ends on it: the edge
// ends on its lower corner, and the next edge starts there, so both cross the row at that
// corner's column. Only when the side goes on along flat edges does the row reach further, to
// the corner the next sloping edge starts from: then that row is filled again over the wider
// span (the fold), the same stores over again and more.
#include "platform/platform.h"

// The arguments: corner k's column and row at X + 8k and Y + 8k above EBP, then the buffer and
// the rows' drawn spans.
// Below EBP: each side's 16.16 crossing and its step, the corner its edge starts from and the
// row it ends on (F_ forwards round the corners, B_ backwards), both crossings on the last row
// of a stretch, the row offset, the stretch's first and last rows, the top and bottom corners,
// what an edge's start keeps, and the span of the row the next stretch starts on (the spans lie
// well below the segment's end, so a span's offset never carries into the count the row loop
// keeps above it). The first and last rows filled are kept where the caller may read them
// (QuadFirstRow, QuadLastRow).
asm(R"(
        .set    X, 8
        .set    Y, 12
        .set    BUFFER, 40
        .set    DRAWN, 44
        .set    F_POS, -4
        .set    F_DELTA, -8
        .set    F_TOP, -12
        .set    F_END, -14
        .set    B_POS, -20
        .set    B_DELTA, -24
        .set    B_TOP, -28
        .set    B_END, -30
        .set    F_LAST, -34
        .set    B_LAST, -38
        .set    ROWSTART, -40
        .set    ROW, -42
        .set    STOP, -44
        .set    TOP, -54
        .set    BOTTOM, -58
        .set    XA, -62
        .set    SPAN, -64
        # The frame below EBP, the three registers and ES kept, and EBP itself in the row loop.
        .set    L, 64 + 12 + 2 + 4

# STARTEDGE P, D, E, DIR: the side's edge from corner ESI down to corner EDI, whose row it ends
# on, started at row ECX; its crossings are interpolated from the end the side names first, the
# upper one going forwards round the corners (DIR 1), the lower one going backwards (DIR -1).
# From that end (xa, ya), at u rows from it, the crossing is xa + sign(dx) * floor(u * w / h)
# with dx the other end's column less xa, w = |dx| and h the edge's height; in 16.16 fixed point
# with the step S = ceil(w * 65536 / h), leaning left as xa + 65535 / 65536 - u * S / 65536.
# Going down the screen u grows from the upper end and shrinks from the lower one.
        .macro  STARTEDGE P, D, E, DIR
        .if \DIR > 0
        movswl  Y(%ebp,%esi,8), %edx
        subl    %edx, %ecx
        movswl  Y(%ebp,%edi,8), %eax
        movw    %ax, \E(%ebp)
        subl    %edx, %eax
        movswl  X(%ebp,%esi,8), %edx
        movswl  X(%ebp,%edi,8), %ebx
        .else
        movswl  Y(%ebp,%edi,8), %eax
        movw    %ax, \E(%ebp)
        movswl  Y(%ebp,%esi,8), %edx
        subl    %eax, %ecx
        negl    %ecx
        subl    %edx, %eax
        movswl  X(%ebp,%edi,8), %edx
        movswl  X(%ebp,%esi,8), %ebx
        .endif
        # ECX u, EAX h, EDX xa, EBX the other end's column.
        subl    %edx, %ebx
        shll    $16, %edx
        movl    %edx, \P(%ebp)
        movl    %eax, %edi
        movl    %ebx, %eax
        testl   %eax, %eax
        jns     1f
        negl    %eax
1:
        shll    $16, %eax
        leal    -1(%eax,%edi), %eax
        xorl    %edx, %edx
        divl    %edi
        movl    %eax, %edi
        imull   %ecx, %eax
        testl   %ebx, %ebx
        .if \DIR > 0
        jns     3f
        negl    %eax
        addl    $65535, %eax
        negl    %edi
        .else
        js      2f
        negl    %edi
        jmp     3f
2:
        negl    %eax
        addl    $65535, %eax
        .endif
3:
        addl    %eax, \P(%ebp)
        movl    %edi, \D(%ebp)
        .endm

# BEGIN P, D, E, T, DIR: the side on the first of its edges from the top corner that reaches
# the first row, not flat and ending on it or below, started there.
        .macro  BEGIN P, D, E, T, DIR
        movl    TOP(%ebp), %esi
6:
        leal    \DIR(%esi), %edi
        andl    $3, %edi
        movw    Y(%ebp,%edi,8), %ax
        cmpw    QuadFirstRow, %ax
        jl      7f
        cmpw    Y(%ebp,%esi,8), %ax
        jg      8f
7:
        movl    %edi, %esi
        jmp     6b
8:
        movl    %esi, \T(%ebp)
        movswl  QuadFirstRow, %ecx
        STARTEDGE \P, \D, \E, \DIR
        .endm

# SETTLE P, D, E, T, DIR: the side, whose edge ends on row STOP, moved on to the next edge that
# reaches below it, started on the row after; at the bottom corner it never moves again. An
# edge reached over flat ones starts from a corner of its own, which the row is folded over.
        .macro  SETTLE P, D, E, T, DIR
        movl    \T(%ebp), %esi
        addl    $\DIR, %esi
        andl    $3, %esi
        movl    %esi, %ebx
6:
        cmpl    BOTTOM(%ebp), %esi
        je      7f
        leal    \DIR(%esi), %edi
        andl    $3, %edi
        movw    Y(%ebp,%edi,8), %ax
        cmpw    STOP(%ebp), %ax
        jg      8f
        movl    %edi, %esi
        jmp     6b
7:
        movw    $200, \E(%ebp)
        jmp     9f
8:
        movl    %esi, \T(%ebp)
        cmpl    %esi, %ebx
        je      0f
        call    fold_quad_row
0:
        movswl  STOP(%ebp), %ecx
        incl    %ecx
        STARTEDGE \P, \D, \E, \DIR
9:
        .endm

# WIDEN: the span at SI widened over columns DI .. CX - 1, however few they are.
        .macro  WIDEN
        cmpw    (%si), %di
        jge     2f
        movw    %di, (%si)
2:
        cmpw    2(%si), %cx
        jle     3f
        movw    %cx, 2(%si)
3:
        .endm

# PUTROW: columns DI .. CX - 1 of the row at ROWSTART stored in the colour in EAX, four times
# over, and the span at SI widened over them.
        .macro  PUTROW
        WIDEN
        subw    %di, %cx
        addw    ROWSTART(%ebp), %di
        shrw    $1, %cx
        jnc     4f
        stosb
4:
        shrw    $1, %cx
        jnc     5f
        stosw
5:
        rep stosl
        .endm

# ROW COLOUR: the row between the two sides' crossings, in COLOUR, its span widened, its bytes
# stored by the piece of quad_runs for their count; then on to the next row's span, and unless
# the row was the stretch's last, to the next row. BP holds the row's offset, ESI's upper half
# the rows left, negated, which run out in a carry; the frame is reached through ESP, L below
# EBP.
        .macro  ROW COLOUR
        movl    $\COLOUR, %eax
        shldl   $16, %ebx, %edi
        shldl   $16, %edx, %ecx
        cmpw    %cx, %di
        jle     1f
        xchgw   %cx, %di
1:
        WIDEN
        subw    %di, %cx
        movzwl  %cx, %ecx
        callw   *quad_runs(,%ecx,2)
        addl    $0x10004, %esi
        jc      quad_stretch_done
        addl    F_DELTA+L(%esp), %ebx
        addl    B_DELTA+L(%esp), %edx
        addw    $320, %bp
        .endm

# RUN N: N bytes of EAX's colour from column DI of the row at BP, as double words, the last of
# them overlapping the one before when N is not a multiple of four; or as a word and a byte.
# Past 16 bytes, the last double word and then the others down from the shared run of stores.
        .macro  RUN N
quad_run_\N:
        .if \N > 16
        movl    %eax, %es:\N-4(%bp,%di)
        .if (\N - 1) / 4 == 4
        jmp     quad_dwords_4
        .elseif (\N - 1) / 4 == 5
        jmp     quad_dwords_5
        .elseif (\N - 1) / 4 == 6
        jmp     quad_dwords_6
        .else
        jmp     quad_dwords_7
        .endif
        .elseif \N >= 4
        .set    at, 0
        .rept   (\N - 1) / 4
        movl    %eax, %es:at(%bp,%di)
        .set    at, at + 4
        .endr
        movl    %eax, %es:\N-4(%bp,%di)
        retw
        .else
        .if \N & 2
        movw    %ax, %es:(%bp,%di)
        .endif
        .if \N & 1
        movb    %al, %es:\N-1(%bp,%di)
        .endif
        retw
        .endif
        .endm

        .text
        .globl  FillQuadDown
FillQuadDown:
        pushl   %ebp
        movl    %esp, %ebp
        subl    $64, %esp
        pushl   %ebx
        pushl   %esi
        pushl   %edi
        # One pass over the corners: the top and bottom corners (the first of equals) and the
        # columns they span.
        xorl    %esi, %esi
        xorl    %edi, %edi
        movw    X(%ebp), %cx
        movw    %cx, %dx
        .irp    k, 1, 2, 3
        movw    Y+8*\k(%ebp), %ax
        cmpw    Y(%ebp,%esi,8), %ax
        jge     1f
        movl    $\k, %esi
1:
        cmpw    Y(%ebp,%edi,8), %ax
        jle     2f
        movl    $\k, %edi
2:
        movw    X+8*\k(%ebp), %ax
        cmpw    %ax, %cx
        jle     3f
        movw    %ax, %cx
3:
        cmpw    %ax, %dx
        jge     4f
        movw    %ax, %dx
4:
        .endr
        # Below or above the screen: nothing to fill. Past a side of it, wider than a run's
        # byte of count, flat, taller than the fixed point serves, or with a side that turns
        # back: the core's own forms fill it.
        movw    Y(%ebp,%esi,8), %ax
        cmpw    $199, %ax
        jg      quad_off_screen
        movw    Y(%ebp,%edi,8), %bx
        testw   %bx, %bx
        js      quad_off_screen
        testw   %cx, %cx
        js      quad_not_mine
        cmpw    $319, %dx
        jg      quad_not_mine
        subw    %cx, %dx
        cmpw    $255, %dx
        jg      quad_not_mine
        subw    %ax, %bx
        jz      quad_not_mine
        cmpw    $255, %bx
        jg      quad_not_mine
        # The rows rise from the top corner to the bottom one on both sides unless, with the
        # bottom corner next to the top one, the two after the bottom fall the wrong way.
        leal    2(%esi), %edx
        andl    $3, %edx
        movw    Y(%ebp,%edx,8), %bx
        movl    %edi, %ecx
        subl    %esi, %ecx
        andl    $3, %ecx
        cmpl    $2, %ecx
        je      8f
        jb      5f
        # The bottom corner just before the top one: the corner after the top may not lie
        # below the next one.
        leal    1(%esi), %edx
        andl    $3, %edx
        cmpw    Y(%ebp,%edx,8), %bx
        jl      quad_not_mine
        jmp     8f
5:
        # The bottom corner just after the top one: the corner before the top may not lie
        # below the one before it.
        leal    3(%esi), %edx
        andl    $3, %edx
        cmpw    Y(%ebp,%edx,8), %bx
        jl      quad_not_mine
8:
        # The rows filled, clipped to the screen's; the first row's offset and span.
        movl    %esi, TOP(%ebp)
        movl    %edi, BOTTOM(%ebp)
        testw   %ax, %ax
        jns     1f
        xorw    %ax, %ax
1:
        movw    %ax, QuadFirstRow
        movw    %ax, ROW(%ebp)
        movw    %ax, %bx
        shlw    $2, %bx
        addw    DRAWN(%ebp), %bx
        movw    %bx, SPAN(%ebp)
        imulw   $320, %ax, %ax
        movw    %ax, ROWSTART(%ebp)
        movw    Y(%ebp,%edi,8), %ax
        cmpw    $199, %ax
        jle     2f
        movw    $199, %ax
2:
        movw    %ax, QuadLastRow
        pushw   %es
        movw    BUFFER(%ebp), %es
        BEGIN   F_POS, F_DELTA, F_END, F_TOP, 1
        BEGIN   B_POS, B_DELTA, B_END, B_TOP, -1
quad_stretch:
        # The rows from ROW to the next corner's row or the last row, whichever comes first,
        # entered at the copy of the loop for ROW's colour.
        movw    F_END(%ebp), %ax
        cmpw    B_END(%ebp), %ax
        jle     1f
        movw    B_END(%ebp), %ax
1:
        cmpw    QuadLastRow, %ax
        jle     2f
        movw    QuadLastRow, %ax
2:
        movw    %ax, STOP(%ebp)
        subw    ROW(%ebp), %ax
        notw    %ax
        shll    $16, %eax
        movw    SPAN(%ebp), %ax
        movl    %eax, %esi
        movl    F_POS(%ebp), %ebx
        movl    B_POS(%ebp), %edx
        movw    ROW(%ebp), %ax
        subw    QuadFirstRow, %ax
        pushl   %ebp
        movw    ROWSTART(%ebp), %bp
        andl    $3, %eax
        jmpw    *quad_colours(,%eax,2)
quad_colour_0:
        ROW     0xCFCFCFCF
quad_colour_1:
        ROW     0xD0D0D0D0
quad_colour_2:
        ROW     0xD1D1D1D1
quad_colour_3:
        ROW     0xD2D2D2D2
        jmp     quad_colour_0
quad_stretch_done:
        # The stretch's last row filled. On the screen's last row and the outline's, no side
        # goes on; else each side whose edge ends here moves on, and the other steps a row.
        movw    %bp, %ax
        popl    %ebp
        movw    %ax, ROWSTART(%ebp)
        movw    %si, SPAN(%ebp)
        movw    STOP(%ebp), %ax
        cmpw    QuadLastRow, %ax
        jne     1f
        movl    BOTTOM(%ebp), %edi
        cmpw    Y(%ebp,%edi,8), %ax
        je      quad_done
1:
        movl    %ebx, F_LAST(%ebp)
        movl    %edx, B_LAST(%ebp)
        cmpw    F_END(%ebp), %ax
        je      quad_forwards_ends
        addl    F_DELTA(%ebp), %ebx
        movl    %ebx, F_POS(%ebp)
        cmpw    B_END(%ebp), %ax
        je      quad_backwards_ends
        addl    B_DELTA(%ebp), %edx
        movl    %edx, B_POS(%ebp)
        jmp     quad_next_stretch
quad_forwards_ends:
        SETTLE  F_POS, F_DELTA, F_END, F_TOP, 1
        movw    STOP(%ebp), %ax
        cmpw    B_END(%ebp), %ax
        je      quad_backwards_ends
        movl    B_LAST(%ebp), %edx
        addl    B_DELTA(%ebp), %edx
        movl    %edx, B_POS(%ebp)
        jmp     quad_next_stretch
quad_backwards_ends:
        SETTLE  B_POS, B_DELTA, B_END, B_TOP, -1
quad_next_stretch:
        movw    STOP(%ebp), %ax
        cmpw    QuadLastRow, %ax
        je      quad_done
        incw    %ax
        movw    %ax, ROW(%ebp)
        addw    $320, ROWSTART(%ebp)
        jmp     quad_stretch
quad_done:
        popw    %es
quad_filled:
        movl    $1, %eax
        jmp     quad_return
quad_not_mine:
        xorl    %eax, %eax
quad_return:
        popl    %edi
        popl    %esi
        popl    %ebx
        leave
        ret
# Wholly above or below the screen: no rows filled.
quad_off_screen:
        movw    $0, QuadFirstRow
        movw    $-1, QuadLastRow
        jmp     quad_filled

# FillPlacedQuads: the faces whose bits are set, in order, each from its four places, pushed as
# FillQuad takes its corners; at the first face FillQuadDown does not take, the faces left from
# that one on go back to the caller. FACES is shifted as the faces go, FACE counts them.
        .set    XS, 8
        .set    YS, 12
        .set    PLACES, 16
        .set    FACES, 20
        .set    QUAD_BUFFER, 24
        .set    QUAD_DRAWN, 28
        .set    FACE, -4
        .globl  FillPlacedQuads
FillPlacedQuads:
        pushl   %ebp
        movl    %esp, %ebp
        pushl   %eax
        pushl   %ebx
        pushl   %esi
        pushl   %edi
        movw    $0, FACE(%ebp)
        movzwl  PLACES(%ebp), %ebx
        movzwl  YS(%ebp), %edi
1:
        shrl    $1, FACES(%ebp)
        jnc     3f
        pushl   QUAD_DRAWN(%ebp)
        pushl   QUAD_BUFFER(%ebp)
        movzwl  XS(%ebp), %eax
        .irp    k, 3, 2, 1, 0
        movzbl  \k(%bx), %esi
        pushl   (%edi,%esi,2)
        pushl   (%eax,%esi,2)
        .endr
        call    FillQuadDown
        addl    $40, %esp
        testb   %al, %al
        jz      4f
3:
        addw    $4, %bx
        incw    FACE(%ebp)
        cmpl    $0, FACES(%ebp)
        jne     1b
        xorl    %eax, %eax
        jmp     5f
4:
        # This face and those after it, at their own bits.
        movl    FACES(%ebp), %eax
        stc
        rcll    $1, %eax
        movb    FACE(%ebp), %cl
        shll    %cl, %eax
5:
        popl    %edi
        popl    %esi
        popl    %ebx
        leave
        ret

# The row STOP filled again over the column of corner ESI too (SETTLE). ESI and EDI are kept.
fold_quad_row:
        pushl   %esi
        pushl   %edi
        movw    X(%ebp,%esi,8), %ax
        movl    F_LAST(%ebp), %edi
        shrl    $16, %edi
        movl    B_LAST(%ebp), %ecx
        shrl    $16, %ecx
        cmpw    %cx, %di
        jle     1f
        xchgw   %cx, %di
1:
        cmpw    %ax, %di
        jle     2f
        movw    %ax, %di
2:
        cmpw    %ax, %cx
        jge     3f
        movw    %ax, %cx
3:
        movw    SPAN(%ebp), %si
        subw    $4, %si
        movw    STOP(%ebp), %ax
        subw    QuadFirstRow, %ax
        andl    $3, %eax
        imull   $0x01010101, %eax, %eax
        addl    $0xCFCFCFCF, %eax
        PUTROW
        popl    %edi
        popl    %esi
        ret

# The pieces that store a row's bytes, by their count: one of its own for up to 32, the string
# stores beyond, to 255, the most a row of an outline this routine takes holds, or a kept run.
        .irp    n, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32
        RUN     \n
        .endr
# The first k double words of a row, k = 7 down to 4, for the pieces past 16 bytes.
quad_dwords_7:
        movl    %eax, %es:24(%bp,%di)
quad_dwords_6:
        movl    %eax, %es:20(%bp,%di)
quad_dwords_5:
        movl    %eax, %es:16(%bp,%di)
quad_dwords_4:
        movl    %eax, %es:12(%bp,%di)
        movl    %eax, %es:8(%bp,%di)
        movl    %eax, %es:4(%bp,%di)
        movl    %eax, %es:(%bp,%di)
        retw
quad_run_long:
        addw    %bp, %di
        shrw    $1, %cx
        jnc     1f
        stosb
1:
        shrw    $1, %cx
        jnc     2f
        stosw
2:
        rep stosl
        retw

        .bss
        .p2align 1
        .globl  QuadFirstRow, QuadLastRow
QuadFirstRow:
        .skip   2
QuadLastRow:
        .skip   2

        .section .rodata
        .p2align 1
        .globl  QuadRuns
QuadRuns:
quad_runs:
        .irp    n, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32
        .word   quad_run_\n
        .endr
        .rept   256 - 33
        .word   quad_run_long
        .endr
quad_colours:
        .word   quad_colour_0, quad_colour_1, quad_colour_2, quad_colour_3
        .text
)");
