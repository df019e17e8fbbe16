// Copies between frame buffers in real mode: whole buffers as words, and the rows' spans of a
// frame's two copies (the restore and the show), with DS and ES loaded once for all 200 rows.
// Always inlined, as every raw memory operation here.
#pragma once

#include "frame_memory.h"

// count two-byte words from the start of source to the start of destination; the two never
// overlap. DS is switched too, so nothing in between may touch the program's own data.
[[gnu::always_inline]] inline void
MoveWords(FrameBuffer source, FrameBuffer destination, uint16_t count) {
    uint16_t from = 0, to = 0;
    asm volatile(
        "pushw %%ds\n\t"
        "pushw %%es\n\t"
        "movw %[to], %%es\n\t"
        "movw %[from], %%ds\n\t"
        "shrw $1, %%cx\n\t"
        "jnc 1f\n\t"
        "movsw\n"
        "1:\n\t"
        "rep movsl\n\t"
        "popw %%es\n\t"
        "popw %%ds"
        : "+S"(from), "+D"(to), "+c"(count)
        : [from] "r"(source), [to] "r"(destination)
        : "memory", "cc");
}

// Each row's span of source to the same place of destination, the two distinct; spans holds one
// for each of the 200 rows. DS and ES are loaded once for all rows, so the table is read through
// SS, which is the program's own segment as DS is everywhere else. A span goes as an odd byte,
// an odd word, then double words; two rows a turn of the loop.
//
// The rows' pieces below work on the row pair whose spans are at BX and whose first row starts
// at offset DX: place is "0" for the pair's first row and "4" for its second, and down moves
// SI a row further on for the second ("addw $320, %%si\n\t", or "" for the first).
//
// The CX bytes from column SI of the row, which SI becomes the offset of.
#define LUMIVANE_MOVE_COLUMNS(down)                                                            \
    "addw %%dx, %%si\n\t" down "movw %%si, %%di\n\t" LUMIVANE_STRING_TAIL("movs")
// The row's whole span, none when it is empty.
#define LUMIVANE_MOVE_SPAN(place, down)                                                        \
    "movw %%ss:" place "(%%bx), %%si\n\t"                                                      \
    "movw %%ss:2+" place "(%%bx), %%cx\n\t"                                                    \
    "subw %%si, %%cx\n\t"                                                                      \
    "jle 7f\n\t" LUMIVANE_MOVE_COLUMNS(down) "7:\n\t"
[[gnu::always_inline]] inline void MoveSpans(FrameBuffer source, FrameBuffer destination,
                                             const RowSpan* spans) {
    uint32_t segments = static_cast<uint32_t>(destination) << 16 | source;
    uint16_t rowStart = 0;
    asm volatile(
        "pushw %%ds\n\t"
        "pushw %%es\n\t"
        "movw %%ax, %%ds\n\t"
        "shrl $16, %%eax\n\t"
        "movw %%ax, %%es\n"
        "1:\n\t"
        LUMIVANE_MOVE_SPAN("0", "")
        LUMIVANE_MOVE_SPAN("4", "addw $320, %%si\n\t")
        "addw $8, %%bx\n\t"
        "addw $640, %%dx\n\t"
        "cmpw $64000, %%dx\n\t"
        "jne 1b\n\t"
        "popw %%es\n\t"
        "popw %%ds"
        : "+a"(segments), "+b"(spans), "+d"(rowStart)
        :
        : "memory", "cc", "ecx", "esi", "edi");
}

// MoveSpans leaving out each two rows' hole (holes holds FramePairs of them) on the rows whose
// span does not start at column 0: a row with a hole goes as the span's part left of the hole,
// then its part right of it. The holes are read through BP, which names SS, the program's own
// segment; a pair without a hole costs a compare and goes as MoveSpans takes it.
//
// The row's span less the hole, whose halved columns are AL .. AH - 1: a span from column 0
// whole; else its columns left of 2 * AL, then those from 2 * AH on.
#define LUMIVANE_MOVE_AROUND(place, down)                                                      \
    "movw %%ss:" place "(%%bx), %%si\n\t"                                                      \
    "testw %%si, %%si\n\t"                                                                     \
    "jz 8f\n\t"                                                                                \
    "movzbw %%al, %%cx\n\t"                                                                    \
    "addw %%cx, %%cx\n\t"                                                                      \
    "subw %%si, %%cx\n\t"                                                                      \
    "jle 9f\n\t" LUMIVANE_MOVE_COLUMNS(down) "9:\n\t"                                            \
    "movzbw %%ah, %%si\n\t"                                                                    \
    "addw %%si, %%si\n\t"                                                                      \
    "movw %%ss:2+" place "(%%bx), %%cx\n\t"                                                    \
    "subw %%si, %%cx\n\t"                                                                      \
    "jle 7f\n\t" LUMIVANE_MOVE_COLUMNS(down) "jmp 7f\n"                                          \
    "8:\n\t"                                                                                   \
    "movw %%ss:2+" place "(%%bx), %%cx\n\t"                                                    \
    "subw %%si, %%cx\n\t"                                                                      \
    "jle 7f\n\t" LUMIVANE_MOVE_COLUMNS(down) "7:\n\t"
[[gnu::always_inline]] inline void MoveSpansAround(FrameBuffer source, FrameBuffer destination,
                                                   const RowSpan* spans, const PairHole* holes) {
    uint32_t segments = static_cast<uint32_t>(destination) << 16 | source;
    uint16_t rowStart = 0;
    uint16_t holeTable = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(holes));
    asm volatile(
        "pushw %%bp\n\t"
        "movw %%cx, %%bp\n\t"
        "pushw %%ds\n\t"
        "pushw %%es\n\t"
        "movw %%ax, %%ds\n\t"
        "shrl $16, %%eax\n\t"
        "movw %%ax, %%es\n"
        "1:\n\t"
        "movw (%%bp), %%ax\n\t"
        "cmpb %%al, %%ah\n\t"
        "jbe 2f\n\t"
        LUMIVANE_MOVE_AROUND("0", "")
        LUMIVANE_MOVE_AROUND("4", "addw $320, %%si\n\t")
        "jmp 3f\n"
        "2:\n\t"
        LUMIVANE_MOVE_SPAN("0", "")
        LUMIVANE_MOVE_SPAN("4", "addw $320, %%si\n\t")
        "3:\n\t"
        "addw $2, %%bp\n\t"
        "addw $8, %%bx\n\t"
        "addw $640, %%dx\n\t"
        "cmpw $64000, %%dx\n\t"
        "jne 1b\n\t"
        "popw %%es\n\t"
        "popw %%ds\n\t"
        "popw %%bp"
        : "+a"(segments), "+b"(spans), "+d"(rowStart), "+c"(holeTable)
        :
        : "memory", "cc", "esi", "edi");
}
#undef LUMIVANE_MOVE_AROUND
#undef LUMIVANE_MOVE_SPAN
#undef LUMIVANE_MOVE_COLUMNS
