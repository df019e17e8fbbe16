// The free run of each row of a pose being kept, in real mode: what NarrowFreeRows in
// platform/hosted/free_runs.h, its plain form, gives, as one loop. Every row of every face of a
// pose passes here when the pose is kept, so it is most of the cost of finding its holes
// (object3d/pose_holes).
#pragma once

#include "frame_memory.h"

// For rows first .. last of one face just filled, each row's free run in free narrows by the
// face's span there (faceSpans) against the pose's hull so far (hull), as NarrowFree does: the
// wider side of the free run that the span splits (the left one on a tie), or the gap between
// the span and the hull when that is wider. A row whose span or hull holds no columns is left
// as it is. The three tables in registers, the rows left a memory operand; the widths are
// compared as sums, so that no other register is wanted.
[[gnu::always_inline]] inline void NarrowFreeRows(RowSpan* free, const RowSpan* hull,
                                                  const RowSpan* faceSpans, int16_t first,
                                                  int16_t last) {
    if (first > last)
        return;
    uint16_t rows = static_cast<uint16_t>(last - first + 1);
    RowSpan* freeRow = free + first;
    const RowSpan* hullRow = hull + first;
    const RowSpan* spanRow = faceSpans + first;
    asm volatile(
        "1:\n\t"
        "movw (%%si), %%ax\n\t"
        "movw 2(%%si), %%cx\n\t"
        "cmpw %%ax, %%cx\n\t"
        "jle 9f\n\t"
        "movw 2(%%di), %%dx\n\t"
        "cmpw (%%di), %%dx\n\t"
        "jle 9f\n\t"
        // The free run split by the span: left - free.left against free.right - right.
        "movw (%%bx), %%dx\n\t"
        "cmpw %%dx, 2(%%bx)\n\t"
        "jle 3f\n\t"
        "cmpw %%dx, %%cx\n\t"
        "jle 3f\n\t"
        "cmpw 2(%%bx), %%ax\n\t"
        "jge 3f\n\t"
        "movw %%ax, %%dx\n\t"
        "subw (%%bx), %%dx\n\t"
        "addw %%cx, %%dx\n\t"
        "subw 2(%%bx), %%dx\n\t"
        "jl 2f\n\t"
        "movw %%ax, 2(%%bx)\n\t"
        "jmp 3f\n"
        "2:\n\t"
        "movw %%cx, (%%bx)\n"
        // The gap right of the span up to the hull, or left of it from the hull, if wider.
        "3:\n\t"
        "movw (%%di), %%dx\n\t"
        "cmpw %%dx, %%cx\n\t"
        "jge 4f\n\t"
        "subw %%cx, %%dx\n\t"
        "addw (%%bx), %%dx\n\t"
        "cmpw 2(%%bx), %%dx\n\t"
        "jle 9f\n\t"
        "movw %%cx, (%%bx)\n\t"
        "movw (%%di), %%dx\n\t"
        "movw %%dx, 2(%%bx)\n\t"
        "jmp 9f\n"
        "4:\n\t"
        "movw 2(%%di), %%dx\n\t"
        "cmpw %%dx, %%ax\n\t"
        "jle 9f\n\t"
        "movw %%ax, %%cx\n\t"
        "subw %%dx, %%cx\n\t"
        "addw (%%bx), %%cx\n\t"
        "cmpw 2(%%bx), %%cx\n\t"
        "jle 9f\n\t"
        "movw %%dx, (%%bx)\n\t"
        "movw %%ax, 2(%%bx)\n"
        "9:\n\t"
        "addw $4, %%si\n\t"
        "addw $4, %%di\n\t"
        "addw $4, %%bx\n\t"
        "decw %[rows]\n\t"
        "jnz 1b"
        : "+b"(freeRow), "+S"(spanRow), "+D"(hullRow), [rows] "+m"(rows)
        :
        : "memory", "cc", "eax", "ecx", "edx");
}
