// Frame buffers in real mode: a FrameBuffer is the segment of a 64 KB block whose first 64000
// bytes are the pixels, and the raw memory operations are string instructions through ES.
// Every operation puts ES and DS back as it found them: the compiler's own code assumes
// ES = DS = SS. A 386 is required, so fills and moves go four bytes at a time; the bytes that
// land are the same as with two-byte words. Every operation is always inlined: the build
// optimises for size and would otherwise call them from the drawing loops, for more than the
// stores cost.
#pragma once

#include <stdint.h>

typedef uint16_t FrameBuffer;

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
        "shrw $1, %%cx\n\t"
        "jnc 1f\n\t"
        "stosb\n"
        "1:\n\t"
        "shrw $1, %%cx\n\t"
        "jnc 2f\n\t"
        "stosw\n"
        "2:\n\t"
        "rep stosl\n\t"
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
        "shrw $1, %%cx\n\t"
        "jnc 1f\n\t"
        "movsb\n"
        "1:\n\t"
        "shrw $1, %%cx\n\t"
        "jnc 2f\n\t"
        "movsw\n"
        "2:\n\t"
        "rep movsl\n\t"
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
        "shrw $1, %%cx\n\t"
        "jnc 1f\n\t"
        "movsb\n"
        "1:\n\t"
        "shrw $1, %%cx\n\t"
        "jnc 2f\n\t"
        "movsw\n"
        "2:\n\t"
        "rep movsl\n\t"
        "popw %%ds"
        : "+S"(offset), "+D"(destination), "+c"(count)
        : [segment] "r"(buffer)
        : "memory", "cc");
}

// count copies of the same Width bytes from source, in the program's own memory (DS), into
// buffer, copy i to offset base + offsets[i] (modulo 65536). One loop with ES loaded once; each
// copy is Width / 4 double words and the odd bytes, unrolled. ES is put back from DS, which it
// always equals, once the memory operand that names the buffer has been read.
template <uint16_t Width>
[[gnu::always_inline]] inline void StoreBytesAt(FrameBuffer buffer, uint16_t base,
                                                const uint8_t* source, const uint16_t* offsets,
                                                uint16_t count) {
    if (count == 0)
        return;
    if constexpr (Width == 5) {
        // Five bytes, the banner's cells, go from registers: a double word and a byte, each
        // copy two stores and no reload of the source.
        uint32_t first4;
        __builtin_memcpy(&first4, source, 4);
        asm volatile(
            "movw %[segment], %%es\n"
            "1:\n\t"
            "movw (%%bx), %%di\n\t"
            "addw %%dx, %%di\n\t"
            "movl %%eax, %%es:(%%di)\n\t"
            "movb %%cl, %%es:4(%%di)\n\t"
            "addw $2, %%bx\n\t"
            "decw %%si\n\t"
            "jnz 1b\n\t"
            "pushw %%ds\n\t"
            "popw %%es"
            : "+b"(offsets), "+S"(count)
            : [segment] "m"(buffer), "d"(base), "a"(first4), "c"(source[4])
            : "memory", "cc", "edi");
        return;
    }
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
        : [segment] "m"(buffer), "d"(base), "a"(source), [dwords] "i"(Width / 4),
          [bytes] "i"(Width % 4)
        : "memory", "cc", "esi", "edi");
}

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

// The count runs kept from the start of store, laid into buffer in the order kept: each one
// its colour made four bytes wide by one multiplication, and an odd byte, an odd word and
// double words, with FS on the runs and ES on the buffer throughout; two runs a turn of the
// loop, an odd count's first run entered halfway. ES is put back from DS, which it always
// equals, once the operands that name the two have been read.
[[gnu::always_inline]] inline void LayKeptRuns(FrameBuffer store, uint16_t count,
                                               FrameBuffer buffer) {
    if (count == 0)
        return;
    const bool odd = count & 1;
    uint16_t at = odd ? static_cast<uint16_t>(-4) : 0;
    uint16_t pairs = static_cast<uint16_t>((count + 1) / 2);
#define LUMIVANE_LAY_RUN(place)                          \
    "movw %%fs:" #place "(%%bx), %%di\n\t"              \
    "movzbw %%fs:2+" #place "(%%bx), %%cx\n\t"          \
    "movzbl %%fs:3+" #place "(%%bx), %%eax\n\t"         \
    "imull $0x01010101, %%eax, %%eax\n\t"               \
    "shrw $1, %%cx\n\t"                                 \
    "jnc 5" #place "f\n\t"                              \
    "stosb\n"                                            \
    "5" #place ":\n\t"                                  \
    "shrw $1, %%cx\n\t"                                 \
    "jnc 6" #place "f\n\t"                              \
    "stosw\n"                                            \
    "6" #place ":\n\t"                                  \
    "rep stosl\n\t"
    asm volatile(
        "movw %[store], %%fs\n\t"
        "movw %[buffer], %%es\n\t"
        "cmpb $0, %[odd]\n\t"
        "jne 2f\n"
        "1:\n\t"
        LUMIVANE_LAY_RUN(0)
        "2:\n\t"
        LUMIVANE_LAY_RUN(4)
        "addw $8, %%bx\n\t"
        "decw %%dx\n\t"
        "jnz 1b\n\t"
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
// FS on the store: all the rows of a pose pass here the first time it is drawn.
[[gnu::always_inline]] inline uint16_t KeepFaceRuns(FrameBuffer store, uint16_t count,
                                                    uint16_t room, RowSpan* spans, RowSpan* hull,
                                                    uint16_t rowStart, uint16_t rows,
                                                    uint8_t colour, uint8_t firstColour,
                                                    bool& kept) {
    if (rows == 0)
        return count;
    uint16_t at = static_cast<uint16_t>(4 * count);
    const uint16_t limit = static_cast<uint16_t>(4 * room);
    const uint8_t pastLast = static_cast<uint8_t>(firstColour + 4);
    uint8_t fits = kept;
    asm volatile(
        "movw %[store], %%fs\n"
        "1:\n\t"
        "movw (%%si), %%ax\n\t"
        "movw 2(%%si), %%cx\n\t"
        "movl $320, (%%si)\n\t"
        "cmpw %%ax, %%cx\n\t"
        "jle 5f\n\t"
        "cmpw (%%di), %%ax\n\t"
        "jge 2f\n\t"
        "movw %%ax, (%%di)\n"
        "2:\n\t"
        "cmpw 2(%%di), %%cx\n\t"
        "jle 3f\n\t"
        "movw %%cx, 2(%%di)\n"
        "3:\n\t"
        "subw %%ax, %%cx\n\t"
        "cmpw %[limit], %%bx\n\t"
        "jae 4f\n\t"
        "cmpw $255, %%cx\n\t"
        "ja 4f\n\t"
        "addw %%dx, %%ax\n\t"
        "movw %%ax, %%fs:(%%bx)\n\t"
        "movb %%cl, %%fs:2(%%bx)\n\t"
        "movb %[colour], %%al\n\t"
        "movb %%al, %%fs:3(%%bx)\n\t"
        "addw $4, %%bx\n\t"
        "jmp 5f\n"
        "4:\n\t"
        "movb $0, %[fits]\n"
        "5:\n\t"
        "addw $4, %%si\n\t"
        "addw $4, %%di\n\t"
        "addw $320, %%dx\n\t"
        "incb %[colour]\n\t"
        "movb %[colour], %%al\n\t"
        "cmpb %[pastLast], %%al\n\t"
        "jne 6f\n\t"
        "subb $4, %[colour]\n"
        "6:\n\t"
        "decw %[rows]\n\t"
        "jnz 1b"
        : "+b"(at), "+S"(spans), "+D"(hull), "+d"(rowStart), [rows] "+m"(rows),
          [colour] "+m"(colour), [fits] "+m"(fits)
        : [store] "m"(store), [limit] "m"(limit), [pastLast] "m"(pastLast)
        : "memory", "cc", "eax", "ecx");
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
#define LUMIVANE_WIDEN_ROW(place)                        \
    "movw %%fs:" #place "(%%bx), %%ax\n\t"              \
    "cmpw " #place "(%%si), %%ax\n\t"                   \
    "jge 2" #place "f\n\t"                              \
    "movw %%ax, " #place "(%%si)\n"                      \
    "2" #place ":\n\t"                                  \
    "movw %%fs:2+" #place "(%%bx), %%ax\n\t"            \
    "cmpw 2+" #place "(%%si), %%ax\n\t"                 \
    "jle 3" #place "f\n\t"                              \
    "movw %%ax, 2+" #place "(%%si)\n"                    \
    "3" #place ":\n\t"
    asm volatile(
        "movw %[store], %%fs\n\t"
        "cmpb $0, %[odd]\n\t"
        "je 4f\n\t"
        "subw $4, %%bx\n\t"
        "subw $4, %%si\n\t"
        "jmp 1f\n"
        "4:\n\t"
        LUMIVANE_WIDEN_ROW(0)
        "1:\n\t"
        LUMIVANE_WIDEN_ROW(4)
        "addw $8, %%bx\n\t"
        "addw $8, %%si\n\t"
        "decw %%cx\n\t"
        "jnz 4b"
        : "+b"(offset), "+S"(spans), "+c"(pairs)
        : [store] "rm"(store), [odd] "m"(odd)
        : "memory", "cc", "eax");
#undef LUMIVANE_WIDEN_ROW
}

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
[[gnu::always_inline]] inline void MoveSpans(FrameBuffer source, FrameBuffer destination,
                                             const RowSpan* spans) {
    uint32_t segments = static_cast<uint32_t>(destination) << 16 | source;
    uint16_t rowStart = 0;
#define LUMIVANE_MOVE_ROW(place, row)                    \
    "movw %%ss:" #place "(%%bx), %%si\n\t"              \
    "movw %%ss:2+" #place "(%%bx), %%cx\n\t"            \
    "subw %%si, %%cx\n\t"                               \
    "jle 4" #place "f\n\t"                              \
    "addw %%dx, %%si\n\t"                               \
    row                                                  \
    "movw %%si, %%di\n\t"                               \
    "shrw $1, %%cx\n\t"                                 \
    "jnc 2" #place "f\n\t"                              \
    "movsb\n"                                            \
    "2" #place ":\n\t"                                  \
    "shrw $1, %%cx\n\t"                                 \
    "jnc 3" #place "f\n\t"                              \
    "movsw\n"                                            \
    "3" #place ":\n\t"                                  \
    "rep movsl\n"                                        \
    "4" #place ":\n\t"
    asm volatile(
        "pushw %%ds\n\t"
        "pushw %%es\n\t"
        "movw %%ax, %%ds\n\t"
        "shrl $16, %%eax\n\t"
        "movw %%ax, %%es\n"
        "1:\n\t"
        LUMIVANE_MOVE_ROW(0, "")
        LUMIVANE_MOVE_ROW(4, "addw $320, %%si\n\t")
        "addw $8, %%bx\n\t"
        "addw $640, %%dx\n\t"
        "cmpw $64000, %%dx\n\t"
        "jne 1b\n\t"
        "popw %%es\n\t"
        "popw %%ds"
        : "+a"(segments), "+b"(spans), "+d"(rowStart)
        :
        : "memory", "cc", "ecx", "esi", "edi");
#undef LUMIVANE_MOVE_ROW
}

// MoveSpans leaving out each two rows' hole (holes holds FramePairs of them) on the rows whose
// span does not start at column 0: a row with a hole goes as the span's part left of the hole,
// then its part right of it. The holes are read through BP, which names SS, the program's own
// segment; a pair without a hole costs a compare and goes as MoveSpans takes it.
[[gnu::always_inline]] inline void MoveSpansAround(FrameBuffer source, FrameBuffer destination,
                                                   const RowSpan* spans, const PairHole* holes) {
    uint32_t segments = static_cast<uint32_t>(destination) << 16 | source;
    uint16_t rowStart = 0;
    uint16_t holeTable = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(holes));
#define LUMIVANE_MOVE_PIECE(label)                       \
    "movw %%si, %%di\n\t"                               \
    "shrw $1, %%cx\n\t"                                 \
    "jnc 5" #label "f\n\t"                              \
    "movsb\n"                                            \
    "5" #label ":\n\t"                                  \
    "shrw $1, %%cx\n\t"                                 \
    "jnc 6" #label "f\n\t"                              \
    "movsw\n"                                            \
    "6" #label ":\n\t"                                  \
    "rep movsl\n\t"
#define LUMIVANE_MOVE_WHOLE(place, row)                  \
    "movw %%ss:" #place "(%%bx), %%si\n\t"              \
    "movw %%ss:2+" #place "(%%bx), %%cx\n\t"            \
    "subw %%si, %%cx\n\t"                               \
    "jle 7" #place "f\n\t"                              \
    "addw %%dx, %%si\n\t"                               \
    row                                                  \
    LUMIVANE_MOVE_PIECE(1##place)                        \
    "7" #place ":\n\t"
#define LUMIVANE_MOVE_AROUND(place, row)                 \
    "movw %%ss:" #place "(%%bx), %%si\n\t"              \
    "testw %%si, %%si\n\t"                              \
    "jz 8" #place "f\n\t"                               \
    "movzbw %%al, %%cx\n\t"                             \
    "addw %%cx, %%cx\n\t"                               \
    "subw %%si, %%cx\n\t"                               \
    "jle 9" #place "f\n\t"                              \
    "addw %%dx, %%si\n\t"                               \
    row                                                  \
    LUMIVANE_MOVE_PIECE(2##place)                        \
    "9" #place ":\n\t"                                  \
    "movzbw %%ah, %%si\n\t"                             \
    "addw %%si, %%si\n\t"                               \
    "movw %%ss:2+" #place "(%%bx), %%cx\n\t"            \
    "subw %%si, %%cx\n\t"                               \
    "jle 7" #place "f\n\t"                              \
    "addw %%dx, %%si\n\t"                               \
    row                                                  \
    LUMIVANE_MOVE_PIECE(3##place)                        \
    "jmp 7" #place "f\n"                                \
    "8" #place ":\n\t"                                  \
    "movw %%ss:2+" #place "(%%bx), %%cx\n\t"            \
    "subw %%si, %%cx\n\t"                               \
    "jle 7" #place "f\n\t"                              \
    "addw %%dx, %%si\n\t"                               \
    row                                                  \
    LUMIVANE_MOVE_PIECE(4##place)                        \
    "7" #place ":\n\t"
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
        LUMIVANE_MOVE_AROUND(0, "")
        LUMIVANE_MOVE_AROUND(4, "addw $320, %%si\n\t")
        "jmp 3f\n"
        "2:\n\t"
        LUMIVANE_MOVE_WHOLE(0, "")
        LUMIVANE_MOVE_WHOLE(4, "addw $320, %%si\n\t")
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
#undef LUMIVANE_MOVE_AROUND
#undef LUMIVANE_MOVE_WHOLE
#undef LUMIVANE_MOVE_PIECE
}

// count bytes within one buffer from offset from to offset to, overlap allowed. Moving down
// (to below from) goes forwards, four bytes at a time, since every read then comes before
// the write that could spoil it; moving up goes backwards a byte at a time.
[[gnu::always_inline]] inline void
MoveBytesWithin(FrameBuffer buffer, uint16_t from, uint16_t to, uint16_t count) {
    if (to <= from) {
        asm volatile(
            "pushw %%ds\n\t"
            "pushw %%es\n\t"
            "movw %[segment], %%ds\n\t"
            "movw %[segment], %%es\n\t"
            "shrw $1, %%cx\n\t"
            "jnc 1f\n\t"
            "movsb\n"
            "1:\n\t"
            "shrw $1, %%cx\n\t"
            "jnc 2f\n\t"
            "movsw\n"
            "2:\n\t"
            "rep movsl\n\t"
            "popw %%es\n\t"
            "popw %%ds"
            : "+S"(from), "+D"(to), "+c"(count)
            : [segment] "r"(buffer)
            : "memory", "cc");
    } else {
        uint16_t last = static_cast<uint16_t>(count - 1);
        uint16_t fromEnd = static_cast<uint16_t>(from + last);
        uint16_t toEnd = static_cast<uint16_t>(to + last);
        asm volatile(
            "pushw %%ds\n\t"
            "pushw %%es\n\t"
            "movw %[segment], %%ds\n\t"
            "movw %[segment], %%es\n\t"
            "std\n\t"
            "rep movsb\n\t"
            "cld\n\t"
            "popw %%es\n\t"
            "popw %%ds"
            : "+S"(fromEnd), "+D"(toEnd), "+c"(count)
            : [segment] "r"(buffer)
            : "memory", "cc");
    }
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
        "shrw $1, %%cx\n\t"
        "jnc 5f\n\t"
        "stosb\n"
        "5:\n\t"
        "shrw $1, %%cx\n\t"
        "jnc 6f\n\t"
        "stosw\n"
        "6:\n\t"
        "rep stosl\n\t"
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

// The colour registers' write lives here too, inline: the palette calls it for 199 entries every
// frame, and a call costs more than its four port writes. Index to the write-index port, then
// red, green and blue to the data port; the DAC keeps their low six bits.
[[gnu::always_inline]] inline void DacOut(uint16_t port, uint8_t value) {
    asm volatile("outb %b0, %w1" : : "a"(value), "Nd"(port));
}

[[gnu::always_inline]] inline void WriteDac(uint8_t index, uint8_t red, uint8_t green,
                                            uint8_t blue) {
    DacOut(0x3C8, index);
    DacOut(0x3C9, red);
    DacOut(0x3C9, green);
    DacOut(0x3C9, blue);
}

// The index once, then every value in one string output: the DAC moves its index on by itself
// after each entry's blue. The values go out back to back, as the three of an entry always did;
// only the index write between entries is gone.
[[gnu::always_inline]] inline void WriteDacRange(uint8_t first, const uint8_t* values,
                                                 uint16_t entries) {
    DacOut(0x3C8, first);
    uint16_t count = static_cast<uint16_t>(3 * entries);
    asm volatile("rep outsb"
                 : "+S"(values), "+c"(count)
                 : "d"(static_cast<uint16_t>(0x3C9))
                 : "memory");
}

// The DOS build has no floating point: Real is never converted here, and RoundToInteger's call of
// this, were anything to make one, would find nothing to link.
int32_t ConvertToNearest(Real value);
