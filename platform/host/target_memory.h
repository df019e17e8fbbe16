// Frame buffers on a hosted machine: a FrameBuffer is a pointer to its first byte, and the raw
// memory operations are plain loops the compiler turns into block moves. Also the machine's
// conversion of a Real to the nearest whole number, inline for the same reason.
#pragma once

#include <stdint.h>

typedef uint8_t* FrameBuffer;

// The display's visible frame, which the target's ShowFrame copies the shown frame into.
extern const FrameBuffer VideoMemory;

// Memory lent for speed (AllocateSpare) is counted in paragraphs of 16 bytes, as on DOS: a
// place in it is paragraphs on from base.
inline FrameBuffer SpareAt(FrameBuffer base, uint16_t paragraphs) {
    return base + 16u * paragraphs;
}

// count bytes of value, from offset upwards. A face's row is rarely more than a few dozen bytes,
// where a call costs more than the stores: those are at most four stores of eight bytes, or two
// of four, two or one, overlapping as the length needs, so the length's parity needs no test.
// Most rows are 16 bytes or fewer; where the machine has 16-byte vectors (SSE2, or WebAssembly's
// SIMD) such a run is one load, a blend and one store of 16 bytes, the bytes past the run stored
// back as they were, with no branch on the length, which the stores above take several of. Not
// within 16 bytes of a frame buffer's end, where those bytes would lie outside it.
inline void StoreRun(FrameBuffer buffer, uint16_t offset, uint8_t value, uint16_t count) {
    uint8_t* p = buffer + offset;
    const uint32_t n = count;
#if defined(__SSE2__) || defined(__wasm_simd128__)
    typedef uint8_t Bytes16 __attribute__((vector_size(16)));
    alignas(16) static const uint8_t Mask[32] = {
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    if (n <= 16 && offset <= 64000 - 16) {
        Bytes16 mask, old;
        __builtin_memcpy(&mask, Mask + 16 - n, 16);
        __builtin_memcpy(&old, p, 16);
        const Bytes16 run = Bytes16{} + value;
        const Bytes16 blended = (mask & run) | (~mask & old);
        __builtin_memcpy(p, &blended, 16);
        return;
    }
#endif
    if (n > 32) {
        __builtin_memset(p, value, n);
        return;
    }
    const uint64_t eight = value * 0x0101010101010101u;
    const uint32_t four = static_cast<uint32_t>(eight);
    const uint16_t two = static_cast<uint16_t>(eight);
    if (n >= 16) {
        __builtin_memcpy(p, &eight, 8);
        __builtin_memcpy(p + 8, &eight, 8);
        __builtin_memcpy(p + n - 16, &eight, 8);
        __builtin_memcpy(p + n - 8, &eight, 8);
    } else if (n >= 8) {
        __builtin_memcpy(p, &eight, 8);
        __builtin_memcpy(p + n - 8, &eight, 8);
    } else if (n >= 4) {
        __builtin_memcpy(p, &four, 4);
        __builtin_memcpy(p + n - 4, &four, 4);
    } else if (n >= 2) {
        __builtin_memcpy(p, &two, 2);
        __builtin_memcpy(p + n - 2, &two, 2);
    } else if (n == 1) {
        *p = value;
    }
}

// A kept run of the emblem's filler, four bytes at 4 * index of store: its offset (low byte
// first), its count of bytes and its colour.
inline void KeepRun(FrameBuffer store, uint16_t index, uint16_t offset, uint8_t count,
                    uint8_t colour) {
    uint8_t* run = store + 4u * index;
    run[0] = static_cast<uint8_t>(offset);
    run[1] = static_cast<uint8_t>(offset >> 8);
    run[2] = count;
    run[3] = colour;
}

// The count runs kept from the start of store, laid into buffer in the order kept.
inline void LayKeptRuns(FrameBuffer store, uint16_t count, FrameBuffer buffer) {
    for (const uint8_t* run = store; count > 0; --count, run += 4)
        StoreRun(buffer, static_cast<uint16_t>(run[0] | run[1] << 8), run[3], run[2]);
}

// The runs of rows rows of one face, the first at offset rowStart, from their spans in spans
// (one a row, from the face's first row): each row whose span holds columns is kept as a run
// at 4 * count of store (KeepRun), in colour, which moves on to the next of the four stripe
// colours from firstColour every row, and widens its row's span in hull; every span becomes
// empty (columns 320 to 0). A run goes only while count is below room and it is at most 255
// bytes; past that, kept becomes false. Returns the count after the face's runs.
inline uint16_t KeepFaceRuns(FrameBuffer store, uint16_t count, uint16_t room, RowSpan* spans,
                             RowSpan* hull, uint16_t rowStart, uint16_t rows, uint8_t colour,
                             uint8_t firstColour, bool& kept) {
    for (; rows > 0; --rows, ++spans, ++hull, rowStart = static_cast<uint16_t>(rowStart + 320)) {
        const RowSpan span = *spans;
        *spans = {320, 0};
        if (span.right > span.left) {
            if (span.left < hull->left)
                hull->left = span.left;
            if (span.right > hull->right)
                hull->right = span.right;
            const int width = span.right - span.left;
            if (count < room && width <= 255)
                KeepRun(store, count++, static_cast<uint16_t>(rowStart + span.left),
                        static_cast<uint8_t>(width), colour);
            else
                kept = false;
        }
        colour = static_cast<uint8_t>(colour + 1 == firstColour + 4 ? firstColour : colour + 1);
    }
    return count;
}

// rows spans kept at offset of store widen the spans from spans on, one each.
inline void WidenFromKept(FrameBuffer store, uint16_t offset, RowSpan* spans, uint16_t rows) {
    for (; rows > 0; --rows, offset = static_cast<uint16_t>(offset + 4), ++spans) {
        RowSpan kept;
        __builtin_memcpy(&kept, store + offset, sizeof kept);
        if (kept.left < spans->left)
            spans->left = kept.left;
        if (kept.right > spans->right)
            spans->right = kept.right;
    }
}

inline void StoreByte(FrameBuffer buffer, uint16_t offset, uint8_t value) {
    buffer[offset] = value;
}

// count two-byte words of value, from offset upwards. Every fill the intro makes repeats one
// colour, and a run of bytes is many times faster than byte pairs, which the compiler leaves as
// they are.
inline void StoreWords(FrameBuffer buffer, uint16_t offset, uint16_t value, uint16_t count) {
    const uint8_t low = static_cast<uint8_t>(value);
    const uint8_t high = static_cast<uint8_t>(value >> 8);
    if (low == high) {
        StoreRun(buffer, offset, low, static_cast<uint16_t>(2u * count));
        return;
    }
    uint8_t* p = buffer + offset;
    for (uint16_t i = 0; i < count; ++i) {
        p[2 * i] = low;
        p[2 * i + 1] = high;
    }
}

// count bytes from source, in the program's own memory, into buffer from offset upwards.
inline void StoreBytes(FrameBuffer buffer, uint16_t offset, const uint8_t* source, uint16_t count) {
    __builtin_memcpy(buffer + offset, source, count);
}

// count bytes of buffer from offset upwards into destination, in the program's own memory.
inline void LoadBytes(FrameBuffer buffer, uint16_t offset, uint8_t* destination, uint16_t count) {
    __builtin_memcpy(destination, buffer + offset, count);
}

// count copies of the same Width bytes from source, in the program's own memory, into buffer,
// copy i to offset base + offsets[i] (modulo 65536).
template <uint16_t Width>
inline void StoreBytesAt(FrameBuffer buffer, uint16_t base, const uint8_t* source,
                         const uint16_t* offsets, uint16_t count) {
    for (uint16_t i = 0; i < count; ++i)
        __builtin_memcpy(buffer + static_cast<uint16_t>(base + offsets[i]), source, Width);
}

// count two-byte words from the start of source to the start of destination; the two never
// overlap.
inline void MoveWords(FrameBuffer source, FrameBuffer destination, uint16_t count) {
    __builtin_memcpy(destination, source, 2u * count);
}

// Each row's span of source to the same place of destination, the two distinct; spans holds one
// for each of the 200 rows. A span goes as the whole 64-byte pieces of its row that hold it (a
// row is 5 of them), a few copies of 64 bytes, not a call of memcpy for every row, which costs
// more than the bytes here; the bytes beside a span are the same in both buffers wherever the
// core copies, so taking them along changes nothing.
inline void MoveSpans(FrameBuffer source, FrameBuffer destination, const RowSpan* spans) {
    for (uint32_t row = 0, start = 0; row < FrameRows; ++row, start += 320) {
        const RowSpan span = spans[row];
        if (span.right <= span.left)
            continue;
        const uint32_t end = start + ((static_cast<uint32_t>(span.right) + 63) & ~63u);
        for (uint32_t at = start + (static_cast<uint32_t>(span.left) & ~63u); at < end; at += 64)
            __builtin_memcpy(destination + at, source + at, 64);
    }
}

// count bytes within one buffer from offset from to offset to, either direction, overlap allowed.
inline void MoveBytesWithin(FrameBuffer buffer, uint16_t from, uint16_t to, uint16_t count) {
    __builtin_memmove(buffer + to, buffer + from, count);
}

// count rows of a face's fill, the first at offset rowStart of buffer. On each, the columns from
// the lesser to the greater of the whole parts of the 16.16 positions a and b (the greater one
// not filled; both within the row) become colour, and the row's span in drawn widens over them;
// then a and b move on by their steps, the offset by a row, drawn to the next row's span, and
// colour to the next of the four stripe colours from firstColour, round again after the fourth.
inline void FillFaceRows(FrameBuffer buffer, uint16_t& rowStart, uint8_t& colour,
                         uint8_t firstColour, RowSpan*& drawn, int32_t& a, int32_t stepA,
                         int32_t& b, int32_t stepB, uint16_t count) {
    // The stripe as a place 0 to 3 counted round by a mask, and the span widened without
    // branches: rows cost a few dozen instructions, and every branch here is on the data.
    uint32_t stripe = static_cast<uint8_t>(colour - firstColour);
    for (; count > 0; --count) {
        const int16_t xa = static_cast<int16_t>(a >> 16), xb = static_cast<int16_t>(b >> 16);
        const int16_t left = xa < xb ? xa : xb, right = xa < xb ? xb : xa;
        StoreRun(buffer, static_cast<uint16_t>(rowStart + left),
                 static_cast<uint8_t>(firstColour + stripe), static_cast<uint16_t>(right - left));
        drawn->left = left < drawn->left ? left : drawn->left;
        drawn->right = right > drawn->right ? right : drawn->right;
        a += stepA;
        b += stepB;
        rowStart = static_cast<uint16_t>(rowStart + 320);
        ++drawn;
        stripe = (stripe + 1) & 3;
    }
    colour = static_cast<uint8_t>(firstColour + stripe);
}

// Real to the nearest whole number, a half to the even neighbour, in the machine's rounding to
// nearest; the value is within the 32-bit range. With SSE2 that is one conversion; elsewhere
// the value is rounded to a whole Real first, which keeps it inline without a mathematics
// library, and the whole number converts exactly.
inline int32_t ConvertToNearest(Real value) {
#if defined(__SSE2__)
    int32_t whole;
    asm("cvtsd2si %1, %0" : "=r"(whole) : "x"(value));
    return whole;
#else
    return static_cast<int32_t>(__builtin_rint(value));
#endif
}
