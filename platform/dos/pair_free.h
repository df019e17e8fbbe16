// A kept pose's free columns on each pair of rows, in real mode: what PairFreeColumns in
// platform/hosted/pair_free.h, its plain form, gives, as one loop. Every pair a kept pose draws
// on passes here once when it is kept (object3d/pose_holes). Fewer than 4 halved columns are no
// hole: the split of a show's row around one costs more than it saves.
#pragma once

#include "frame_memory.h"

// For pairs rows / 2 of them (at least one) from row free / hull on: each pair's free columns
// into columns, those both its rows leave free, halved inwards, or {0, 0} where fewer than 4 of
// them; a row where the hull holds no columns leaves the whole pair free. The halves of the
// rows' greater left and lesser right are those of the rows' halves, so each pair is halved
// once. The free run in BX, the hull BX + SI after it, the columns in DI (stosw, ES being DS,
// as everywhere but inside a frame buffer's stores), left and right in AX and DX; the pairs
// left a memory operand.
[[gnu::always_inline]] inline void PairFreeColumns(const RowSpan* free, const RowSpan* hull,
                                                   PairHole* columns, int16_t pairs) {
    asm volatile(
        "subw %%bx, %%si\n"
        "1:\n\t"
        // The upper row's free run, or the whole pair.
        "movw 2(%%bx,%%si), %%cx\n\t"
        "cmpw (%%bx,%%si), %%cx\n\t"
        "jle 6f\n\t"
        "movw (%%bx), %%ax\n\t"
        "movw 2(%%bx), %%dx\n"
        // The lower row's narrows it, unless its hull holds nothing.
        "2:\n\t"
        "movw 6(%%bx,%%si), %%cx\n\t"
        "cmpw 4(%%bx,%%si), %%cx\n\t"
        "jle 4f\n\t"
        "movw 4(%%bx), %%cx\n\t"
        "cmpw %%ax, %%cx\n\t"
        "jle 3f\n\t"
        "movw %%cx, %%ax\n"
        "3:\n\t"
        "movw 6(%%bx), %%cx\n\t"
        "cmpw %%dx, %%cx\n\t"
        "jge 4f\n\t"
        "movw %%cx, %%dx\n"
        // Halved inwards; too few columns are none.
        "4:\n\t"
        "incw %%ax\n\t"
        "shrw %%ax\n\t"
        "shrw %%dx\n\t"
        "movw %%dx, %%cx\n\t"
        "subw %%ax, %%cx\n\t"
        "cmpw $4, %%cx\n\t"
        "jge 5f\n\t"
        "xorw %%ax, %%ax\n\t"
        "xorw %%dx, %%dx\n"
        "5:\n\t"
        "movb %%dl, %%ah\n\t"
        "stosw\n\t"
        "addw $8, %%bx\n\t"
        "decw %[pairs]\n\t"
        "jnz 1b\n\t"
        "jmp 7f\n"
        // The whole pair: columns -1 .. 320 before the halving.
        "6:\n\t"
        "movw $-1, %%ax\n\t"
        "movw $320, %%dx\n\t"
        "jmp 2b\n"
        "7:"
        : "+b"(free), "+S"(hull), "+D"(columns), [pairs] "+m"(pairs)
        :
        : "memory", "cc", "eax", "ecx", "edx");
}

// Each of count pairs' columns in holes narrows to those both it and the same pair's in others
// leave free, or {0, 0} where fewer than 4: one pair a word, left in the low byte, right in the
// high one; a right short of the left borrows. The holes in DI (stosw), the others BX after.
[[gnu::always_inline]] inline void NarrowPairColumns(PairHole* holes, const PairHole* others,
                                                     int16_t count) {
    if (count <= 0)
        return;
    asm volatile(
        "subw %%di, %%bx\n"
        "1:\n\t"
        "movw (%%di), %%ax\n\t"
        "movw (%%bx,%%di), %%dx\n\t"
        "cmpb %%al, %%dl\n\t"
        "jbe 2f\n\t"
        "movb %%dl, %%al\n"
        "2:\n\t"
        "cmpb %%ah, %%dh\n\t"
        "jae 3f\n\t"
        "movb %%dh, %%ah\n"
        "3:\n\t"
        "movb %%ah, %%dl\n\t"
        "subb %%al, %%dl\n\t"
        "jb 4f\n\t"
        "cmpb $4, %%dl\n\t"
        "jae 5f\n"
        "4:\n\t"
        "xorw %%ax, %%ax\n"
        "5:\n\t"
        "stosw\n\t"
        "loop 1b"
        : "+D"(holes), "+b"(others), "+c"(count)
        :
        : "memory", "cc", "eax", "edx");
}
