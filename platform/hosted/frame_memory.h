// Frame buffers on a hosted machine: a FrameBuffer is a pointer to its first byte, and the raw
// memory operations are plain loops the compiler turns into block moves. This header holds the
// stores into one buffer and the loads from it; the copies between buffers are in
// span_copies.h, the emblem's runs in emblem_runs.h.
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

// count copies of the same Rows rows of Width bytes, one after the other in source, in the
// program's own memory, into buffer: copy i's first row to offset base + offsets[i] (modulo
// 65536), each next row 320 bytes, a screen row, further down.
template <uint16_t Width, uint16_t Rows = 1>
inline void StoreBytesAt(FrameBuffer buffer, uint16_t base, const uint8_t* source,
                         const uint16_t* offsets, uint16_t count) {
    for (uint16_t i = 0; i < count; ++i)
        for (uint16_t row = 0; row < Rows; ++row)
            __builtin_memcpy(buffer + static_cast<uint16_t>(base + offsets[i] + 320 * row),
                             source + Width * row, Width);
}

// In each of rows screen rows of buffer (320 bytes apart) from offset on: its bytes by .. 318
// moved to 0 .. 318 - by, then the by + 1 bytes of the row's line of source stored after them
// at 319 - by .. 319; by is 1 to 318.
template <uint16_t Stride>
inline void ShiftRowsIn(FrameBuffer buffer, uint16_t offset, uint16_t rows, uint16_t by,
                        const uint8_t (*source)[Stride]) {
    for (uint16_t r = 0; r < rows; ++r) {
        uint8_t* const row = buffer + offset + 320u * r;
        __builtin_memmove(row, row + by, 319u - by);
        __builtin_memcpy(row + 319u - by, source[r], by + 1u);
    }
}
