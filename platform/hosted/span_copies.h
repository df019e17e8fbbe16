// Copies between frame buffers on a hosted machine: whole buffers, and the rows' spans of a
// frame's two copies (the restore and the show).
#pragma once

#include "frame_memory.h"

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

// MoveSpans for two buffers that hold the same bytes beside every span, as the work screen
// and the backdrop do outside the spans a restore copies: MoveSpans itself, which takes the
// bytes beside a span along already.
inline void MoveSpansAlong(FrameBuffer source, FrameBuffer destination, const RowSpan* spans) {
    MoveSpans(source, destination, spans);
}

// Each row's span of spans widened to its hull with the same row's of drawn: the spans a frame
// shows.
inline void HullSpans(RowSpan* spans, const RowSpan* drawn) {
    for (int16_t y = 0; y < FrameRows; ++y) {
        const RowSpan d = drawn[y];
        if (d.left < spans[y].left)
            spans[y].left = d.left;
        if (d.right > spans[y].right)
            spans[y].right = d.right;
    }
}

// count spans from spans on set to span.
inline void FillSpans(RowSpan* spans, uint16_t count, RowSpan span) {
    for (uint16_t k = 0; k < count; ++k)
        spans[k] = span;
}

// MoveSpans for a show with holes (holes may be null): a hosted machine takes the holes along,
// as MoveSpans takes the bytes beside a span. Their bytes are the same in both buffers, and
// splitting a row around its hole costs more here than the bytes it leaves out.
inline void MoveSpansAround(FrameBuffer source, FrameBuffer destination, const RowSpan* spans,
                            const PairHole* holes) {
    static_cast<void>(holes);
    MoveSpans(source, destination, spans);
}
