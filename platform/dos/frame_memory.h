// Frame buffers in real mode: a FrameBuffer is the segment of a 64 KB block whose first 64000
// bytes are the pixels, and the raw memory operations are string instructions through ES.
// Every operation puts ES and DS back as it found them: the compiler's own code assumes
// ES = DS = SS. A 386 is required, so fills and moves go four bytes at a time; the bytes that
// land are the same as with two-byte words. Every operation is always inlined: the build
// optimises for size and would otherwise call them from the drawing loops, for more than the
// stores cost. This header holds the stores into one buffer and the loads from it; the copies
// between buffers are in span_copies.h, the emblem's runs in emblem_runs.h.
#pragma once

#include <stdint.h>

typedef uint16_t FrameBuffer;

// The end of every run of CX bytes through a string instruction, op being "stos" or "movs": an
// odd byte, an odd word, then double words, so that the double words cover the rest. Its labels
// are the local 5 and 6: code around it jumps over a tail only to labels of other numbers.
#define LUMIVANE_STRING_TAIL(op)                                                               \
    "shrw $1, %%cx\n\t"                                                                        \
    "jnc 5f\n\t" op "b\n"                                                                      \
    "5:\n\t"                                                                                   \
    "shrw $1, %%cx\n\t"                                                                        \
    "jnc 6f\n\t" op "w\n"                                                                      \
    "6:\n\t"                                                                                   \
    "rep " op "l\n\t"

// The VGA's mode 13h frame.
constexpr FrameBuffer VideoMemory = 0xA000;

// Memory lent for speed (AllocateSpare) is whole paragraphs from a segment on, so a place in it
// is a segment of its own: paragraphs on from base.
[[gnu::always_inline]] inline FrameBuffer SpareAt(FrameBuffer base, uint16_t paragraphs) {
    return static_cast<FrameBuffer>(base + paragraphs);
}

// A single byte goes through FS, which the compiler's code never uses, so it needs no saving.
[[gnu::always_inline]] inline void StoreByte(FrameBuffer buffer, uint16_t offset, uint8_t value) {
    asm volatile(
        "movw %[segment], %%fs\n\t"
        "movb %[value], %%fs:(%%di)"
        :
        : [segment] "r"(buffer), "D"(offset), [value] "q"(value)
        : "memory");
}

// count two-byte words of value, from offset upwards.
[[gnu::always_inline]] inline void
StoreWords(FrameBuffer buffer, uint16_t offset, uint16_t value, uint16_t count) {
    const uint32_t doubled = static_cast<uint32_t>(value) << 16 | value;
    asm volatile(
        "pushw %%es\n\t"
        "movw %[segment], %%es\n\t"
        "shrw $1, %%cx\n\t"
        "jnc 1f\n\t"
        "stosw\n"
        "1:\n\t"
        "rep stosl\n\t"
        "popw %%es"
        : "+D"(offset), "+c"(count)
        : [segment] "r"(buffer), "a"(doubled)
        : "memory", "cc");
}

// count bytes of value, from offset upwards: one byte, one word and then double words, as the
// count asks, all in one switch of ES.
[[gnu::always_inline]] inline void
StoreRun(FrameBuffer buffer, uint16_t offset, uint8_t value, uint16_t count) {
    const uint32_t quadrupled = value * 0x01010101u;
    asm volatile(
        "pushw %%es\n\t"
        "movw %[segment], %%es\n\t"
        LUMIVANE_STRING_TAIL("stos")
        "popw %%es"
        : "+D"(offset), "+c"(count)
        : [segment] "r"(buffer), "a"(quadrupled)
        : "memory", "cc");
}

// count bytes from source, in the program's own memory (DS), into buffer from offset upwards:
// one byte, one word and then double words, as the count asks.
[[gnu::always_inline]] inline void
StoreBytes(FrameBuffer buffer, uint16_t offset, const uint8_t* source, uint16_t count) {
    asm volatile(
        "pushw %%es\n\t"
        "movw %[segment], %%es\n\t"
        LUMIVANE_STRING_TAIL("movs")
        "popw %%es"
        : "+S"(source), "+D"(offset), "+c"(count)
        : [segment] "r"(buffer)
        : "memory", "cc");
}

// count bytes of buffer from offset upwards into destination, in the program's own memory (DS
// and ES alike): StoreBytes the other way.
[[gnu::always_inline]] inline void
LoadBytes(FrameBuffer buffer, uint16_t offset, uint8_t* destination, uint16_t count) {
    asm volatile(
        "pushw %%ds\n\t"
        "movw %[segment], %%ds\n\t"
        LUMIVANE_STRING_TAIL("movs")
        "popw %%ds"
        : "+S"(offset), "+D"(destination), "+c"(count)
        : [segment] "r"(buffer)
        : "memory", "cc");
}

// count copies of the same Rows rows of Width bytes, one after the other in source, in the
// program's own memory (DS), into buffer: copy i's first row to offset base + offsets[i]
// (modulo 65536), each next row 320 bytes, a screen row, further down. One loop with ES loaded
// once for each row, or each two rows of five bytes; each copy is Width / 4 double words and
// the odd bytes, unrolled. ES is put back from DS, which it always equals, once the memory
// operand that names the buffer has been read.
// The loop over the five-byte copies: ES on the buffer, the base from DI into BP, the offsets
// from EBX back by ESI counting up to 0, stores for each copy at BP + DI.
#define LUMIVANE_EACH_CELL(stores)                                                             \
    "movw %[segment], %%es\n\t"                                                                \
    "pushw %%bp\n\t"                                                                           \
    "movw %%di, %%bp\n"                                                                        \
    "1:\n\t"                                                                                   \
    "movw (%%ebx,%%esi,2), %%di\n\t" stores                                                    \
    "incl %%esi\n\t"                                                                           \
    "jnz 1b\n\t"                                                                               \
    "popw %%bp\n\t"                                                                            \
    "pushw %%ds\n\t"                                                                           \
    "popw %%es"
template <uint16_t Width, uint16_t Rows = 1>
[[gnu::always_inline]] inline void StoreBytesAt(FrameBuffer buffer, uint16_t base,
                                                const uint8_t* source, const uint16_t* offsets,
                                                uint16_t count) {
    if (count == 0)
        return;
    // Five bytes, the banner's cells, go from registers, a double word and a byte, with no
    // reload of the source. The offsets are read from their end back by an index counting up
    // to 0, and the base is in BP beside the offset in the address, so a copy costs its stores
    // and three instructions. BP is put back before anything reads the stack.
    const uint16_t* const end = offsets + count;
    if constexpr (Width == 5 && Rows == 1) {
        uint32_t first4;
        __builtin_memcpy(&first4, source, 4);
        int32_t index = -static_cast<int32_t>(count);
        asm volatile(
            LUMIVANE_EACH_CELL("movl %%eax, %%es:(%%bp,%%di)\n\t"
                               "movb %%cl, %%es:4(%%bp,%%di)\n\t")
            : "+S"(index), "+D"(base)
            : [segment] "m"(buffer), "b"(end), "a"(first4), "c"(source[4])
            : "memory", "cc");
    } else if constexpr (Width == 5) {
        // Two rows at a time: their double words in EAX and ECX, their fifth bytes in DL and
        // DH, each copy four stores.
        static_assert(Rows % 2 == 0, "rows of five bytes go two at a time");
        for (uint16_t row = 0; row < Rows; row = static_cast<uint16_t>(row + 2)) {
            const uint8_t* const upper = source + Width * row;
            uint32_t upper4, lower4;
            __builtin_memcpy(&upper4, upper, 4);
            __builtin_memcpy(&lower4, upper + Width, 4);
            const uint16_t fifths = static_cast<uint16_t>(upper[4] | upper[Width + 4] << 8);
            int32_t index = -static_cast<int32_t>(count);
            uint16_t rowBase = static_cast<uint16_t>(base + 320 * row);
            asm volatile(
                LUMIVANE_EACH_CELL("movl %%eax, %%es:(%%bp,%%di)\n\t"
                                   "movb %%dl, %%es:4(%%bp,%%di)\n\t"
                                   "movl %%ecx, %%es:320(%%bp,%%di)\n\t"
                                   "movb %%dh, %%es:324(%%bp,%%di)\n\t")
                : "+S"(index), "+D"(rowBase)
                : [segment] "m"(buffer), "b"(end), "a"(upper4), "c"(lower4), "d"(fifths)
                : "memory", "cc");
        }
    } else {
        for (uint16_t row = 0; row < Rows; ++row)
            asm volatile(
                "movw %[segment], %%es\n"
                "1:\n\t"
                "movw (%%bx), %%di\n\t"
                "addw %%dx, %%di\n\t"
                "movw %%ax, %%si\n\t"
                ".rept %c[dwords]\n\t"
                "movsl\n\t"
                ".endr\n\t"
                ".rept %c[bytes]\n\t"
                "movsb\n\t"
                ".endr\n\t"
                "addw $2, %%bx\n\t"
                "decw %%cx\n\t"
                "jnz 1b\n\t"
                "pushw %%ds\n\t"
                "popw %%es"
                : "+b"(offsets), "+c"(count)
                : [segment] "m"(buffer), "d"(static_cast<uint16_t>(base + 320 * row)),
                  "a"(source + Width * row), [dwords] "i"(Width / 4), [bytes] "i"(Width % 4)
                : "memory", "cc", "esi", "edi");
    }
}
#undef LUMIVANE_EACH_CELL

// In each of rows screen rows of buffer (320 bytes apart) from offset on: its bytes by .. 318
// moved to 0 .. 318 - by, then the by + 1 bytes of the row's line of source, in the program's
// own memory, stored after them at 319 - by .. 319; by is 1 to 318. One loop with ES loaded
// once: the move reads through ES too (a source override), the store reads DS, and the store
// ends where the next row starts. The move goes forwards, an odd byte, an odd word, then double
// words, since every read then comes before the write that could spoil it.
template <uint16_t Stride>
[[gnu::always_inline]] inline void ShiftRowsIn(FrameBuffer buffer, uint16_t offset,
                                               uint16_t rows, uint16_t by,
                                               const uint8_t (*source)[Stride]) {
    asm volatile(
        "pushw %%bp\n\t"
        "pushw %%es\n\t"
        "movw %%cx, %%es\n\t"
        "movw $319, %%bp\n\t"
        "subw %%bx, %%bp\n"
        "1:\n\t"
        "leaw (%%bx,%%di), %%si\n\t"
        "movw %%bp, %%cx\n\t"
        "shrw $1, %%cx\n\t"
        "jnc 2f\n\t"
        "movsb %%es:(%%si), %%es:(%%di)\n"
        "2:\n\t"
        "shrw $1, %%cx\n\t"
        "jnc 3f\n\t"
        "movsw %%es:(%%si), %%es:(%%di)\n"
        "3:\n\t"
        "rep movsl %%es:(%%si), %%es:(%%di)\n\t"
        "movw %%dx, %%si\n\t"
        "leaw 1(%%bx), %%cx\n\t"
        LUMIVANE_STRING_TAIL("movs")
        "addw %[stride], %%dx\n\t"
        "decw %%ax\n\t"
        "jnz 1b\n\t"
        "popw %%es\n\t"
        "popw %%bp"
        : "+a"(rows), "+c"(buffer), "+d"(source), "+D"(offset)
        : "b"(by), [stride] "i"(Stride)
        : "memory", "cc", "esi");
}
