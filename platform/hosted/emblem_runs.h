// The emblem's runs on a hosted machine: the filler's rows, and the runs a pose keeps in the
// spare memory (KeepPosesIn) and lays again on its next turns, each as StoreRun's runs.
#pragma once

#include "frame_memory.h"
#include "free_runs.h"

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

// The runs of rows rows of one face being kept, the first at offset rowStart, from the face's
// spans in spans (one a row from its first row, emptied as they are read: columns 320 to 0),
// with the pose's hull and each row's free run FrameRows and 2 * FrameRows spans further on.
// Each row whose span holds columns narrows the row's free run against the hull so far
// (NarrowFree), then widens the hull, and is kept as a run at 4 * count of store (KeepRun), in
// the stripe colour of its row (the four from firstColour and round again, from phase rows past
// the face's first); a run over 255 bytes is not kept and makes kept false. The caller leaves
// room for a run a row. Returns the count after the face's runs.
inline uint16_t KeepFaceRuns(FrameBuffer store, uint16_t count, RowSpan* spans, uint16_t rowStart,
                             uint16_t rows, uint8_t firstColour, uint8_t phase, bool& kept) {
    for (; rows > 0; --rows, ++spans, rowStart = static_cast<uint16_t>(rowStart + 320)) {
        const RowSpan span = *spans;
        *spans = {320, 0};
        const uint8_t colour = static_cast<uint8_t>(firstColour + (phase++ & 3));
        if (span.right <= span.left)
            continue;
        RowSpan& hull = spans[FrameRows];
        NarrowFree(spans[2 * FrameRows], hull, span.left, span.right);
        if (span.left < hull.left)
            hull.left = span.left;
        if (span.right > hull.right)
            hull.right = span.right;
        const int width = span.right - span.left;
        if (width <= 255)
            KeepRun(store, count++, static_cast<uint16_t>(rowStart + span.left),
                    static_cast<uint8_t>(width), colour);
        else
            kept = false;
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
