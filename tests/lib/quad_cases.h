// The quads the DOS build's own filler is held to the core's on (the DOS quad test): the same
// list on both sides, from one small generator. Parallelograms in either turning sense, over
// the screen and past its edges, some with a flat edge at the top, in a side or at the bottom,
// some with three corners on one row, a few rows high or a few columns wide, taller or wider
// than 255; and corners anywhere, which cross or turn back.
#pragma once

#include <stdint.h>

#include "raster/raster.h"

struct QuadCase {
    int16_t x[4], y[4];
};

class QuadCases {
public:
    QuadCase Next() {
        QuadCase q;
        const uint16_t kind = static_cast<uint16_t>(Below(8));
        if (kind == 0) {
            for (int k = 0; k < 4; ++k) {
                q.x[k] = static_cast<int16_t>(Below(368) - 24);
                q.y[k] = static_cast<int16_t>(Below(248) - 24);
            }
            return q;
        }
        // Corner 0, then along A, then B, then back along A: a parallelogram.
        const int16_t reach = kind == 7 ? 300 : kind == 6 ? 4 : 70;
        const int16_t ax = Signed(reach), ay = Signed(reach), bx = Signed(reach / 2 + 1),
                      by = Signed(reach / 2 + 1);
        q.x[0] = static_cast<int16_t>(Below(320) - ax / 2);
        q.y[0] = static_cast<int16_t>(Below(200) - ay / 2);
        q.x[1] = static_cast<int16_t>(q.x[0] + ax);
        q.y[1] = static_cast<int16_t>(q.y[0] + ay);
        q.x[2] = static_cast<int16_t>(q.x[1] + bx);
        q.y[2] = static_cast<int16_t>(q.y[1] + by);
        q.x[3] = static_cast<int16_t>(q.x[0] + bx);
        q.y[3] = static_cast<int16_t>(q.y[0] + by);
        const int16_t first = static_cast<int16_t>(Below(4)), next = static_cast<int16_t>((first + 1) & 3);
        if (kind == 2)
            q.y[next] = q.y[first];  // one flat edge, wherever it falls
        if (kind == 3)
            q.y[next] = q.y[(first + 2) & 3] = q.y[first];  // three corners on a row
        if (kind == 4)
            q.x[next] = static_cast<int16_t>(q.x[next] + Signed(3));  // no longer parallel
        return q;
    }

private:
    uint32_t state = 12345;
    // 0 .. n - 1, from the generator's top bits.
    int16_t Below(uint16_t n) {
        state = state * 1103515245u + 12345u;
        return static_cast<int16_t>((state >> 16) % n);
    }
    int16_t Signed(int16_t reach) {
        return static_cast<int16_t>(Below(static_cast<uint16_t>(2 * reach + 1)) - reach);
    }
};

// How many quads the test fills, and how many go into one checked screen.
constexpr uint16_t QuadCaseCount = 4096;
constexpr uint16_t QuadsAScreen = 8;

// One screen of the test: buffer cleared, the frame's spans emptied, and the next cases filled.
inline void FillQuadScreen(QuadCases& cases, FrameBuffer buffer) {
    FillScreen(buffer, 0);
    ResetFrameCopies();
    for (uint16_t k = 0; k < QuadsAScreen; ++k) {
        const QuadCase q = cases.Next();
        FillQuad(q.x[0], q.y[0], q.x[1], q.y[1], q.x[2], q.y[2], q.x[3], q.y[3], buffer);
    }
}
