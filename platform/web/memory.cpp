// The two frame-buffer blocks, in the module's own memory: a page has no heap to ask, and the
// program holds no more than two at a time.
#include "platform/platform.h"
#include "platform/common/stops.h"
#include "platform/web/web.h"

namespace {

constexpr int BlockCount = 2;
// The blocks and which of them are given out.
uint8_t Blocks[BlockCount][64000];
bool Given[BlockCount];
// The spare memory lent for speed, in the module too, as large as the program asks for.
constexpr uint16_t SpareParagraphs = 13500;
alignas(16) uint8_t Spare[16u * SpareParagraphs];
bool SpareGiven;

}  // namespace

// Not inlined: the error's place is where this was called from.
[[gnu::noinline]] FrameBuffer AllocateBlock() {
    for (int i = 0; i < BlockCount; ++i)
        if (!Given[i]) {
            Given[i] = true;
            return Blocks[i];
        }
    StopAt(203, PageCallerPlace());
}

FrameBuffer AllocateSpare(uint16_t paragraphs, uint16_t& granted) {
    granted = 0;
    if (SpareGiven)
        return nullptr;
    SpareGiven = true;
    granted = paragraphs < SpareParagraphs ? paragraphs : SpareParagraphs;
    return Spare;
}

void ReleaseSpare(FrameBuffer block) {
    if (block == Spare)
        SpareGiven = false;
}

void ReleaseBlock(FrameBuffer block) {
    for (int i = 0; i < BlockCount; ++i)
        if (block == Blocks[i])
            Given[i] = false;
}
