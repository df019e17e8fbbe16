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
// buffer throughout; two runs a turn of the loop, an odd count's first run entered halfway. The
// operands are all read before BP is taken; ES is put back from DS, which it always equals.
[[gnu::always_inline]] inline void LayKeptRuns(FrameBuffer store, uint16_t count,
                                               FrameBuffer buffer) {
    if (count == 0)
        return;
    const bool odd = count & 1;
    uint16_t at = odd ? static_cast<uint16_t>(-4) : 0;
    uint16_t pairs = static_cast<uint16_t>((count + 1) / 2);
    // One run from place ("0" or "4") of the pair at BX.
#define LUMIVANE_LAY_RUN(place)                                                                \
    "movw %%fs:" place "(%%bx), %%di\n\t"                                                      \
    "movzbl %%fs:2+" place "(%%bx), %%ecx\n\t"                                                 \
    "movzbl %%fs:3+" place "(%%bx), %%eax\n\t"                                                 \
    "imull $0x01010101, %%eax, %%eax\n\t"                                                      \
    "callw *QuadRuns(,%%ecx,2)\n\t"
    asm volatile(
        "movw %[store], %%fs\n\t"
        "movw %[buffer], %%es\n\t"
        "cmpb $0, %[odd]\n\t"
        "pushw %%bp\n\t"
        "movw $0, %%bp\n\t"
        "jne 2f\n"
        "1:\n\t"
        LUMIVANE_LAY_RUN("0")
        "2:\n\t"
        LUMIVANE_LAY_RUN("4")
        "addw $8, %%bx\n\t"
        "decw %%dx\n\t"
        "jnz 1b\n\t"
        "popw %%bp\n\t"
        "pushw %%ds\n\t"
        "popw %%es"
        : "+b"(at), "+d"(pairs)
        : [store] "rm"(store), [buffer] "rm"(buffer), [odd] "m"(odd)
        : "memory", "cc", "eax", "ecx", "edi");
#undef LUMIVANE_LAY_RUN
}

// The runs of rows rows of one face, the first at offset rowStart, from their spans in spans
// (one a row, from the face's first row): each row whose span holds columns is kept as a run
// at 4 * count of store (KeepRun), in colour, which moves on to the next of the four stripe
// colours from firstColour every row, and widens its row's span in hull; every span becomes
// empty (columns 320 to 0). A run goes only while count is below room and it is at most 255
// bytes; past that, kept becomes false. Returns the count after the face's runs. One loop with
// FS on the store, four rows a turn, each with its colour, in the top byte of the run it keeps,
// from a table of the four: all the rows of a pose pass here the first time it is kept.
[[gnu::always_inline]] inline uint16_t KeepFaceRuns(FrameBuffer store, uint16_t count,
                                                    uint16_t room, RowSpan* spans, RowSpan* hull,
                                                    uint16_t rowStart, uint16_t rows,
                                                    uint8_t colour, uint8_t firstColour,
                                                    bool& kept) {
    if (rows == 0)
        return count;
    uint32_t colours[4];
    for (int k = 0; k < 4; ++k)
        colours[k] = static_cast<uint32_t>(firstColour + ((colour - firstColour + k) & 3)) << 24;
    uint16_t at = static_cast<uint16_t>(4 * count);
    const uint16_t limit = static_cast<uint16_t>(4 * room);
    uint8_t fits = kept;
    // One row in the colour c: its span read and emptied, the hull widened, the run kept as its
    // offset, its count and its colour in one double word; then on to the next row.
#define LUMIVANE_KEEP_ROW(c)                                                                   \
    "movw (%%si), %%ax\n\t"                                                                     \
    "movw 2(%%si), %%cx\n\t"                                                                    \
    "movl $320, (%%si)\n\t"                                                                     \
    "cmpw %%ax, %%cx\n\t"                                                                       \
    "jle 5f\n\t"                                                                                \
    "cmpw (%%di), %%ax\n\t"                                                                     \
    "jge 2f\n\t"                                                                                \
    "movw %%ax, (%%di)\n"                                                                        \
    "2:\n\t"                                                                                    \
    "cmpw 2(%%di), %%cx\n\t"                                                                    \
    "jle 3f\n\t"                                                                                \
    "movw %%cx, 2(%%di)\n"                                                                       \
    "3:\n\t"                                                                                    \
    "subw %%ax, %%cx\n\t"                                                                       \
    "cmpw %[limit], %%bx\n\t"                                                                   \
    "jae 4f\n\t"                                                                                \
    "cmpw $255, %%cx\n\t"                                                                       \
    "ja 4f\n\t"                                                                                 \
    "addw %%dx, %%ax\n\t"                                                                       \
    "shll $16, %%ecx\n\t"                                                                       \
    "movw %%ax, %%cx\n\t"                                                                       \
    "orl %[" c "], %%ecx\n\t"                                                                   \
    "movl %%ecx, %%fs:(%%bx)\n\t"                                                               \
    "addw $4, %%bx\n\t"                                                                         \
    "jmp 5f\n"                                                                                   \
    "4:\n\t"                                                                                    \
    "movb $0, %[fits]\n"                                                                         \
    "5:\n\t"                                                                                    \
    "addw $4, %%si\n\t"                                                                         \
    "addw $4, %%di\n\t"                                                                         \
    "addw $320, %%dx\n\t"                                                                       \
    "decw %[rows]\n\t"
    asm volatile(
        "movw %[store], %%fs\n"
        "1:\n\t"
        LUMIVANE_KEEP_ROW("c0") "jz 9f\n\t"
        LUMIVANE_KEEP_ROW("c1") "jz 9f\n\t"
        LUMIVANE_KEEP_ROW("c2") "jz 9f\n\t"
        LUMIVANE_KEEP_ROW("c3") "jnz 1b\n"
        "9:"
        : "+b"(at), "+S"(spans), "+D"(hull), "+d"(rowStart), [rows] "+m"(rows),
          [fits] "+m"(fits)
        : [store] "m"(store), [limit] "m"(limit), [c0] "m"(colours[0]), [c1] "m"(colours[1]),
          [c2] "m"(colours[2]), [c3] "m"(colours[3])
        : "memory", "cc", "eax", "ecx");
#undef LUMIVANE_KEEP_ROW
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
