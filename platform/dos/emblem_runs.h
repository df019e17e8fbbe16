// The emblem's runs in real mode: the filler's rows, and the runs a pose keeps in the spare
// memory (KeepPosesIn) and lays again on its next turns. Each is one loop with the segments it
// works through loaded once, always inlined as every raw memory operation here.
#pragma once

#include "frame_memory.h"

// A kept run of the emblem's filler, four bytes at 4 * index of store: its offset, its count of
// bytes and its colour. Through FS, as StoreByte.
[[gnu::always_inline]] inline void KeepRun(FrameBuffer store, uint16_t index, uint16_t offset,
                                           uint8_t count, uint8_t colour) {
    const uint32_t run = offset | static_cast<uint32_t>(count) << 16 |
                         static_cast<uint32_t>(colour) << 24;
    asm volatile(
        "movw %[segment], %%fs\n\t"
        "movl %[run], %%fs:(%%bx)"
        :
        : [segment] "r"(store), [run] "r"(run), "b"(static_cast<uint16_t>(4 * index))
        : "memory");
}

// The pieces of the quad filler (quad_sides.cpp) that store a row's bytes, one for each count
// of bytes from 0 to 255: the colour in EAX, four times over, at column DI of the row at BP.
extern "C" const uint16_t QuadRuns[256];

// The count runs kept from the start of store, laid into buffer in the order kept: each one
// its colour made four bytes wide by one multiplication and stored by the filler's piece for
// its count (QuadRuns, with BP 0 and the run's offset in DI), with FS on the runs and ES on the
// buffer throughout; four runs a turn of the loop, the first turn entered at the run that
// leaves a whole number of turns after it. The operands are all read before BP is taken; ES is
// put back from DS, which it always equals.
[[gnu::always_inline]] inline void LayKeptRuns(FrameBuffer store, uint16_t count,
                                               FrameBuffer buffer) {
    if (count == 0)
        return;
    // The runs short of a whole first turn, 0 to 3, are the first turn's places left out.
    const uint8_t shortOf = static_cast<uint8_t>(-count & 3);
    uint16_t at = static_cast<uint16_t>(-4 * shortOf);
    uint16_t turns = static_cast<uint16_t>((count + 3) / 4);
    // One run from place ("0", "4", "8" or "12") of the turn's four at BX.
#define LUMIVANE_LAY_RUN(place)                                                                \
    "movw %%fs:" place "(%%bx), %%di\n\t"                                                      \
    "movzbl %%fs:2+" place "(%%bx), %%ecx\n\t"                                                 \
    "movzbl %%fs:3+" place "(%%bx), %%eax\n\t"                                                 \
    "imull $0x01010101, %%eax, %%eax\n\t"                                                      \
    "callw *QuadRuns(,%%ecx,2)\n\t"
    asm volatile(
        "movw %[store], %%fs\n\t"
        "movw %[buffer], %%es\n\t"
        "movb %[shortOf], %%al\n\t"
        "pushw %%bp\n\t"
        "movw $0, %%bp\n\t"
        "cmpb $2, %%al\n\t"
        "jb 5f\n\t"
        "je 3f\n\t"
        "jmp 4f\n"
        "5:\n\t"
        "testb %%al, %%al\n\t"
        "jnz 2f\n"
        "1:\n\t"
        LUMIVANE_LAY_RUN("0")
        "2:\n\t"
        LUMIVANE_LAY_RUN("4")
        "3:\n\t"
        LUMIVANE_LAY_RUN("8")
        "4:\n\t"
        LUMIVANE_LAY_RUN("12")
        "addw $16, %%bx\n\t"
        "decw %%dx\n\t"
        "jnz 1b\n\t"
        "popw %%bp\n\t"
        "pushw %%ds\n\t"
        "popw %%es"
        : "+b"(at), "+d"(turns)
        : [store] "rm"(store), [buffer] "rm"(buffer), [shortOf] "m"(shortOf)
        : "memory", "cc", "eax", "ecx", "edi");
#undef LUMIVANE_LAY_RUN
}

// The runs of rows rows of one face being kept, the first at offset rowStart, from the face's
// spans in spans (one a row from its first row, emptied as they are read: columns 320 to 0),
// with the pose's hull and each row's free run FrameRows and 2 * FrameRows spans further on
// (the tables of FillAndKeepRuns). Each row whose span holds columns first narrows the row's
// free run against the hull so far, as NarrowFree in platform/hosted/free_runs.h, its plain
// form, does; then widens the hull, and is kept as a run at 4 * count of store (KeepRun), in
// the stripe colour of its row (the four from firstColour and round again, from phase rows past
// the face's first, as the filler's); a run over 255 bytes is not kept and makes kept false.
// The caller leaves room for a run a row. Returns the count after the face's runs. Every row of
// every face of a pose passes here when the pose is kept, so it is one loop with FS on the store
// and the three tables through SI at fixed distances; the four colours are the bytes of one
// double word, turned a byte every row, whose lowest is the row's.
[[gnu::always_inline]] inline uint16_t KeepFaceRuns(FrameBuffer store, uint16_t count,
                                                    RowSpan* spans, uint16_t rowStart,
                                                    uint16_t rows, uint8_t firstColour,
                                                    uint8_t phase, bool& kept) {
    if (rows == 0)
        return count;
    uint16_t at = static_cast<uint16_t>(4 * count);
    uint8_t fits = kept;
    const uint8_t turn = static_cast<uint8_t>(8 * (phase & 3));
    const uint32_t four = firstColour * 0x01010101u + 0x03020100u;
    uint32_t colours = four >> turn | four << (32 - turn) % 32;
    // A row: its span read and emptied; the free run narrowed, the hull widened and the run
    // kept, then on to the next row and its colour. The free run lies within the hull, so a span
    // beside the hull leaves it whole, and only a gap between them, if wider, takes its place;
    // a span within the hull splits it, and its wider side stays (left - free.left against
    // free.right - right, as sums in DX alone). Most spans lie right of the hull.
    asm volatile(
        "movw %[store], %%fs\n"
        "1:\n\t"
        "movw (%%si), %%ax\n\t"
        "movw 2(%%si), %%cx\n\t"
        "movl $320, (%%si)\n\t"
        "cmpw %%ax, %%cx\n\t"
        "jle 8f\n\t"
        "movw 2+%c[hull](%%si), %%dx\n\t"
        "cmpw %c[hull](%%si), %%dx\n\t"
        "jle 6f\n\t"
        "cmpw %%dx, %%ax\n\t"
        "jg 5f\n\t"
        "movw %c[hull](%%si), %%dx\n\t"
        "cmpw %%dx, %%cx\n\t"
        "jl 4f\n\t"
        "movw %c[free](%%si), %%dx\n\t"
        "cmpw %%dx, 2+%c[free](%%si)\n\t"
        "jle 6f\n\t"
        "cmpw %%dx, %%cx\n\t"
        "jle 6f\n\t"
        "cmpw 2+%c[free](%%si), %%ax\n\t"
        "jge 6f\n\t"
        "movw %%ax, %%dx\n\t"
        "subw %c[free](%%si), %%dx\n\t"
        "addw %%cx, %%dx\n\t"
        "subw 2+%c[free](%%si), %%dx\n\t"
        "jl 2f\n\t"
        "movw %%ax, 2+%c[free](%%si)\n\t"
        "jmp 6f\n"
        "2:\n\t"
        "movw %%cx, %c[free](%%si)\n\t"
        "jmp 6f\n"
        "4:\n\t"
        "subw %%cx, %%dx\n\t"
        "addw %c[free](%%si), %%dx\n\t"
        "cmpw 2+%c[free](%%si), %%dx\n\t"
        "jle 6f\n\t"
        "movw %%cx, %c[free](%%si)\n\t"
        "movw %c[hull](%%si), %%dx\n\t"
        "movw %%dx, 2+%c[free](%%si)\n\t"
        "jmp 6f\n"
        "5:\n\t"
        "subw %%ax, %%dx\n\t"
        "subw %c[free](%%si), %%dx\n\t"
        "addw 2+%c[free](%%si), %%dx\n\t"
        "jge 6f\n\t"
        "movw 2+%c[hull](%%si), %%dx\n\t"
        "movw %%dx, %c[free](%%si)\n\t"
        "movw %%ax, 2+%c[free](%%si)\n"
        "6:\n\t"
        "cmpw %c[hull](%%si), %%ax\n\t"
        "jge 2f\n\t"
        "movw %%ax, %c[hull](%%si)\n"
        "2:\n\t"
        "cmpw 2+%c[hull](%%si), %%cx\n\t"
        "jle 3f\n\t"
        "movw %%cx, 2+%c[hull](%%si)\n"
        "3:\n\t"
        "subw %%ax, %%cx\n\t"
        "cmpw $255, %%cx\n\t"
        "ja 7f\n\t"
        "addw %%di, %%ax\n\t"
        "movw %%ax, %%fs:(%%bx)\n\t"
        "movb %[colours], %%ch\n\t"
        "movw %%cx, %%fs:2(%%bx)\n\t"
        "addw $4, %%bx\n"
        "8:\n\t"
        "addw $4, %%si\n\t"
        "addw $320, %%di\n\t"
        "rorl $8, %[colours]\n\t"
        "decw %[rows]\n\t"
        "jnz 1b\n\t"
        "jmp 9f\n"
        "7:\n\t"
        "movb $0, %[fits]\n\t"
        "jmp 8b\n"
        "9:"
        : "+b"(at), "+S"(spans), "+D"(rowStart), [rows] "+m"(rows), [fits] "+m"(fits),
          [colours] "+m"(colours)
        : [store] "m"(store), [hull] "i"(4 * FrameRows), [free] "i"(8 * FrameRows)
        : "memory", "cc", "eax", "ecx", "edx");
    kept = fits;
    return static_cast<uint16_t>(at / 4);
}

// rows spans kept at offset of store widen the spans from spans on, one each; two a turn of
// the loop, an odd count's first entered halfway.
[[gnu::always_inline]] inline void WidenFromKept(FrameBuffer store, uint16_t offset,
                                                 RowSpan* spans, uint16_t rows) {
    if (rows == 0)
        return;
    const bool odd = rows & 1;
    uint16_t pairs = static_cast<uint16_t>((rows + 1) / 2);
    // The span kept at place ("0" or "4") of the pair at BX widens the one there at SI.
#define LUMIVANE_WIDEN_ROW(place)                                                              \
    "movw %%fs:" place "(%%bx), %%ax\n\t"                                                      \
    "cmpw " place "(%%si), %%ax\n\t"                                                           \
    "jge 2f\n\t"                                                                               \
    "movw %%ax, " place "(%%si)\n"                                                              \
    "2:\n\t"                                                                                   \
    "movw %%fs:2+" place "(%%bx), %%ax\n\t"                                                    \
    "cmpw 2+" place "(%%si), %%ax\n\t"                                                         \
    "jle 3f\n\t"                                                                               \
    "movw %%ax, 2+" place "(%%si)\n"                                                            \
    "3:\n\t"
    asm volatile(
        "movw %[store], %%fs\n\t"
        "cmpb $0, %[odd]\n\t"
        "je 4f\n\t"
        "subw $4, %%bx\n\t"
        "subw $4, %%si\n\t"
        "jmp 1f\n"
        "4:\n\t"
        LUMIVANE_WIDEN_ROW("0")
        "1:\n\t"
        LUMIVANE_WIDEN_ROW("4")
        "addw $8, %%bx\n\t"
        "addw $8, %%si\n\t"
        "decw %%cx\n\t"
        "jnz 4b"
        : "+b"(offset), "+S"(spans), "+c"(pairs)
        : [store] "rm"(store), [odd] "m"(odd)
        : "memory", "cc", "eax");
#undef LUMIVANE_WIDEN_ROW
}

// count rows of a face's fill, the first at offset rowStart of buffer. On each, the columns from
// the lesser to the greater of the whole parts of the 16.16 positions a and b (the greater one
// not filled; both within the row) become colour, and the row's span in drawn widens over them;
// then a and b move on by their steps, the offset by a row, drawn to the next row's span, and
// colour to the next of the four stripe colours from firstColour, round again after the fourth.
// One loop with ES loaded once and the positions, the span and the colour (four times over, for
// double-word stores) in registers: the rows are most of the emblem's cost. The offset, the
// count and the steps are memory operands, which the compiler may address through SP, so
// nothing is pushed until the loop is done; ES is then put back from DS, which it always equals.
[[gnu::always_inline]] inline void FillFaceRows(FrameBuffer buffer, uint16_t& rowStart,
                                                uint8_t& colour, uint8_t firstColour,
                                                RowSpan*& drawn, int32_t& a, int32_t stepA,
                                                int32_t& b, int32_t stepB, uint16_t count) {
    if (count == 0)
        return;
    uint32_t colours = colour * 0x01010101u;
    const uint8_t pastLast = static_cast<uint8_t>(firstColour + 4);
    asm volatile(
        "movw %[segment], %%es\n"
        "1:\n\t"
        "movl %%ebx, %%edi\n\t"
        "sarl $16, %%edi\n\t"
        "movl %%edx, %%ecx\n\t"
        "sarl $16, %%ecx\n\t"
        "cmpw %%cx, %%di\n\t"
        "jle 2f\n\t"
        "xchgw %%cx, %%di\n"
        "2:\n\t"
        "cmpw (%%si), %%di\n\t"
        "jge 3f\n\t"
        "movw %%di, (%%si)\n"
        "3:\n\t"
        "cmpw 2(%%si), %%cx\n\t"
        "jle 4f\n\t"
        "movw %%cx, 2(%%si)\n"
        "4:\n\t"
        "subw %%di, %%cx\n\t"
        "addw %[offset], %%di\n\t"
        LUMIVANE_STRING_TAIL("stos")
        "addl %[stepA], %%ebx\n\t"
        "addl %[stepB], %%edx\n\t"
        "addw $4, %%si\n\t"
        "addl $0x01010101, %%eax\n\t"
        "cmpb %[pastLast], %%al\n\t"
        "jne 7f\n\t"
        "subl $0x04040404, %%eax\n"
        "7:\n\t"
        "addw $320, %[offset]\n\t"
        "decw %[count]\n\t"
        "jnz 1b\n\t"
        "pushw %%ds\n\t"
        "popw %%es"
        : "+b"(a), "+d"(b), "+S"(drawn), "+a"(colours), [offset] "+m"(rowStart),
          [count] "+m"(count)
        : [segment] "m"(buffer), [stepA] "m"(stepA), [stepB] "m"(stepB),
          [pastLast] "m"(pastLast)
        : "memory", "cc", "ecx", "edi");
    colour = static_cast<uint8_t>(colours);
}
