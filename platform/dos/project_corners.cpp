// ProjectFlatCornersAhead in real mode (platform/dos/project_corners.h): the loop of
// ProjectFixedCorners for corners with a z of 0 in front of the viewer, each 64-bit sum kept in
// ECX (low) and EBX (high) from its products to its rounding, each factor a memory operand.
#include "platform/dos/project_corners.h"

// The rounding's constants are UpAbove<30>, UpFrom<22> and UpAbove<22> of
// object3d/fixed/projection.cpp: a half less 2^-16, and a half and 2^-16 less one. The frame,
// above ESP: the depth sum's start (START), the x and y columns of the turned axes' three rows
// (AXES, 8 bytes a row), then the four registers kept, the return address and the arguments.
asm(R"(
        .set    UP_ABOVE_30, 0x1FFFBFFF
        .set    UP_FROM_22, 0x200040
        .set    UP_ABOVE_22, 0x1FFFBF
        .set    START, 0
        .set    AXES, 8
        .set    ARG_MODEL, 52
        .set    ARG_TURNED, 56
        .set    ARG_DEPTH, 60
        .set    ARG_CENTRE_X, 64
        .set    ARG_CENTRE_Y, 68
        .set    ARG_CORNERS, 72
        .set    ARG_COUNT, 76
        .set    ARG_X, 80
        .set    ARG_Y, 84
        .set    ARG_FRONT, 88

# TURN I: row I of the turned axes times the corner at EDI, whose z is 0, into ECX:EBX.
        .macro  TURN I
        movswl  (%edi), %eax
        imull   AXES+8*\I(%esp)
        movl    %eax, %ecx
        movl    %edx, %ebx
        movswl  2(%edi), %eax
        imull   AXES+8*\I+4(%esp)
        addl    %eax, %ecx
        adcl    %edx, %ebx
        .endm

# COPY I: row I's x and y columns into the frame.
        .macro  COPY I
        movl    12*\I(%esi), %eax
        movl    %eax, AXES+8*\I(%esp)
        movl    12*\I+4(%esi), %eax
        movl    %eax, AXES+8*\I+4(%esp)
        .endm

# PLACE CENTRE, ARG: ECX:EBX (256 times a coordinate, 22 fraction bits) to the nearest whole
# number, divided by the depth in EBP, from the centre at CENTRE, into corner ESI of the array
# at ARG.
        .macro  PLACE CENTRE, ARG
        testl   %ebx, %ebx
        js      1f
        addl    $UP_FROM_22, %ecx
        jmp     2f
1:
        addl    $UP_ABOVE_22, %ecx
2:
        adcl    $0, %ebx
        shrdl   $22, %ebx, %ecx
        movl    %ecx, %eax
        cltd
        idivl   %ebp
        addw    \CENTRE(%esp), %ax
        movl    \ARG(%esp), %edx
        movw    %ax, (%edx,%esi,2)
        .endm

        .text
        .globl  ProjectFlatCornersAhead
ProjectFlatCornersAhead:
        pushl   %ebp
        pushl   %ebx
        pushl   %esi
        pushl   %edi
        subl    $32, %esp
        movl    ARG_TURNED(%esp), %esi
        COPY    0
        COPY    1
        COPY    2
        # The depth offset times 2^30, and what the rounding adds to a sum below 0.
        movswl  ARG_DEPTH(%esp), %eax
        cltd
        shldl   $30, %eax, %edx
        shll    $30, %eax
        addl    $UP_ABOVE_30, %eax
        adcl    $0, %edx
        movl    %eax, START(%esp)
        movl    %edx, START+4(%esp)
        xorl    %esi, %esi
        jmp     19f
10:
        # EDI: the corner in the model, six bytes a corner.
        movl    ARG_CORNERS(%esp), %eax
        movzbl  (%eax,%esi), %edi
        leal    (%edi,%edi,2), %edi
        addl    %edi, %edi
        addl    ARG_MODEL(%esp), %edi
        cmpw    $0, 4(%edi)
        jne     18f
        TURN    2
        addl    START(%esp), %ecx
        adcl    START+4(%esp), %ebx
        # A depth sum at 0 or above, rounding included, is left to the plain form.
        jns     18f
        shrdl   $30, %ebx, %ecx
        movswl  %cx, %ebp
        movl    ARG_FRONT(%esp), %eax
        movb    $1, (%eax,%esi)
        TURN    0
        PLACE   ARG_CENTRE_X, ARG_X
        TURN    1
        PLACE   ARG_CENTRE_Y, ARG_Y
        incl    %esi
19:
        cmpw    ARG_COUNT(%esp), %si
        jl      10b
18:
        movl    %esi, %eax
        addl    $32, %esp
        popl    %edi
        popl    %esi
        popl    %ebx
        popl    %ebp
        ret
)");
