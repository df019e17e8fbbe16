// FillDownBothSides in real mode (platform/dos/quad_sides.h): the quad filler's walk of an
// outline down both its sides, within the columns, as one routine of the 386's own code.
#include "platform/platform.h"

// The frame, below EBP: the corners' columns and rows (XS, YS), each side's 16.16 crossing and
// its step, the corner its edge starts from and the row it ends on (F_ forwards, B_
// backwards), the row offset, the row and the row the walk stops at, the stripe's colour four
// times over, the row's crossings, and what an edge's start keeps.
asm(R"(
        .set    XS, -16
        .set    YS, -8
        .set    F_POS, -32
        .set    F_DELTA, -28
        .set    F_TOP, -24
        .set    F_END, -20
        .set    B_POS, -48
        .set    B_DELTA, -44
        .set    B_TOP, -40
        .set    B_END, -36
        .set    ROWSTART, -52
        .set    ROW, -56
        .set    STOP, -60
        .set    COLOURS, -64
        .set    XMIN, -68
        .set    XMAX, -72
        .set    XA, -76
        .set    COUNT, -80
        .set    ARG_BUFFER, 8
        .set    ARG_CORNERS, 12
        .set    ARG_TOP, 16
        .set    ARG_BOTTOM, 20
        .set    ARG_YTOP, 24
        .set    ARG_YBOTTOM, 28
        .set    ARG_DRAWN, 32

# STARTEDGE P, D, E: the side's edge from corner ESI to corner EDI, the side's first end
# named first, started at row ECX; EDX is the edge's lower corner, whose row the edge ends on.
        .macro  STARTEDGE P, D, E
        movw    YS(%ebp,%edx,2), %dx
        movw    %dx, \E(%ebp)
        movswl  XS(%ebp,%esi,2), %eax
        movl    %eax, XA(%ebp)
        movswl  XS(%ebp,%edi,2), %ebx
        subl    %eax, %ebx
        movswl  YS(%ebp,%esi,2), %eax
        subl    %eax, %ecx
        jns     1f
        negl    %ecx
1:
        movswl  YS(%ebp,%edi,2), %edi
        subl    %eax, %edi
        movl    %edi, %esi
        jns     2f
        negl    %edi
2:
        movl    %ebx, %eax
        testl   %eax, %eax
        jns     3f
        negl    %eax
3:
        shll    $16, %eax
        addl    %edi, %eax
        decl    %eax
        xorl    %edx, %edx
        divl    %edi
        movl    %eax, %edi
        imull   %ecx, %eax
        testl   %ebx, %ebx
        jns     4f
        negl    %eax
        addl    $65535, %eax
4:
        movl    XA(%ebp), %ecx
        shll    $16, %ecx
        addl    %ecx, %eax
        movl    %eax, \P(%ebp)
        xorl    %esi, %ebx
        jns     5f
        negl    %edi
5:
        movl    %edi, \D(%ebp)
        .endm

# BEGIN P, D, E, T, DIR: the side on the first of its edges that reaches the first row, not
# flat and ending on it or below, started there.
        .macro  BEGIN P, D, E, T, DIR
6:
        movl    \T(%ebp), %esi
        leal    \DIR(%esi), %edi
        andl    $3, %edi
        movw    YS(%ebp,%edi,2), %ax
        cmpw    ARG_YTOP(%ebp), %ax
        jl      7f
        cmpw    YS(%ebp,%esi,2), %ax
        jg      8f
7:
        movl    %edi, \T(%ebp)
        jmp     6b
8:
        movl    %edi, %edx
        .if \DIR < 0
        xchgl   %esi, %edi
        .endif
        movswl  ARG_YTOP(%ebp), %ecx
        STARTEDGE \P, \D, \E
        .endm

# SETTLE P, D, E, T, DIR: the side, whose edge ends on row STOP, moved on to the next edge that
# reaches below it, started there; at the bottom corner it never moves again. Then the row's
# crossings take in its crossing.
        .macro  SETTLE P, D, E, T, DIR
6:
        movl    \T(%ebp), %esi
        leal    \DIR(%esi), %edi
        andl    $3, %edi
        movw    YS(%ebp,%edi,2), %ax
        cmpw    STOP(%ebp), %ax
        jg      8f
        cmpw    ARG_BOTTOM(%ebp), %di
        je      7f
        movl    %edi, \T(%ebp)
        jmp     6b
7:
        movw    $200, \E(%ebp)
        jmp     9f
8:
        movl    %edi, %edx
        .if \DIR < 0
        xchgl   %esi, %edi
        .endif
        movswl  STOP(%ebp), %ecx
        STARTEDGE \P, \D, \E
9:
        movw    \P+2(%ebp), %ax
        cmpw    XMIN(%ebp), %ax
        jge     1f
        movw    %ax, XMIN(%ebp)
1:
        cmpw    XMAX(%ebp), %ax
        jle     2f
        movw    %ax, XMAX(%ebp)
2:
        .endm

# ROW: columns DI .. CX - 1 of the row at ROWSTART stored in the colour in AL (four times over
# in EAX), the span at SI widened over them, and the colour moved on to the stripe's next.
        .macro  ROW
        cmpw    (%si), %di
        jge     1f
        movw    %di, (%si)
1:
        cmpw    2(%si), %cx
        jle     2f
        movw    %cx, 2(%si)
2:
        subw    %di, %cx
        addw    ROWSTART(%ebp), %di
        shrw    $1, %cx
        jnc     3f
        stosb
3:
        shrw    $1, %cx
        jnc     4f
        stosw
4:
        rep stosl
        addl    $0x01010101, %eax
        cmpb    $211, %al
        jne     5f
        subl    $0x04040404, %eax
5:
        .endm

        .text
        .globl  FillDownBothSides
FillDownBothSides:
        pushl   %ebp
        movl    %esp, %ebp
        subl    $80, %esp
        pushl   %ebx
        pushl   %esi
        pushl   %edi
        pushw   %es
        movw    ARG_BUFFER(%ebp), %es
        # The corners into the frame, where their index can pick them.
        movzwl  ARG_CORNERS(%ebp), %esi
        movl    (%esi), %eax
        movl    %eax, XS(%ebp)
        movl    4(%esi), %eax
        movl    %eax, XS+4(%ebp)
        movl    8(%esi), %eax
        movl    %eax, YS(%ebp)
        movl    12(%esi), %eax
        movl    %eax, YS+4(%ebp)
        movzwl  ARG_TOP(%ebp), %eax
        movl    %eax, F_TOP(%ebp)
        movl    %eax, B_TOP(%ebp)
        BEGIN   F_POS, F_DELTA, F_END, F_TOP, 1
        BEGIN   B_POS, B_DELTA, B_END, B_TOP, -1
        movw    ARG_YTOP(%ebp), %ax
        movw    %ax, ROW(%ebp)
        imulw   $320, %ax, %ax
        movw    %ax, ROWSTART(%ebp)
        movl    $0xCFCFCFCF, COLOURS(%ebp)
10:
        # The rows to the next corner's row or the last row, whichever comes first.
        movw    F_END(%ebp), %ax
        cmpw    B_END(%ebp), %ax
        jle     11f
        movw    B_END(%ebp), %ax
11:
        cmpw    ARG_YBOTTOM(%ebp), %ax
        jle     12f
        movw    ARG_YBOTTOM(%ebp), %ax
12:
        movw    %ax, STOP(%ebp)
        subw    ROW(%ebp), %ax
        movw    %ax, COUNT(%ebp)
        movl    F_POS(%ebp), %ebx
        movl    B_POS(%ebp), %edx
        movl    COLOURS(%ebp), %eax
        movzwl  ARG_DRAWN(%ebp), %esi
        cmpw    $0, COUNT(%ebp)
        je      19f
13:
        movl    %ebx, %edi
        sarl    $16, %edi
        movl    %edx, %ecx
        sarl    $16, %ecx
        cmpw    %cx, %di
        jle     14f
        xchgw   %cx, %di
14:
        ROW
        addl    F_DELTA(%ebp), %ebx
        addl    B_DELTA(%ebp), %edx
        addw    $4, %si
        addw    $320, ROWSTART(%ebp)
        decw    COUNT(%ebp)
        jnz     13b
19:
        movl    %ebx, F_POS(%ebp)
        movl    %edx, B_POS(%ebp)
        movl    %eax, COLOURS(%ebp)
        movw    %si, ARG_DRAWN(%ebp)
        # The row on which a side changes edge: its crossings, and the new edge's.
        shrl    $16, %ebx
        shrl    $16, %edx
        cmpw    %dx, %bx
        jle     21f
        xchgw   %dx, %bx
21:
        movw    %bx, XMIN(%ebp)
        movw    %dx, XMAX(%ebp)
        movw    STOP(%ebp), %ax
        cmpw    F_END(%ebp), %ax
        jne     22f
        SETTLE  F_POS, F_DELTA, F_END, F_TOP, 1
22:
        movw    STOP(%ebp), %ax
        cmpw    B_END(%ebp), %ax
        jne     23f
        SETTLE  B_POS, B_DELTA, B_END, B_TOP, -1
23:
        # That row filled, its span widened, and on to the next row.
        movw    XMIN(%ebp), %di
        movw    XMAX(%ebp), %cx
        movzwl  ARG_DRAWN(%ebp), %esi
        movl    COLOURS(%ebp), %eax
        ROW
        addw    $4, ARG_DRAWN(%ebp)
        addw    $320, ROWSTART(%ebp)
        movl    %eax, COLOURS(%ebp)
        movw    STOP(%ebp), %ax
        cmpw    ARG_YBOTTOM(%ebp), %ax
        je      29f
        incw    %ax
        movw    %ax, ROW(%ebp)
        movl    F_DELTA(%ebp), %eax
        addl    %eax, F_POS(%ebp)
        movl    B_DELTA(%ebp), %eax
        addl    %eax, B_POS(%ebp)
        jmp     10b
29:
        popw    %es
        popl    %edi
        popl    %esi
        popl    %ebx
        leave
        ret
)");
