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
// an odd word, then double words; eight rows a turn of the loop, each row's start a constant
// from the first's, so that a row costs no more than its own span's instructions.
//
// The rows' pieces below work on the rows whose spans are at BX: EDX is the first row's start
// less 64000, so that it reaches 0 after the last row, and the row is below bytes further
// down; ESI and EDI keep their upper halves 0 throughout, for the 32-bit addresses.
//
// The CX bytes from column SI of the row, which SI becomes the offset of.
#define LUMIVANE_MOVE_COLUMNS(below)                                                           \
    "leaw 64000+" below "(%%esi,%%edx), %%di\n\t"                                              \
    "movw %%di, %%si\n\t" LUMIVANE_STRING_TAIL("movs")
// The row's whole span, none when it is empty: its entry is place bytes into the table.
#define LUMIVANE_MOVE_SPAN(place, below)                                                       \
    "movw %%ss:" place "(%%bx), %%si\n\t"                                                      \
    "movw %%ss:2+" place "(%%bx), %%cx\n\t"                                                    \
    "subw %%si, %%cx\n\t"                                                                      \
    "jle 7f\n\t" LUMIVANE_MOVE_COLUMNS(below) "7:\n\t"
// The loop over all rows with row, one of the row macros here, for each: segments in EAX (the
// source's in the low half), the spans at BX, EDX the rows' start less 64000.
#define LUMIVANE_EIGHT_ROWS_A_TURN(row)                                                        \
    "pushw %%ds\n\t"                                                                           \
    "pushw %%es\n\t"                                                                           \
    "movw %%ax, %%ds\n\t"                                                                      \
    "shrl $16, %%eax\n\t"                                                                      \
    "movw %%ax, %%es\n\t"                                                                      \
    "xorl %%esi, %%esi\n"                                                                      \
    "1:\n\t"                                                                                   \
    row("0", "0") row("4", "320") row("8", "640") row("12", "960") row("16", "1280")          \
    row("20", "1600") row("24", "1920") row("28", "2240")                                      \
    "addw $32, %%bx\n\t"                                                                       \
    "addl $2560, %%edx\n\t"                                                                    \
    "jnz 1b\n\t"                                                                               \
    "popw %%es\n\t"                                                                            \
    "popw %%ds"
[[gnu::always_inline]] inline void MoveSpans(FrameBuffer source, FrameBuffer destination,
                                             const RowSpan* spans) {
    uint32_t segments = static_cast<uint32_t>(destination) << 16 | source;
    int32_t rowStart = -64000;
    asm volatile(
        LUMIVANE_EIGHT_ROWS_A_TURN(LUMIVANE_MOVE_SPAN)
        : "+a"(segments), "+b"(spans), "+d"(rowStart)
        :
        : "memory", "cc", "ecx", "esi", "edi");
}

// MoveSpans for two buffers that hold the same bytes beside every span, as the work screen
// and the backdrop do outside the spans a restore copies: each span goes widened to whole
// double words (columns 4k), which takes fewer instructions a row than its odd byte and word.
// The bytes it adds change nothing. Not for the display, whose bytes written are counted.
#define LUMIVANE_MOVE_DOUBLE_WORDS(place, below)                                               \
    "movw %%ss:" place "(%%bx), %%si\n\t"                                                      \
    "andw $-4, %%si\n\t"                                                                       \
    "movw %%ss:2+" place "(%%bx), %%cx\n\t"                                                    \
    "subw %%si, %%cx\n\t"                                                                      \
    "jle 7f\n\t"                                                                               \
    "addw $3, %%cx\n\t"                                                                        \
    "shrw $2, %%cx\n\t"                                                                        \
    "leaw 64000+" below "(%%esi,%%edx), %%di\n\t"                                              \
    "movw %%di, %%si\n\t"                                                                      \
    "rep movsl\n"                                                                              \
    "7:\n\t"
[[gnu::always_inline]] inline void MoveSpansAlong(FrameBuffer source, FrameBuffer destination,
                                                  const RowSpan* spans) {
    uint32_t segments = static_cast<uint32_t>(destination) << 16 | source;
    int32_t rowStart = -64000;
    asm volatile(
        LUMIVANE_EIGHT_ROWS_A_TURN(LUMIVANE_MOVE_DOUBLE_WORDS)
        : "+a"(segments), "+b"(spans), "+d"(rowStart)
        :
        : "memory", "cc", "ecx", "esi", "edi");
}
#undef LUMIVANE_MOVE_DOUBLE_WORDS
#undef LUMIVANE_EIGHT_ROWS_A_TURN

// Each row's span of spans widened to its hull with the same row's of drawn: the spans a frame
// shows. Four rows a turn, the two tables addressed from their ends by one index counting up
// to 0: a row costs its two comparisons and the stores where drawn reaches further, the loop
// two instructions for four rows.
#define LUMIVANE_HULL_ROW(place)                                                               \
    "movw " place "(%%edx,%%esi), %%ax\n\t"                                                    \
    "cmpw " place "(%%ebx,%%esi), %%ax\n\t"                                                    \
    "jge 2f\n\t"                                                                               \
    "movw %%ax, " place "(%%ebx,%%esi)\n"                                                       \
    "2:\n\t"                                                                                   \
    "movw 2+" place "(%%edx,%%esi), %%ax\n\t"                                                  \
    "cmpw 2+" place "(%%ebx,%%esi), %%ax\n\t"                                                  \
    "jle 3f\n\t"                                                                               \
    "movw %%ax, 2+" place "(%%ebx,%%esi)\n"                                                     \
    "3:\n\t"
[[gnu::always_inline]] inline void HullSpans(RowSpan* spans, const RowSpan* drawn) {
    constexpr int32_t TableBytes = FrameRows * sizeof(RowSpan);
    int32_t index = -TableBytes;
    asm volatile(
        "1:\n\t"
        LUMIVANE_HULL_ROW("0")
        LUMIVANE_HULL_ROW("4")
        LUMIVANE_HULL_ROW("8")
        LUMIVANE_HULL_ROW("12")
        "addl $16, %%esi\n\t"
        "jnz 1b"
        : "+S"(index)
        : "b"(spans + FrameRows), "d"(drawn + FrameRows)
        : "memory", "cc", "eax");
}
#undef LUMIVANE_HULL_ROW

// count spans from spans on set to span: one string store of a double word a span (the table
// is in the program's own memory, which ES names).
[[gnu::always_inline]] inline void FillSpans(RowSpan* spans, uint16_t count, RowSpan span) {
    asm volatile("rep stosl"
                 : "+D"(spans), "+c"(count)
                 : "a"(static_cast<uint32_t>(static_cast<uint16_t>(span.right)) << 16 |
                       static_cast<uint16_t>(span.left))
                 : "memory");
}

// MoveSpans leaving out each two rows' hole (holes holds FramePairs of them) on the rows whose
// span does not start at column 0: a row with a hole goes as the span's part left of the hole,
// then its part right of it. The holes are read through BP, which names SS, the program's own
// segment; a pair without a hole costs a compare and goes as MoveSpans takes it.
//
// The row's span less the hole, whose halved columns are AL .. AH - 1: a span from column 0
// whole; else its columns left of 2 * AL, then those from 2 * AH on. Two pairs a turn of the
// loop.
#define LUMIVANE_MOVE_AROUND(place, below)                                                      \
    "movw %%ss:" place "(%%bx), %%si\n\t"                                                      \
    "testw %%si, %%si\n\t"                                                                     \
    "jz 8f\n\t"                                                                                \
    "movzbw %%al, %%cx\n\t"                                                                    \
    "addw %%cx, %%cx\n\t"                                                                      \
    "subw %%si, %%cx\n\t"                                                                      \
    "jle 9f\n\t" LUMIVANE_MOVE_COLUMNS(below) "9:\n\t"                                           \
    "movzbw %%ah, %%si\n\t"                                                                    \
    "addw %%si, %%si\n\t"                                                                      \
    "movw %%ss:2+" place "(%%bx), %%cx\n\t"                                                    \
    "subw %%si, %%cx\n\t"                                                                      \
    "jle 7f\n\t" LUMIVANE_MOVE_COLUMNS(below) "jmp 7f\n"                                         \
    "8:\n\t"                                                                                   \
    "movw %%ss:2+" place "(%%bx), %%cx\n\t"                                                    \
    "subw %%si, %%cx\n\t"                                                                      \
    "jle 7f\n\t" LUMIVANE_MOVE_COLUMNS(below) "7:\n\t"
// The two rows whose hole is hole bytes into the holes' table and whose spans are place and
// next bytes into the spans', below and under bytes down from the first row of the turn.
#define LUMIVANE_MOVE_PAIR(hole, place, next, below, under)                                    \
    "movw " hole "(%%bp), %%ax\n\t"                                                            \
    "cmpb %%al, %%ah\n\t"                                                                      \
    "jbe 2f\n\t"                                                                               \
    LUMIVANE_MOVE_AROUND(place, below)                                                         \
    LUMIVANE_MOVE_AROUND(next, under)                                                          \
    "jmp 3f\n"                                                                                 \
    "2:\n\t"                                                                                   \
    LUMIVANE_MOVE_SPAN(place, below)                                                           \
    LUMIVANE_MOVE_SPAN(next, under)                                                            \
    "3:\n\t"
[[gnu::always_inline]] inline void MoveSpansAround(FrameBuffer source, FrameBuffer destination,
                                                   const RowSpan* spans, const PairHole* holes) {
    uint32_t segments = static_cast<uint32_t>(destination) << 16 | source;
    int32_t rowStart = -64000;
    uint16_t holeTable = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(holes));
    asm volatile(
        "pushw %%bp\n\t"
        "movw %%cx, %%bp\n\t"
        "pushw %%ds\n\t"
        "pushw %%es\n\t"
        "movw %%ax, %%ds\n\t"
        "shrl $16, %%eax\n\t"
        "movw %%ax, %%es\n\t"
        "xorl %%esi, %%esi\n"
        "1:\n\t"
        LUMIVANE_MOVE_PAIR("0", "0", "4", "0", "320")
        LUMIVANE_MOVE_PAIR("2", "8", "12", "640", "960")
        "addw $4, %%bp\n\t"
        "addw $16, %%bx\n\t"
        "addl $1280, %%edx\n\t"
        "jnz 1b\n\t"
        "popw %%es\n\t"
        "popw %%ds\n\t"
        "popw %%bp"
        : "+a"(segments), "+b"(spans), "+d"(rowStart), "+c"(holeTable)
        :
        : "memory", "cc", "esi", "edi");
}
#undef LUMIVANE_MOVE_PAIR
#undef LUMIVANE_MOVE_AROUND
#undef LUMIVANE_MOVE_SPAN
#undef LUMIVANE_MOVE_COLUMNS
