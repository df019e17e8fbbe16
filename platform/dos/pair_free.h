// A kept pose's free columns on each pair of rows, in real mode: what PairFreeColumns and
// NarrowPairColumns in platform/hosted/pair_free.h, their plain form, give, each as one loop.
// Every pair a kept pose draws on passes here once when it is kept (object3d/pose_holes). Fewer
// than 4 halved columns are no hole: the split of a show's row around one costs more than it
// saves.
#pragma once

#include "frame_memory.h"

// For count pairs of rows (at least one) from row 0 of free and hull on: each pair's free
// columns into columns, those both its rows leave free, halved inwards, or {0, 0} where fewer
// than 4 of them. A row's free run holds columns only where its hull does (as KeepFaceRuns
// leaves them); one that holds none leaves nothing free where the hull holds columns, which
// settles the pair, and the whole pair where the hull holds none, so the hull is read only
// then. The halves of the rows' greater left and lesser right are those of the rows' halves,
// so each pair is halved once, the left one with 4 more added, against which the right one is
// compared. The free runs in BX, the hull BX + SI after them, the columns in DI (stosw, ES
// being DS, as everywhere but inside a frame buffer's stores), left and right in AX and DX, the
// pairs left in CX (loop), the lower row's left or the hull's right in BP.
[[gnu::always_inline]] inline void PairFreeColumns(const RowSpan* free, const RowSpan* hull,
                                                   PairHole* columns, int16_t count) {
    asm volatile(
        "pushw %%bp\n\t"
        "subw %%bx, %%si\n"
        "1:\n\t"
        // The upper row's free run.
        "movw (%%bx), %%ax\n\t"
        "movw 2(%%bx), %%dx\n\t"
        "cmpw %%ax, %%dx\n\t"
        "jle 6f\n"
        // The lower row's narrows it.
        "2:\n\t"
        "movw 4(%%bx), %%bp\n\t"
        "cmpw %%bp, 6(%%bx)\n\t"
        "jle 9f\n\t"
        "cmpw %%bp, %%ax\n\t"
        "jge 3f\n\t"
        "movw %%bp, %%ax\n"
        "3:\n\t"
        "cmpw 6(%%bx), %%dx\n\t"
        "jle 4f\n\t"
        "movw 6(%%bx), %%dx\n"
        // Halved inwards, the left one 4 further on; too few columns are none.
        "4:\n\t"
        "addw $9, %%ax\n\t"
        "shrw %%ax\n\t"
        "shrw %%dx\n\t"
        "cmpw %%ax, %%dx\n\t"
        "jl 8f\n\t"
        "subw $4, %%ax\n\t"
        "movb %%dl, %%ah\n\t"
        "stosw\n"
        "5:\n\t"
        "addw $8, %%bx\n\t"
        "loop 1b\n\t"
        "jmp 7f\n"
        // The upper row holds no free run: none, or the whole pair (columns -1 .. 320 before
        // the halving) where its hull holds nothing.
        "6:\n\t"
        "movw 2(%%bx,%%si), %%bp\n\t"
        "cmpw (%%bx,%%si), %%bp\n\t"
        "jg 8f\n\t"
        "movw $-1, %%ax\n\t"
        "movw $320, %%dx\n\t"
        "jmp 2b\n"
        // The lower row holds none: the upper row's columns where its hull holds nothing.
        "9:\n\t"
        "movw 6(%%bx,%%si), %%bp\n\t"
        "cmpw 4(%%bx,%%si), %%bp\n\t"
        "jle 4b\n"
        "8:\n\t"
        "xorw %%ax, %%ax\n\t"
        "stosw\n\t"
        "jmp 5b\n"
        "7:\n\t"
        "popw %%bp"
        : "+b"(free), "+S"(hull), "+D"(columns), "+c"(count)
        :
        : "memory", "cc", "eax", "edx");
}

// Each of count pairs' columns in holes narrows to those both it and the same pair's in others
// leave free, or {0, 0} where fewer than 4: one pair a word, left in the low byte, right in the
// high one, compared with the other's in memory. Columns are halved, at most 160, so the left
// one and 4 fit a byte. The holes in DI (stosw), the others BX after them.
[[gnu::always_inline]] inline void NarrowPairColumns(PairHole* holes, const PairHole* others,
                                                     int16_t count) {
    if (count <= 0)
        return;
    asm volatile(
        "subw %%di, %%bx\n"
        "1:\n\t"
        "movw (%%di), %%ax\n\t"
        "cmpb (%%bx,%%di), %%al\n\t"
        "jae 2f\n\t"
        "movb (%%bx,%%di), %%al\n"
        "2:\n\t"
        "cmpb 1(%%bx,%%di), %%ah\n\t"
        "jbe 3f\n\t"
        "movb 1(%%bx,%%di), %%ah\n"
        "3:\n\t"
        "movb %%al, %%dl\n\t"
        "addb $4, %%dl\n\t"
        "cmpb %%dl, %%ah\n\t"
        "jae 4f\n\t"
        "xorw %%ax, %%ax\n"
        "4:\n\t"
        "stosw\n\t"
        "loop 1b"
        : "+D"(holes), "+b"(others), "+c"(count)
        :
        : "memory", "cc", "eax", "edx");
}
